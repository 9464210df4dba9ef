#pragma once

#include <filesystem>
#include <string_view>

namespace tessaro {

// The temporary files a write of the settings file NAME makes beside it before
// renaming them over it: ".NAME." and exactly eight letters or digits.

// A fresh temporary name for `file`, beside it.
std::filesystem::path temporary_for(const std::filesystem::path& file);

// Whether `entry` (a name within a folder) is one of the temporaries of the
// file named `file_name`.
bool is_temporary_of(std::string_view entry, std::string_view file_name);

// Removes the temporaries of `file` that writers killed before their rename
// have left behind. Only safe while holding the SettingsLock of `file`: every
// writer holds it for as long as its temporary exists. Best effort.
void remove_stale_temporaries(const std::filesystem::path& file);

}  // namespace tessaro
