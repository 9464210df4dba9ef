// The lock that keeps a second copy of the game off the files the first one
// plays on: one holder per folder, across processes, gone with its holder,
// and never taken through a link.
#include "settings/instance_lock.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::entries;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;
using State = InstanceLock::State;

// What InstanceLock::take(folder) finds in a process of its own.
State state_in_another_process(const fs::path& folder) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(static_cast<int>(InstanceLock::take(folder).state()));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return static_cast<State>(WEXITSTATUS(status));
}

// A running copy in a process of its own: it takes the lock, says so through
// a pipe, and then waits until it is killed.
class OtherCopy {
  public:
    explicit OtherCopy(const fs::path& folder) {
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            const InstanceLock lock = InstanceLock::take(folder);
            const char held = lock.held() ? 'y' : 'n';
            [[maybe_unused]] const ssize_t sent = ::write(ready[1], &held, 1);
            for (;;) {
                ::pause();
            }
        }
        ::close(ready[1]);
        char held = 'n';
        holds_ = ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;
    ~OtherCopy() { kill(); }

    bool holds() const { return holds_; }
    // Kills it and waits until it has ended.
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    bool holds_ = false;
};

TEST(InstanceLock, OneHolderPerFolderAndTheFileIsPrivate) {
    TempDir dir;
    const fs::path other = dir / "other";
    fs::create_directory(other);
    {
        const InstanceLock first = InstanceLock::take(dir.path());
        ASSERT_EQ(first.state(), State::held) << first.error();
        struct stat info {};
        ASSERT_EQ(::lstat((dir / ".tessaro.lock").c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0600u);

        EXPECT_EQ(state_in_another_process(dir.path()), State::busy);
        EXPECT_EQ(InstanceLock::take(dir.path()).state(), State::busy);
        // Another set of kept files is another copy's business.
        EXPECT_EQ(state_in_another_process(other), State::held);
    }
    EXPECT_EQ(state_in_another_process(dir.path()), State::held);
    // The file stays for the next copy; nothing else is made.
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{".tessaro.lock", "other"}));
}

TEST(InstanceLock, AKilledHolderLetsGo) {
    TempDir dir;
    OtherCopy other(dir.path());
    ASSERT_TRUE(other.holds());
    EXPECT_EQ(InstanceLock::take(dir.path()).state(), State::busy);
    other.kill();
    EXPECT_EQ(InstanceLock::take(dir.path()).state(), State::held);
}

// A program the game starts (a browser for the home page) outlives it
// without keeping the lock.
TEST(InstanceLock, AProgramStartedByTheHolderDoesNotKeepIt) {
    TempDir dir;
    pid_t child = -1;
    {
        const InstanceLock lock = InstanceLock::take(dir.path());
        ASSERT_TRUE(lock.held());
        char sleep[] = "sleep";
        char forever[] = "600";
        char* arguments[] = {sleep, forever, nullptr};
        ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, arguments, environ), 0);
    }
    EXPECT_EQ(state_in_another_process(dir.path()), State::held);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(InstanceLock, AMissingFolderIsMadePrivate) {
    TempDir dir;
    const fs::path folder = dir / "state" / "tessaro";
    const InstanceLock lock = InstanceLock::take(folder);
    ASSERT_EQ(lock.state(), State::held) << lock.error();
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Whatever stands in the place of the lock file is left as it is, and the
// copy plays on without a lock.
TEST(InstanceLock, NothingButARegularFileIsTaken) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& lock, const fs::path& target);
        int error;
    };
    const Case cases[] = {
        {"a link to a file",
         [](const fs::path& lock, const fs::path& target) {
             write_bytes(target, "kept\n");
             fs::create_symlink(target, lock);
         },
         ELOOP},
        {"a link to nothing",
         [](const fs::path& lock, const fs::path& target) { fs::create_symlink(target, lock); },
         ELOOP},
        {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); },
         EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path lock = dir / ".tessaro.lock";
        const fs::path target = dir / "target";
        c.make(lock, target);
        const bool target_there = fs::exists(target);
        struct stat before {};
        ::stat(target.c_str(), &before);

        const InstanceLock taken = InstanceLock::take(dir.path());
        EXPECT_EQ(taken.state(), State::unavailable);
        EXPECT_EQ(taken.error(), c.error);
        EXPECT_EQ(fs::exists(target), target_there);
        if (target_there) {
            EXPECT_EQ(read_bytes(target), "kept\n");
            struct stat after {};
            ASSERT_EQ(::stat(target.c_str(), &after), 0);
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
        EXPECT_EQ(fs::is_symlink(lock), c.error == ELOOP);
    }
}

TEST(InstanceLock, NoFolderToBeHadMeansNoLock) {
    TempDir dir;
    write_bytes(dir / "file", "");
    const InstanceLock lock = InstanceLock::take(dir / "file" / "tessaro");
    EXPECT_EQ(lock.state(), State::unavailable);
}

}  // namespace
}  // namespace tessaro
