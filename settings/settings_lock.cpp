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

// Opens the companion, creating it when it is missing. It is opened for
// reading only: that is all flock() needs. No links are followed, and only a
// regular file will do.
int open_companion(const std::filesystem::path& lock, mode_t mode) {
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
        }
        if (fd < 0) {
            return -1;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    return -1;
}

}  // namespace

std::filesystem::path SettingsLock::lock_file(const std::filesystem::path& file) {
    std::filesystem::path lock = file;
    return lock.replace_filename("." + file.filename().string() + ".lock");
}

std::optional<SettingsLock> SettingsLock::take(const std::filesystem::path& file, mode_t mode) {
    const int fd = open_companion(lock_file(file), mode);
    if (fd < 0) {
        return std::nullopt;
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
        const auto now = std::chrono::steady_clock::now();
        if (errno != EWOULDBLOCK || now >= deadline) {
            return std::nullopt;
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
