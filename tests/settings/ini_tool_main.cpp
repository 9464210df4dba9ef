#include "tools/sim/ini_command.h"

// The "ini" subcommand on its own, for tests and fuzzing by hand:
// ini-tool get|get-int|set ... behaves as "tessaro-sim ini get|get-int|set ...".
int main(int argc, char** argv) {
    return ini_main(argc - 1, argv + 1);
}
