/*
 * Makes the folder a settings file goes in and reports whether it is there.
 */
#include "settings/settings_location.h"

#include <cerrno>
#include <system_error>

#include <sys/stat.h>

namespace tessaro {

bool create_settings_folder(const std::filesystem::path& file) {
    const std::filesystem::path dir = file.parent_path();
    if (dir.empty()) {
        return true;
    }
    std::error_code ec;
    if (const std::filesystem::path above = dir.parent_path(); !above.empty()) {
        std::filesystem::create_directories(above, ec);
    }
    if (::mkdir(dir.c_str(), 0700) == 0) {
        return true;
    }
    // A folder that already exists counts as success; a plain file of that name does not.
    return errno == EEXIST && std::filesystem::is_directory(dir, ec);
}

}  // namespace tessaro
