#include "settings/instance_lock.h"

#include "settings/settings_location.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {

InstanceLock InstanceLock::take(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / file_name;
    // Close-on-exec: a browser opened from the game must not keep the lock
    // after the game has ended.
    constexpr int flags = O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(file.c_str(), flags, 0600);
    if (fd < 0 && errno == ENOENT) {
        if (!create_settings_folder(file)) {
            return {-1, State::unavailable, ENOENT};
        }
        fd = ::open(file.c_str(), flags, 0600);
    }
    if (fd < 0) {
        return {-1, State::unavailable, errno};  // ELOOP for a link in its place
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return {-1, State::unavailable, error};
    }
    if (::geteuid() == 0 && info.st_uid == 0) {
        struct stat owner {};
        if (::stat(folder.c_str(), &owner) == 0 && owner.st_uid != 0) {
            // A copy run as root in a player's folder leaves a file the player can open.
            [[maybe_unused]] const int ignored = ::fchown(fd, owner.st_uid, owner.st_gid);
        }
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        return {-1, error == EWOULDBLOCK ? State::busy : State::unavailable, error};
    }
    return {fd, State::held, 0};
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.fd_;
        state_ = other.state_;
        error_ = other.error_;
        other.fd_ = -1;
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace tessaro
