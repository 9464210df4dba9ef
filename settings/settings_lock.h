#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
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

    // Why take() came back without the lock.
    struct Refusal {
        enum class Reason {
            busy,       // another writer held it for all of `patience`
            unusable,   // the companion is there but no regular file, or cannot be opened
            uncreated,  // there is no companion and none can be made (error says why)
            failed,     // the lock call itself failed (error says why)
        };
        Reason reason = Reason::failed;
        int error = 0;  // the errno, when one applies
    };

    // Takes the lock for `file`, creating the companion with `mode` (less the
    // umask) if there is none; when root creates it, it is given to the owner
    // of its folder. Nothing when the companion cannot be opened or the lock
    // is not free within `patience`; then `refusal`, when given, says why.
    // While the lock is taken by another writer, `while_waiting` (when set)
    // is called between the attempts.
    static std::optional<SettingsLock> take(const std::filesystem::path& file, mode_t mode,
                                            const std::function<void()>& while_waiting = {},
                                            Refusal* refusal = nullptr);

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
