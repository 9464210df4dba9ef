/* Preloaded into the programs of the sanitized suite that load libraries at
 * run time (graphics drivers, sound and platform plugins): dlclose() leaves
 * every library mapped until the process ends. A leak report is made at
 * exit; by then a driver that was unloaded has left only "<unknown module>"
 * frames, which no suppression can name. Kept mapped, every frame keeps its
 * library and function. */
#include <stddef.h>

int dlclose(void* handle);

int dlclose(void* handle) {
    (void)handle;
    return 0;
}
