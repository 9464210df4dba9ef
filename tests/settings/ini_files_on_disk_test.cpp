#include "settings/ini_file.h"

#include "support/temp_dir.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::entries;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

constexpr std::size_t cap = std::size_t{1} << 20;

std::string expected_error(const fs::path& file) {
    return "Unable to write to " + file.string();
}

// The text of the IniWriteError that `attempt` raises, "" when it raises none.
std::string error_of(const std::function<void()>& attempt) {
    try {
        attempt();
    } catch (const IniWriteError& e) {
        return e.what();
    }
    return "";
}

// As error_of, but as an ordinary user: root passes every permission check.
std::string error_as_user(const std::function<void()>& attempt) {
    if (::geteuid() != 0) {
        return error_of(attempt);
    }
    return test::run_unprivileged([&] { return error_of(attempt); });
}

mode_t mode_of(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    return info.st_mode & 07777;
}

// A FIFO, a directory and a character device under the settings file's name
// must neither block, nor be read, nor be replaced.
TEST(IniOnDisk, NonRegularFilesGiveDefaultsAndRefuseWrites) {
    TempDir temp;
    // Writable by the user, so that only the file's kind can refuse the write.
    const fs::path dir = temp / "open";
    fs::create_directory(dir);
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    const fs::path fifo = dir / "fifo.ini";
    const fs::path directory = dir / "dir.ini";
    const fs::path device = dir / "zero.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(directory);
    write_bytes(directory / "inside", "[S]\nK=v\n");
    fs::create_symlink("/dev/zero", device);
    const std::vector<std::string> before = entries(dir);

    for (const fs::path& file : {fifo, directory, device}) {
        SCOPED_TRACE(file.filename().string());
        IniFile ini(file);
        EXPECT_EQ(ini.read_string("S", "K", "dflt"), "dflt");
        EXPECT_EQ(ini.read_int("S", "K", 54), 54);
        // As an ordinary user, so that a faulty write can never replace /dev/zero.
        EXPECT_EQ(error_as_user([&] { ini.write_string("S", "K", "x"); }), expected_error(file));
    }
    EXPECT_EQ(entries(dir), before);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_EQ(entries(directory), std::vector<std::string>{"inside"});
    EXPECT_EQ(fs::read_symlink(device), "/dev/zero");
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

// `head`, then a comment line of x that makes the text `size` bytes long
// with `tail` after it.
std::string sized(const std::string& head, std::size_t size, const std::string& tail = "") {
    std::string text = head + ";";
    text.resize(size - tail.size(), 'x');
    return text + tail;
}

struct CapReadCase {
    const char* what;
    std::string content;
    std::string key;
    std::string expected;  // "dflt": not found
};

// A file over the cap is read up to it: the lines within it count, the line
// it cuts through and everything after do not.
TEST(IniOnDisk, FilesAtAndOverTheSizeCapAreReadUpToIt) {
    const std::string long_value(cap - 7, 'y');
    const std::vector<CapReadCase> cases = {
        {"exactly the cap, key first", sized("[S]\nK=v\n", cap), "K", "v"},
        {"exactly the cap, key last without break", sized("[S]\n", cap, "\nK=v"), "K", "v"},
        {"one byte under, key last", sized("[S]\n", cap - 1, "\nK=v"), "K", "v"},
        {"one byte over, key first", sized("[S]\nK=v\n", cap + 1), "K", "v"},
        {"over, key line ends with its break at the cap", sized("[S]\n", cap, "\nK=v\n") + "more\n",
         "K", "v"},
        {"over, CR LF split by the cap", sized("[S]\n", cap, "\nK=v\r") + "\nA=1\n", "K", "v"},
        {"over, key line cut by the cap", sized("[S]\n", cap, "\nK=v") + "w\n", "K", "dflt"},
        {"over, key line cut by the cap, nothing after", sized("[S]\n", cap, "\nK=v") + "w", "K",
         "dflt"},
        {"over, key after the cap", sized("[S]\n", cap) + "\nK=v\n", "K", "dflt"},
        {"a line of a megabyte, key before it", sized("[S]\nA=1\n", cap + 10, "\nK=v\n"), "A", "1"},
        {"a line of a megabyte, key after it", sized("[S]\nA=1\n", cap + 10, "\nK=v\n"), "K",
         "dflt"},
        {"a value of a megabyte within the cap is cut", "[S]\nK=" + long_value + "\n", "K",
         long_value.substr(0, 2047)},
        {"a value of a megabyte over the cap", "[S]\nK=" + long_value + "yy\n", "K", "dflt"},
        {"one line over the cap", std::string(cap + 1, 'x'), "K", "dflt"},
        {"five megabytes", sized("[S]\nK=v\n", 5 * cap), "K", "v"},
    };
    TempDir dir;
    const IniFile ini(dir / "config.ini");
    for (const CapReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(ini.path(), c.content);
        EXPECT_EQ(ini.read_string("S", c.key, "dflt"), c.expected);
    }
}

struct CapWriteCase {
    const char* what;
    std::string before;
    std::string key;
    std::string value;
    bool written;
    std::size_t size_after;
    std::string k_reads;  // what K reads after the write
};

// A write never leaves a file that a read would take only in part; a refused
// one leaves the file as it was.
TEST(IniOnDisk, WritesNeverLeaveAFileOverTheSizeCap) {
    const std::string at_cap = sized("[S]\r\nK=1\r\n", cap, "\r\n");
    // With nothing else in section S, K=<value> CR LF goes after "[S]" CR LF.
    const std::string short_by_6 = sized("[S]\r\n", cap - 6, "\r\n");
    const std::string over_cap = sized("[S]\r\nK=12\r\n", cap + 1, "\r\n");
    const std::vector<CapWriteCase> cases = {
        {"at the cap, a new key", at_cap, "A", "1", false, cap, "1"},
        {"at the cap, a value as long", at_cap, "K", "2", true, cap, "2"},
        {"at the cap, a shorter value", sized("[S]\r\nK=12\r\n", cap, "\r\n"), "K", "3", true,
         cap - 1, "3"},
        {"at the cap, a longer value", at_cap, "K", "22", false, cap, "1"},
        {"short by 6, the new entry leaves cap - 1", short_by_6, "K", "v", true, cap - 1, "v"},
        {"short by 6, the new entry leaves the cap", short_by_6, "K", "vw", true, cap, "vw"},
        {"short by 6, the new entry would leave cap + 1", short_by_6, "K", "vwx", false, cap - 6,
         "dflt"},
        {"one byte over, a shorter value", over_cap, "K", "3", false, cap + 1, "12"},
        {"twice the cap, a value as long", sized("[S]\r\nK=1\r\n", 2 * cap, "\r\n"), "K", "2",
         false, 2 * cap, "1"},
    };
    TempDir dir;
    IniFile ini(dir / "config.ini");
    for (const CapWriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(ini.path(), c.before);
        EXPECT_EQ(error_of([&] { ini.write_string("S", c.key, c.value); }),
                  c.written ? "" : expected_error(ini.path()));
        const std::string after = read_bytes(ini.path());
        EXPECT_EQ(after.size(), c.size_after);
        if (!c.written) {
            EXPECT_EQ(after, c.before);
        }
        EXPECT_EQ(ini.read_string("S", "K", "dflt"), c.k_reads);
    }
}

TEST(IniOnDisk, ReadOnlyDirectoryRefusesTheWriteAndKeepsTheFile) {
    TempDir dir;
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    const IniFile existing(locked / "config.ini");
    const IniFile missing(locked / "other.ini");
    const std::string content = "[Configuration]\r\nLanguage=English\r\n";
    write_bytes(existing.path(), content);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);

    for (const IniFile& file : {existing, missing}) {
        SCOPED_TRACE(file.path().string());
        EXPECT_EQ(error_as_user([&] {
                      IniFile(file.path()).write_string("Configuration", "Language", "Russian");
                  }),
                  expected_error(file.path()));
    }
    EXPECT_EQ(read_bytes(existing.path()), content);
    EXPECT_EQ(entries(locked), std::vector<std::string>{"config.ini"});
}

// A naive writer takes an unreadable file for a missing one and replaces it.
TEST(IniOnDisk, UnreadableFileGivesDefaultsAndRefusesWrites) {
    TempDir dir;
    const fs::path open_dir = dir / "open";
    fs::create_directory(open_dir);
    ASSERT_EQ(::chmod(open_dir.c_str(), 0777), 0);
    const fs::path file = open_dir / "config.ini";
    const std::string content = "[Win]\r\nGirl1=mira\r\n";
    write_bytes(file, content);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);

    EXPECT_EQ(error_as_user([&] {
                  if (IniFile(file).read_string("Win", "Girl1", "") != "") {
                      throw std::runtime_error("read a file without read permission");
                  }
                  IniFile(file).write_string("Win", "Girl2", "lena");
              }),
              expected_error(file));
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(read_bytes(file), content);
    EXPECT_EQ(entries(open_dir), std::vector<std::string>{"config.ini"});
}

struct OwnerCase {
    const char* what;
    bool runners;  // owned by the unprivileged runner, else by root
    mode_t mode;
    bool written;
};

// The folder lets anyone replace files in it; the file's own permissions
// still decide whether an ordinary user's write may change it.
TEST(IniOnDisk, AFileTheUserMayNotWriteIsNotReplaced) {
    const bool root = ::geteuid() == 0;
    const std::vector<OwnerCase> cases = {
        {"own file", true, 0644, true},
        {"own read-only file", true, 0444, false},
        {"own file without permissions", true, 0200, false},
        {"another user's file", false, 0644, false},
        {"another user's read-only file", false, 0444, false},
        {"another user's file writable by all", false, 0666, true},
    };
    TempDir temp;
    const fs::path dir = temp / "open";
    fs::create_directory(dir);
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    const std::string content = "[Configuration]\r\nLanguage=English\r\n";
    const std::string changed = "[Configuration]\r\nLanguage=Russian\r\n";
    int n = 0;
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (!root && !c.runners) {
            continue;  // only root makes files of another user
        }
        const fs::path file = dir / ("c" + std::to_string(n++) + ".ini");
        write_bytes(file, content);
        const uid_t owner = !root ? ::geteuid() : c.runners ? test::kUnprivileged : 0;
        ASSERT_EQ(::lchown(file.c_str(), owner, owner), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);

        EXPECT_EQ(error_as_user(
                      [&] { IniFile(file).write_string("Configuration", "Language", "Russian"); }),
                  c.written ? "" : expected_error(file));
        EXPECT_EQ(read_bytes(file), c.written ? changed : content);
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        if (!c.written) {
            EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
            EXPECT_EQ(after.st_uid, owner);
        }
    }
}

// Root may write any file, and leaves it as it was: same owner, same mode.
TEST(IniOnDisk, RootWritesReadOnlyAndOtherUsersFiles) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root";
    }
    TempDir dir;
    for (const auto& [owner, mode] : {std::pair<uid_t, mode_t>{0, 0444},
                                      {test::kUnprivileged, 0444},
                                      {test::kUnprivileged, 0600}}) {
        SCOPED_TRACE(std::to_string(owner) + " " + std::to_string(mode));
        const fs::path file =
            dir / ("c" + std::to_string(owner) + "-" + std::to_string(mode) + ".ini");
        write_bytes(file, "[S]\r\n");
        ASSERT_EQ(::chown(file.c_str(), owner, owner), 0);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        IniFile(file).write_string("S", "K", "v");
        EXPECT_EQ(read_bytes(file), "[S]\r\nK=v\r\n");
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(after.st_uid, owner);
    }
}

TEST(IniOnDisk, MissingDirectoryRefusesTheWrite) {
    TempDir dir;
    const fs::path file = dir / "gone" / "config.ini";
    EXPECT_EQ(error_of([&] { IniFile(file).write_string("S", "K", "v"); }), expected_error(file));
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

TEST(IniOnDisk, WriteKeepsPermissionsAndNewFilesFollowTheUmask) {
    TempDir dir;
    for (const mode_t mode : {0600, 0640, 0604}) {
        const fs::path file = dir / ("kept" + std::to_string(mode) + ".ini");
        write_bytes(file, "[S]\r\n");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        IniFile(file).write_string("S", "K", "v");
        EXPECT_EQ(mode_of(file), mode) << file;
        EXPECT_EQ(read_bytes(file), "[S]\r\nK=v\r\n");
    }
    for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}}) {
        const fs::path file = dir / ("new" + std::to_string(mask) + ".ini");
        const mode_t old_mask = ::umask(mask);
        IniFile(file).write_string("S", "K", "v");
        ::umask(old_mask);
        EXPECT_EQ(mode_of(file), mode) << file;
    }
}

TEST(IniOnDisk, WritesThroughALinkAndKeepsTheLink) {
    TempDir dir;
    const fs::path real = dir / "real.ini";
    const fs::path link = dir / "config.ini";
    write_bytes(real, "[Win]\nGirl1=mira\n");
    fs::create_symlink("real.ini", link);

    IniFile ini(link);
    ini.write_string("Win", "Girl2", "lena");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "real.ini");
    EXPECT_EQ(read_bytes(real), "[Win]\nGirl1=mira\nGirl2=lena\r\n");
    EXPECT_EQ(ini.read_string("Win", "Girl2", ""), "lena");

    // A link to nothing is not followed into creating a file somewhere else.
    const fs::path dangling = dir / "dangling.ini";
    fs::create_symlink("nowhere/absent.ini", dangling);
    EXPECT_EQ(IniFile(dangling).read_string("Win", "Girl1", "dflt"), "dflt");
    EXPECT_EQ(error_of([&] { IniFile(dangling).write_string("Win", "Girl1", "x"); }),
              expected_error(dangling));
    EXPECT_EQ(fs::read_symlink(dangling), "nowhere/absent.ini");
    // The lock's companion is beside the file written, not beside the link.
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{".real.ini.lock", "config.ini",
                                                             "dangling.ini", "real.ini"}));
}

// Garbage must read as defaults or as some value, never crash, and a write
// into it must be found again while the garbage itself stays.
TEST(IniOnDisk, BinaryGarbageNeverBreaksReadsOrWrites) {
    TempDir dir;
    IniFile ini(dir / "config.ini");
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round) {
        std::string garbage(1 + random() % 20000, '\0');
        for (char& c : garbage) {
            c = static_cast<char>(random());
        }
        write_bytes(ini.path(), garbage);
        (void)ini.read_string("Configuration", "Language", "English");
        (void)ini.read_int("Configuration", "Backshirt", 54);
        ini.write_string("Configuration", "Backshirt", "58");
        EXPECT_EQ(ini.read_int("Configuration", "Backshirt", 54), 58);
        EXPECT_EQ(read_bytes(ini.path()).substr(0, garbage.size()), garbage);
    }
}

}  // namespace
}  // namespace tessaro
