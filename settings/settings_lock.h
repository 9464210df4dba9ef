#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>

namespace tessaro {

// Serialises the writers of one settings file across processes: an exclusive
// flock() on a companion file beside it, ".NAME.lock" for the file NAME. The
// companion outlives every rename of the settings file and is never removed,
// so every writer locks the same file. The lock is released when the object
// goes (or when the process ends, however it ends).
class SettingsLock {
  public:
    // How long a writer waits for the others before it gives up.
    static constexpr std::chrono::milliseconds patience{2000};

    // The companion's name for `file`.
    static std::filesystem::path lock_file(const std::filesystem::path& file);

    // Takes the lock for `file`, creating the companion with `mode` (less the
    // umask) if there is none; when root creates it, it is given to the owner
    // of its folder. Nothing when the companion cannot be opened or the lock
    // is not free within `patience`.
    static std::optional<SettingsLock> take(const std::filesystem::path& file, mode_t mode);

    SettingsLock(SettingsLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    SettingsLock& operator=(SettingsLock&&) = delete;
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
    ~SettingsLock();

  private:
    explicit SettingsLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace tessaro
