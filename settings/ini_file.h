#pragma once

#include "settings/settings_location.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaro {

// What a file the game writes is to the player: a message names it so.
enum class FileRole {
    settings,       // config.ini
    kept_match,     // the match in progress
    player_record,  // the player's record
};

// A write that could not be carried out; what() is "Unable to write to <path>".
// The cause says why, so that the player can be told what to do about it.
class IniWriteError : public std::runtime_error {
  public:
    enum class Cause {
        // The entry has a character a read would not give back (a line
        // break, '=' in a key, ...).
        unwritable_entry,
        // A folder on the way to the file, related(), is a file.
        not_a_folder,
        // A folder on the way to the file, related(), does not exist.
        missing_folder,
        // The file, or a file on its way, is no regular file (a folder, a
        // FIFO, a device, a link to nothing; for a kept file, any link).
        not_a_file,
        // The file is longer than IniFile::max_size, or the write would make
        // it longer.
        too_large,
        // Another writer held the lock longer than SettingsLock::patience.
        busy,
        // The lock's companion, related(), is not a regular file or cannot
        // be opened.
        unusable_lock,
        // The file or its folder may not be changed by this user.
        no_permission,
        // Anything else: error_number() tells what.
        system,
    };

    explicit IniWriteError(const std::filesystem::path& file, Cause cause = Cause::system,
                           int error_number = 0, std::filesystem::path related = {},
                           FileRole role = FileRole::settings);

    const std::filesystem::path& file() const { return file_; }
    Cause cause() const { return cause_; }
    // The errno of the failed call, 0 when none applies.
    int error_number() const { return error_number_; }
    // The folder or file the cause is about, when it is not file() itself.
    const std::filesystem::path& related() const { return related_; }
    // What file() is to the game.
    FileRole role() const { return role_; }

  private:
    std::filesystem::path file_;
    FileRole role_;
    Cause cause_;
    int error_number_;
    std::filesystem::path related_;
};

// The settings file, bound by its path. Nothing is cached: every read looks
// at the file as it is now, every write reaches the file at once (atomically).
// Writes of several processes to one file are serialised by a SettingsLock,
// so that a write never undoes another one; a write that cannot have the lock
// within SettingsLock::patience fails like any other. A file this process may
// not write is not replaced either, though its folder would allow it.
class IniFile {
  public:
    // The longest settings file, in bytes: far above any the game writes, and
    // the most a read takes in. A longer file is read up to this size, less
    // the line that the limit cuts through (which is not read at all, nor any
    // line after it). A write never leaves a longer file: it fails when its
    // result would be longer, and when the file is longer already.
    static constexpr std::size_t max_size = std::size_t{1} << 20;

    // The file at `file`, used as it is.
    explicit IniFile(std::filesystem::path file) : location_{std::move(file), {}} {}
    // The settings of a run: a per-user file, when `location` has a seed, is
    // read from the seed until it exists and made by the first write.
    explicit IniFile(SettingsLocation location) : location_(std::move(location)) {}

    // The file writes reach, and errors name.
    const std::filesystem::path& path() const { return location_.file; }
    const SettingsLocation& location() const { return location_; }

    std::string read_string(std::string_view section, std::string_view key,
                            std::string_view fallback) const;
    // The value stored, empty or not; nothing when the file, the section or
    // the key is missing.
    std::optional<std::string> find_string(std::string_view section, std::string_view key) const;
    std::int32_t read_int(std::string_view section, std::string_view key,
                          std::int32_t fallback) const;

    // Both throw IniWriteError when the file keeps its old contents.
    void write_string(std::string_view section, std::string_view key, std::string_view value);
    void write_int(std::string_view section, std::string_view key, std::int32_t value);

    // Called now and then while a write waits for another writer's lock, so
    // that a window can go on drawing itself; nothing by default.
    void set_while_waiting(std::function<void()> while_waiting) {
        while_waiting_ = std::move(while_waiting);
    }

  private:
    SettingsLocation location_;
    std::function<void()> while_waiting_;
};

}  // namespace tessaro
