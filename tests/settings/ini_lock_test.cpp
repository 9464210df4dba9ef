// The lock that serialises writers of one settings file: its companion file,
// waiting for it, and giving up on it.
#include "settings/ini_file.h"

#include "support/temp_dir.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::entries;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

std::string error_of(const std::function<void()>& attempt) {
    try {
        attempt();
    } catch (const IniWriteError& e) {
        return e.what();
    }
    return "";
}

struct stat stat_of(const fs::path& p) {
    struct stat info {};
    EXPECT_EQ(::lstat(p.c_str(), &info), 0) << p;
    return info;
}

// Another copy of the program in the middle of a write: a child process that
// holds the lock until told to let go through a pipe.
class OtherWriter {
  public:
    explicit OtherWriter(const fs::path& lock_file) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(lock_file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            [[maybe_unused]] const ssize_t sent = ::write(ready[1], &ok, 1);
            char c = 0;
            [[maybe_unused]] const ssize_t got = ::read(release[0], &c, 1);
            // An optional pause before letting go, sent by the parent.
            if (c > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10 * c));
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char ok = 'n';
        holds_ = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
        ::close(ready[0]);
    }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;
    ~OtherWriter() {
        let_go();
        wait();
    }

    bool holds() const { return holds_; }
    // Lets go of the lock, after `tens_of_ms` * 10 ms.
    void let_go(char tens_of_ms = 0) {
        if (release_ >= 0) {
            [[maybe_unused]] const ssize_t sent = ::write(release_, &tens_of_ms, 1);
            ::close(release_);
            release_ = -1;
        }
    }
    // Until the process has ended, and the lock with it.
    void wait() {
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holds_ = false;
};

TEST(IniLock, AWriteGivesUpOnALockHeldTooLongAndChangesNothing) {
    TempDir dir;
    IniFile ini(dir / "config.ini");
    const std::string content = "[Configuration]\r\nLanguage=English\r\n";
    write_bytes(ini.path(), content);
    OtherWriter other(dir / ".config.ini.lock");
    ASSERT_TRUE(other.holds());

    EXPECT_EQ(error_of([&] { ini.write_string("Configuration", "Language", "Russian"); }),
              "Unable to write to " + ini.path().string());
    EXPECT_EQ(read_bytes(ini.path()), content);
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{".config.ini.lock", "config.ini"}));

    other.let_go();
    other.wait();
    ini.write_string("Configuration", "Language", "Russian");
    EXPECT_EQ(read_bytes(ini.path()), "[Configuration]\r\nLanguage=Russian\r\n");
}

// A write that gives up on the lock says that another writer had it, and has
// called its waiting callback between its attempts all along.
TEST(IniLock, AWriteKeepsCallingBackWhileItWaitsAndThenSaysTheFileIsBusy) {
    TempDir dir;
    IniFile ini(dir / "config.ini");
    const std::string content = "[Win]\r\n";
    write_bytes(ini.path(), content);
    OtherWriter other(dir / ".config.ini.lock");
    ASSERT_TRUE(other.holds());
    int calls = 0;
    ini.set_while_waiting([&] { ++calls; });
    try {
        ini.write_string("Win", "Girl1", "amber");
        ADD_FAILURE() << "written under another writer's lock";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(e.cause(), IniWriteError::Cause::busy);
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini.path().string());
    }
    // At most 8 ms between attempts: far more than a handful over the patience.
    EXPECT_GT(calls, 10);
    EXPECT_EQ(read_bytes(ini.path()), content);
}

// The callback runs while the lock is taken, and the write goes on as soon as
// the lock is free: here another open file of this process holds it, and
// lets go from within the callback.
TEST(IniLock, AWriteTakesTheLockFreedWhileItCalledBack) {
    TempDir dir;
    IniFile ini(dir / "config.ini");
    write_bytes(ini.path(), "[Win]\r\n");
    int held = ::open((dir / ".config.ini.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    std::vector<std::string> seen;
    ini.set_while_waiting([&] {
        seen.push_back(read_bytes(ini.path()));
        if (seen.size() == 3) {
            ::close(held);
            held = -1;
        }
    });
    ini.write_string("Win", "Girl1", "amber");
    // Called while the lock was held, and not once after it was let go.
    EXPECT_EQ(seen, std::vector<std::string>(3, "[Win]\r\n"));
    EXPECT_EQ(held, -1);
    EXPECT_EQ(read_bytes(ini.path()), "[Win]\r\nGirl1=amber\r\n");
}

// A free lock is taken at once, without a call.
TEST(IniLock, AFreeLockNeverCallsBack) {
    TempDir dir;
    IniFile ini(dir / "config.ini");
    int calls = 0;
    ini.set_while_waiting([&] { ++calls; });
    ini.write_string("Win", "Girl1", "amber");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(read_bytes(ini.path()), "[Win]\r\nGirl1=amber\r\n");
}

// A writer that finds the lock taken waits for it rather than failing at once.
TEST(IniLock, AWriteWaitsForAnotherWriterToFinish) {
    TempDir dir;
    IniFile ini(dir / "config.ini");
    write_bytes(ini.path(), "[Win]\r\n");
    OtherWriter other(dir / ".config.ini.lock");
    ASSERT_TRUE(other.holds());
    other.let_go(20);  // 200 ms, a tenth of a writer's patience
    ini.write_string("Win", "Girl1", "amber");
    other.wait();
    EXPECT_EQ(read_bytes(ini.path()), "[Win]\r\nGirl1=amber\r\n");
}

TEST(IniLock, TheCompanionStaysTheSameFileWithTheSettingsPermissions) {
    TempDir dir;
    const mode_t old_mask = ::umask(022);
    for (const auto& [name, mode, lock_mode] : std::vector<std::tuple<std::string, mode_t, mode_t>>{
             {"private.ini", 0600, 0600}, {"shared.ini", 0664, 0644}, {"new.ini", 0, 0644}}) {
        SCOPED_TRACE(name);
        IniFile ini(dir / name);
        if (mode != 0) {
            write_bytes(ini.path(), "[S]\r\n");
            ASSERT_EQ(::chmod(ini.path().c_str(), mode), 0);
        }
        ini.write_string("S", "K", "1");
        const fs::path lock = dir / ("." + name + ".lock");
        const struct stat first = stat_of(lock);
        EXPECT_TRUE(S_ISREG(first.st_mode));
        EXPECT_EQ(first.st_mode & 07777, lock_mode);
        EXPECT_EQ(first.st_size, 0);
        for (int n = 2; n <= 4; ++n) {
            ini.write_string("S", "K", std::to_string(n));
            const struct stat later = stat_of(lock);
            EXPECT_EQ(later.st_ino, first.st_ino);
            EXPECT_EQ(later.st_size, 0);
        }
        EXPECT_EQ(ini.read_int("S", "K", 0), 4);
    }
    ::umask(old_mask);
}

// Something else under the companion's name is neither followed nor used.
TEST(IniLock, ACompanionThatIsNotAFileRefusesTheWrite) {
    TempDir dir;
    const fs::path elsewhere = dir / "elsewhere";
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases = {
        {"directory", [](const fs::path& p) { fs::create_directory(p); }},
        {"link to a file", [&](const fs::path& p) { fs::create_symlink(elsewhere, p); }},
        {"link to nothing", [&](const fs::path& p) { fs::create_symlink(dir / "nothing", p); }},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    };
    write_bytes(elsewhere, "keep");
    int n = 0;
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        const std::string name = "c" + std::to_string(n++) + ".ini";
        IniFile ini(dir / name);
        write_bytes(ini.path(), "[S]\r\nK=1\r\n");
        make(dir / ("." + name + ".lock"));
        EXPECT_EQ(error_of([&] { ini.write_string("S", "K", "2"); }),
                  "Unable to write to " + ini.path().string());
        EXPECT_EQ(read_bytes(ini.path()), "[S]\r\nK=1\r\n");
    }
    EXPECT_EQ(read_bytes(elsewhere), "keep");
    EXPECT_FALSE(fs::exists(dir / "nothing"));
}

// Root writing a player's settings leaves a companion the player can lock.
TEST(IniLock, ACompanionRootMakesBelongsToTheFoldersOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root writes in another user's folder";
    }
    TempDir temp;
    const fs::path dir = temp / "player";
    fs::create_directory(dir);
    ASSERT_EQ(::chown(dir.c_str(), test::kUnprivileged, test::kUnprivileged), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0700), 0);
    const fs::path file = dir / "config.ini";
    write_bytes(file, "[S]\r\n");
    ASSERT_EQ(::chown(file.c_str(), test::kUnprivileged, test::kUnprivileged), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);

    const mode_t old_mask = ::umask(077);
    IniFile(file).write_string("S", "Root", "1");
    ::umask(old_mask);
    EXPECT_EQ(stat_of(dir / ".config.ini.lock").st_uid, test::kUnprivileged);
    EXPECT_EQ(stat_of(file).st_uid, test::kUnprivileged);
    EXPECT_EQ(test::run_unprivileged([&] {
                  return error_of([&] { IniFile(file).write_string("S", "Player", "2"); });
              }),
              "");
    EXPECT_EQ(read_bytes(file), "[S]\r\nRoot=1\r\nPlayer=2\r\n");
}

}  // namespace
}  // namespace tessaro
