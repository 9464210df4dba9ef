#pragma once

#include <filesystem>

namespace tessaro {

// Where the settings of a run are kept.
struct SettingsLocation {
    // The file every write reaches.
    std::filesystem::path file;
    // Empty when `file` is used as it is. Otherwise `file` is the per-user
    // settings file, which nothing makes before the first write: until it
    // exists, reads come from `seed` (the settings beside the program), and
    // the first write creates its folder (mode 0700) and starts it, mode
    // 0600, from the settings that `seed` held (none when there is no seed).
    std::filesystem::path seed;

    bool operator==(const SettingsLocation&) const = default;
};

// Creates the folder of a per-user settings file, 0700, and any missing
// folders above it as ordinary ones. False when the folder is not there after.
bool create_settings_folder(const std::filesystem::path& file);

}  // namespace tessaro
