#pragma once

#include <filesystem>

namespace tessaro {

// One running copy of the game per set of kept files: an exclusive flock()
// on ".tessaro.lock" in the folder of the kept match, held for the whole run.
// The lock goes with the process however it ends (a killed copy included),
// and the file itself stays: it holds nothing.
class InstanceLock {
  public:
    static constexpr const char* file_name = ".tessaro.lock";

    enum class State {
        held,         // this copy holds the lock until the object goes
        busy,         // another running copy holds it
        unavailable,  // no lock to be had here (error() says why): play on without one
    };

    // Takes the lock in `folder` at once or not at all. The folder is made
    // (0700) when it is missing, the lock file (0600) when there is none; a
    // symbolic link or anything else that is no regular file in its place is
    // never followed nor replaced.
    static InstanceLock take(const std::filesystem::path& folder);

    State state() const { return state_; }
    bool held() const { return state_ == State::held; }
    int error() const { return error_; }

    InstanceLock(InstanceLock&& other) noexcept
        : fd_(other.fd_), state_(other.state_), error_(other.error_) {
        other.fd_ = -1;
    }
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

  private:
    InstanceLock(int fd, State state, int error) : fd_(fd), state_(state), error_(error) {}

    int fd_;
    State state_;
    int error_;
};

}  // namespace tessaro
