/*
 * Puts KeptFile through its operations on real files: writing, reading, removing and setting aside
 * a text, with links, folders, overlong texts and killed writers in the way. These tests work in
 * temporary folders and check the results with plain file calls as well as through KeptFile. The
 * last test turns to where the two kept files belong, under variables that Environment sets and
 * puts back.
 */
#include "settings/kept_file.h"
#include "settings/ini_file.h"
#include "settings/locations.h"
#include "settings/settings_lock.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::entries;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

using Status = KeptFile::Contents::Status;

TEST(KeptFile, WritesWholeReadsBackAndLeavesNothingElse) {
    TempDir dir;
    KeptFile file(dir / "state" / "tessaro" / "match.txt", FileRole::kept_match);
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(file.read().status, Status::missing);

    // Neither folder exists yet, so this write has to make both; the inner one is then open to its
    // owner alone.
    file.write("tessaro-match 1\nend\n");
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.read().status, Status::ok);
    EXPECT_EQ(file.read().text, "tessaro-match 1\nend\n");
    struct stat folder {};
    ASSERT_EQ(::stat((dir / "state" / "tessaro").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    struct stat info {};
    ASSERT_EQ(::stat(file.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u) << "the player's own";

    file.write("second\n");
    EXPECT_EQ(read_bytes(file.path()), "second\n");
    // The file and the lock's companion: no temporary is left.
    EXPECT_EQ(entries(dir / "state" / "tessaro"),
              (std::vector<std::string>{".match.txt.lock", "match.txt"}));

    file.remove();
    EXPECT_FALSE(file.exists());
    EXPECT_NO_THROW(file.remove()) << "removing what is not there";
}

TEST(KeptFile, SetAsideKeepsTheDamagedTextBesideIt) {
    TempDir dir;
    KeptFile file(dir / "match.txt", FileRole::kept_match);
    write_bytes(file.path(), "garbage");
    const fs::path first = file.set_aside();
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(first.parent_path(), dir.path());
    EXPECT_EQ(first.filename().string().rfind("match.txt.damaged-", 0), 0u) << first;
    EXPECT_EQ(read_bytes(first), "garbage");
    // A second one in the same second never replaces the first.
    write_bytes(file.path(), "more garbage");
    // Both texts are read back because a rename onto an existing name would succeed and lose the
    // first without an error.
    const fs::path second = file.set_aside();
    EXPECT_NE(second, first);
    EXPECT_EQ(read_bytes(first), "garbage");
    EXPECT_EQ(read_bytes(second), "more garbage");
}

TEST(KeptFile, WhatCannotBeReadOrWrittenIsToldNotTaken) {
    TempDir dir;
    fs::create_directory(dir / "folder.txt");
    EXPECT_EQ(KeptFile(dir / "folder.txt", FileRole::kept_match).read().status, Status::unreadable);
    EXPECT_THROW(KeptFile(dir / "folder.txt", FileRole::kept_match).write("x\n"), IniWriteError);

    // One byte over the limit is refused both ways, so a write cannot leave a text that a later
    // read would turn down.
    write_bytes(dir / "long.txt", std::string(KeptFile::max_size + 1, 'x'));
    EXPECT_EQ(KeptFile(dir / "long.txt", FileRole::kept_match).read().status, Status::unreadable);
    EXPECT_THROW(KeptFile(dir / "short.txt", FileRole::kept_match)
                     .write(std::string(KeptFile::max_size + 1, 'x')),
                 IniWriteError);
    EXPECT_FALSE(fs::exists(dir / "short.txt"));

    // A file in the way of the folder.
    write_bytes(dir / "state", "");
    // Caught by hand to look inside the error: the cause speaks of the folder that cannot be made,
    // while the message names the whole path of the file asked for.
    try {
        KeptFile(dir / "state" / "tessaro" / "match.txt", FileRole::kept_match).write("x\n");
        ADD_FAILURE() << "written under a file";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(error.cause(), IniWriteError::Cause::not_a_folder);
        EXPECT_EQ(std::string(error.what()),
                  "Unable to write to " + (dir / "state" / "tessaro" / "match.txt").string());
    }
}

// A link in place of a kept file is no file of the game's: it is never read,
// written, removed or locked through; setting aside renames the link itself.
TEST(KeptFile, ALinkIsNeverFollowed) {
    struct Case {
        const char* what;
        fs::path target;            // where the link leads ("" for itself)
        std::string target_before;  // its text, when it is a file of the test's
    };
    TempDir dir;
    TempDir elsewhere;
    write_bytes(elsewhere / "mine.txt", "the player's own file\n");
    const std::vector<Case> cases{
        {"a link to nothing", elsewhere / "nothing.txt", ""},
        {"a link to a device", "/dev/null", ""},
        {"a link to a file elsewhere", elsewhere / "mine.txt", "the player's own file\n"},
        {"a link to itself", "", ""},
    };
    for (const FileRole role : {FileRole::kept_match, FileRole::player_record}) {
        const fs::path path = dir / (role == FileRole::kept_match ? "match.txt" : "record.txt");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " as " + path.filename().string());
            const fs::path target = c.target.empty() ? path : c.target;
            const fs::path target_lock = SettingsLock::lock_file(target);
            const bool lock_there_before = fs::exists(fs::symlink_status(target_lock));
            fs::create_symlink(target, path);
            KeptFile file(path, role);
            // True even for the link to nothing, where a check that follows links would say false.
            EXPECT_TRUE(file.exists());
            EXPECT_TRUE(file.is_link());

            const KeptFile::Contents read = file.read();
            EXPECT_EQ(read.status, Status::unreadable);
            // The same error for all four: a followed link would give ENOENT where the target is
            // missing and no error for the player's own file.
            EXPECT_EQ(read.error, ELOOP);
            // Writing and removing go through the same checks: each must throw, name the link's
            // own path rather than the target's, and leave the link as it was.
            for (const auto& change : {std::function<void()>([&] { file.write("x\n"); }),
                                       std::function<void()>([&] { file.remove(); })}) {
                try {
                    change();
                    ADD_FAILURE() << "changed through the link";
                } catch (const IniWriteError& error) {
                    EXPECT_EQ(error.cause(), IniWriteError::Cause::not_a_file);
                    EXPECT_EQ(error.role(), role);
                    EXPECT_EQ(error.file(), path);
                }
                EXPECT_TRUE(fs::is_symlink(path));
                EXPECT_EQ(fs::read_symlink(path), target);
            }

            // The renamed link keeps its text, so the link to itself now leads to its old, vacated
            // name. The next case needs that name free for its own link.
            const fs::path aside = file.set_aside();
            EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
            ASSERT_TRUE(fs::is_symlink(aside)) << aside;
            EXPECT_EQ(fs::read_symlink(aside), target);
            // Nothing of the target was touched, nor made beside it.
            if (!c.target_before.empty()) {
                EXPECT_EQ(read_bytes(target), c.target_before);
            } else if (!c.target.empty() && c.target != "/dev/null") {
                EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
            }
            if (!c.target.empty() && !lock_there_before) {
                EXPECT_FALSE(fs::exists(fs::symlink_status(target_lock))) << target_lock;
            }
            fs::remove(aside);
        }
        EXPECT_EQ(entries(elsewhere.path()), (std::vector<std::string>{"mine.txt"}));
    }
}

// A writer killed at any moment leaves the old text or the new one; the next
// write clears what it left.
TEST(KeptFile, KilledWritersLeaveOneWholeText) {
    TempDir dir;
    const fs::path path = dir / "match.txt";
    const std::string a(3000, 'a');
    const std::string b(5000, 'b');
    // Gives the first kill an old text to leave. The two texts differ in letter and length, 3001
    // and 5001 bytes with the line end, so a mixed or cut one matches neither.
    KeptFile(path, FileRole::kept_match).write(a + "\n");
    // The wait before the kill grows from 200 microseconds in round 0 to 200 + 97 * 59 = 5923 in
    // round 59, which moves the kill across different points of the writes.
    for (int round = 0; round < 60; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                KeptFile(path, FileRole::kept_match).write(b + "\n");
                KeptFile(path, FileRole::kept_match).write(a + "\n");
            }
        }
        ::usleep(static_cast<useconds_t>(200 + 97 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string text = read_bytes(path);
        EXPECT_TRUE(text == a + "\n" || text == b + "\n")
            << "round " << round << ": " << text.size() << " bytes";
    }
    // Has to get through although the last holder of the lock may have been killed with it in
    // hand.
    KeptFile(path, FileRole::kept_match).write("last\n");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{".match.txt.lock", "match.txt"}));
}

// Sets a variable for the life of the object, or unsets it when the value is null, then restores
// what it found. The change holds for the whole process. Objects for one name can be nested, since
// they end in reverse order.
class Environment {
  public:
    Environment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because a later setenv may overwrite or free what getenv returned.
            old_ = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~Environment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    // Empty when the variable was not set, which is not the same as set to an empty text.
    std::optional<std::string> old_;
};

TEST(KeptFile, PlacesFollowTheSettings) {
    const Environment home("HOME", "/home/player");
    const Environment state("XDG_STATE_HOME", nullptr);
    const Environment data("XDG_DATA_HOME", "/data/player");
    const fs::path exe = "/opt/tessaro/bin";
    // Settings beside the program: everything beside it.
    const SettingsLocation portable{exe / "config.ini", {}};
    EXPECT_EQ(kept_match_file(exe, portable), exe / "match.txt");
    EXPECT_EQ(player_record_file(exe, portable), exe / "record.txt");
    // Per-user settings: the state and data folders.
    const SettingsLocation per_user{"/home/player/.config/tessaro/config.ini", exe / "config.ini"};
    // XDG_STATE_HOME is unset, so the state folder falls back to .local/state under HOME, while
    // XDG_DATA_HOME is used as given.
    EXPECT_EQ(kept_match_file(exe, per_user), "/home/player/.local/state/tessaro/match.txt");
    EXPECT_EQ(player_record_file(exe, per_user), "/data/player/tessaro/record.txt");
    // A relative path in this variable is passed over, as if it were unset. This object hides the
    // value set above until the test ends.
    const Environment relative("XDG_DATA_HOME", "relative");
    EXPECT_EQ(player_record_file(exe, per_user), "/home/player/.local/share/tessaro/record.txt");
}

}  // namespace
}  // namespace tessaro
