/*
 * Runs KeptFile against real files in temporary folders and checks both what the object reports
 * and what is left on disk. The tests go from plain writing, reading and removing, through setting
 * damaged text aside and refusing what cannot be read or written, to writers killed in the middle
 * of their work. The last test touches no files: it checks which paths follow from the settings
 * location and the environment, with a small guard class that changes variables for one scope.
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

#include <cstdlib>
#include <string>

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
    KeptFile file(dir / "state" / "tessaro" / "match.txt");
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(file.read().status, Status::missing);

    file.write("tessaro-match 1\nend\n");
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.read().status, Status::ok);
    EXPECT_EQ(file.read().text, "tessaro-match 1\nend\n");
    struct stat folder {};
    ASSERT_EQ(::stat((dir / "state" / "tessaro").c_str(), &folder), 0);
    // The mask drops the file type bits, leaving the permissions of the folder that write had to
    // create: owner only.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    struct stat info {};
    ASSERT_EQ(::stat(file.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u) << "the player's own";

    // The new text is shorter than the 20 bytes already there, so a write that failed to replace
    // the whole would leave a tail of the old text.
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
    KeptFile file(dir / "match.txt");
    write_bytes(file.path(), "garbage");
    const fs::path first = file.set_aside();
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(first.parent_path(), dir.path());
    // A search from position 0 backwards can match only at the start, so this tests the prefix and
    // leaves the rest of the name open.
    EXPECT_EQ(first.filename().string().rfind("match.txt.damaged-", 0), 0u) << first;
    EXPECT_EQ(read_bytes(first), "garbage");
    // A second one in the same second never replaces the first.
    write_bytes(file.path(), "more garbage");
    const fs::path second = file.set_aside();
    EXPECT_NE(second, first);
    EXPECT_EQ(read_bytes(first), "garbage");
    EXPECT_EQ(read_bytes(second), "more garbage");
}

TEST(KeptFile, WhatCannotBeReadOrWrittenIsToldNotTaken) {
    TempDir dir;
    fs::create_directory(dir / "folder.txt");
    // Something does exist at this path, so the status has to differ from the missing one of an
    // absent file.
    EXPECT_EQ(KeptFile(dir / "folder.txt").read().status, Status::unreadable);
    EXPECT_THROW(KeptFile(dir / "folder.txt").write("x\n"), IniWriteError);

    write_bytes(dir / "long.txt", std::string(KeptFile::max_size + 1, 'x'));
    EXPECT_EQ(KeptFile(dir / "long.txt").read().status, Status::unreadable);
    EXPECT_THROW(KeptFile(dir / "short.txt").write(std::string(KeptFile::max_size + 1, 'x')),
                 IniWriteError);
    // The refusal must come without leaving an empty or shortened file behind.
    EXPECT_FALSE(fs::exists(dir / "short.txt"));

    // A file in the way of the folder.
    write_bytes(dir / "state", "");
    try {
        KeptFile(dir / "state" / "tessaro" / "match.txt").write("x\n");
        ADD_FAILURE() << "written under a file";
    } catch (const IniWriteError& error) {
        // The obstacle is two levels above the file, yet the message names the full path that was
        // asked for.
        EXPECT_EQ(error.cause(), IniWriteError::Cause::not_a_folder);
        EXPECT_EQ(std::string(error.what()),
                  "Unable to write to " + (dir / "state" / "tessaro" / "match.txt").string());
    }
}

// A writer killed at any moment leaves the old text or the new one; the next
// write clears what it left.
TEST(KeptFile, KilledWritersLeaveOneWholeText) {
    TempDir dir;
    const fs::path path = dir / "match.txt";
    // Different letters and lengths make a mixed or shortened text equal to neither: whole ones
    // are 3001 and 5001 bytes with the newline.
    const std::string a(3000, 'a');
    const std::string b(5000, 'b');
    // The first child may die before finishing any write, so a whole text has to be in place
    // beforehand.
    KeptFile(path).write(a + "\n");
    // The wait before the kill grows from 200 microseconds in round 0 to 200 + 97 * 59 = 5923 in
    // round 59, to hit different moments of a write.
    for (int round = 0; round < 60; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                KeptFile(path).write(b + "\n");
                KeptFile(path).write(a + "\n");
            }
        }
        ::usleep(static_cast<useconds_t>(200 + 97 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string text = read_bytes(path);
        EXPECT_TRUE(text == a + "\n" || text == b + "\n")
            << "round " << round << ": " << text.size() << " bytes";
    }
    KeptFile(path).write("last\n");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{".match.txt.lock", "match.txt"}));
}

// Changes one environment variable for the life of the object, then puts back what was there.
// Objects for the same name must end in reverse order, as locals do. Only the pointer to the name
// is kept, so the name must outlive the object.
class Environment {
  public:
    Environment(const char* name, const char* value) : name_(name) {
        // The value is copied because the pointer from getenv may not survive the setenv or
        // unsetenv below.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty optional means the variable was not set at all, which is restored by unsetting it
    // and not by an empty value.
    ~Environment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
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
    EXPECT_EQ(kept_match_file(exe, per_user), "/home/player/.local/state/tessaro/match.txt");
    EXPECT_EQ(player_record_file(exe, per_user), "/data/player/tessaro/record.txt");
    // A relative folder is passed over in favour of the default under HOME. This object hides the
    // earlier value of the same variable and is destroyed before it.
    const Environment relative("XDG_DATA_HOME", "relative");
    EXPECT_EQ(player_record_file(exe, per_user), "/home/player/.local/share/tessaro/record.txt");
}

}  // namespace
}  // namespace tessaro
