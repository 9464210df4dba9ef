#include "settings/settings_lock.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {

namespace {

using Reason = SettingsLock::Refusal::Reason;

// Opens the companion, creating it when it is missing. It is opened for
// reading only: that is all flock() needs. No links are followed, and only a
// regular file will do. -1 when it cannot be had, with `refusal` saying why.
int open_companion(const std::filesystem::path& lock, mode_t mode, SettingsLock::Refusal& refusal) {
    constexpr int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // The companion is never removed, so a second round only meets a rival's
    // removal by hand.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(lock.c_str(), flags | O_CREAT | O_EXCL, mode);
        if (fd >= 0) {
            if (::geteuid() == 0) {
                std::filesystem::path dir = lock.parent_path();
                struct stat folder {};
                if (::stat(dir.empty() ? "." : dir.c_str(), &folder) == 0) {
                    // Lets the folder's owner lock it too; harmless when it fails.
                    [[maybe_unused]] const int ignored = ::fchown(fd, folder.st_uid, folder.st_gid);
                }
            }
        } else if (errno == EEXIST) {
            fd = ::open(lock.c_str(), flags);
            if (fd < 0 && errno == ENOENT) {
                continue;
            }
            if (fd < 0) {
                // There is something under the name: a link (ELOOP), or a
                // file this user may not open.
                refusal = {Reason::unusable, errno};
                return -1;
            }
        } else {
            refusal = {Reason::uncreated, errno};
            return -1;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            refusal = {Reason::unusable, S_ISDIR(info.st_mode) ? EISDIR : 0};
            ::close(fd);
            return -1;
        }
        return fd;
    }
    refusal = {Reason::uncreated, ENOENT};
    return -1;
}

}  // namespace

std::filesystem::path SettingsLock::lock_file(const std::filesystem::path& file) {
    std::filesystem::path lock = file;
    std::string name = ".";
    name += file.filename().string();
    name += ".lock";
    return lock.replace_filename(name);
}

std::optional<SettingsLock> SettingsLock::take(const std::filesystem::path& file, mode_t mode,
                                               const std::function<void()>& while_waiting,
                                               Refusal* refusal) {
    Refusal why;
    auto refuse = [&](Refusal reason) -> std::optional<SettingsLock> {
        if (refusal != nullptr) {
            *refusal = reason;
        }
        return std::nullopt;
    };
    const int fd = open_companion(lock_file(file), mode, why);
    if (fd < 0) {
        return refuse(why);
    }
    SettingsLock lock(fd);
    // Polling rather than a blocking flock(): the wait has to end on time.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::chrono::milliseconds pause{1};
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return lock;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            return refuse({Reason::failed, errno});
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return refuse({Reason::busy, EWOULDBLOCK});
        }
        if (while_waiting) {
            while_waiting();
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            continue;  // one more attempt after the call, then the deadline decides
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds{8});
    }
}

SettingsLock::~SettingsLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the last descriptor releases the lock
    }
}

}  // namespace tessaro
