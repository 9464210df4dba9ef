#pragma once

#include "settings/settings_location.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace tessaro {

// The settings for this run. The executable's own folder keeps config.ini
// when that file (or, if there is none, the folder) is writable; otherwise,
// as for an installed copy, the per-user file
// $XDG_CONFIG_HOME/tessaro/config.ini (else ~/.config/tessaro/config.ini),
// seeded from the executable-folder file: nothing is made until the first
// write (see SettingsLocation). Nothing is written here.
SettingsLocation settings_file(const std::filesystem::path& exe_dir);

// The files the game keeps for the player: the match in progress
// ($XDG_STATE_HOME/tessaro/match.txt, else ~/.local/state/tessaro/match.txt)
// and the player's record ($XDG_DATA_HOME/tessaro/record.txt, else
// ~/.local/share/tessaro/record.txt). A copy that keeps config.ini beside
// the program (settings without a seed) keeps them beside it too.
std::filesystem::path kept_match_file(const std::filesystem::path& exe_dir,
                                      const SettingsLocation& settings);
std::filesystem::path player_record_file(const std::filesystem::path& exe_dir,
                                         const SettingsLocation& settings);

// Raised when a data file is nowhere to be found; what() names every place looked in.
class DataFileMissing : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A data file the program reads (the card-face library): beside the
// executable when run from the build folder, else in ../share/tessaro/.
std::filesystem::path find_data_file(const std::filesystem::path& exe_dir, std::string_view name);

}  // namespace tessaro
