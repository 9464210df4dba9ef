#pragma once

#include "settings/settings_location.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaro {

// A write that could not be carried out; what() is "Unable to write to <path>".
class IniWriteError : public std::runtime_error {
  public:
    explicit IniWriteError(const std::filesystem::path& file);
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
    std::int32_t read_int(std::string_view section, std::string_view key,
                          std::int32_t fallback) const;

    void write_string(std::string_view section, std::string_view key, std::string_view value);
    void write_int(std::string_view section, std::string_view key, std::int32_t value);

  private:
    SettingsLocation location_;
};

}  // namespace tessaro
