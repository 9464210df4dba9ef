// The temporary files a write makes beside the settings file, and the ones
// that writers killed before their rename leave behind.
#include "settings/ini_file.h"
#include "settings/temporary_files.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::entries;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

struct NameCase {
    std::string entry;
    bool ours;  // a temporary of config.ini
};

const std::vector<NameCase> names = {
    {".config.ini.AbCd1234", true},
    {".config.ini.00000000", true},
    {".config.ini.zzzzzzzz", true},
    {".config.ini.lock", false},
    {".config.ini.AbCd123", false},
    {".config.ini.AbCd12345", false},
    {".config.ini.AbCd-234", false},
    {".config.ini.AbCd.234", false},
    {".config.ini.AbCd 234", false},
    {".config.ini.AbCd\xc3\xa9"
     "23",
     false},
    {".config.ini.Ab6Xb2", false},  // six letters: not of this writer's making
    {"config.ini.AbCd1234", false},
    {"..config.ini.AbCd1234", false},
    {".config.iniXAbCd1234", false},
    {".Config.ini.AbCd1234", false},
    {".config.in.AbCd12345", false},
    {".other.ini.AbCd1234", false},
    {".config.ini.AbCd1234.lock", false},
};

TEST(IniTemporaries, NamesOfThisWritersMaking) {
    for (const NameCase& c : names) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(is_temporary_of(c.entry, "config.ini"), c.ours);
    }
    for (int n = 0; n < 1000; ++n) {
        const fs::path made = temporary_for(fs::path("/some/folder/config.ini"));
        ASSERT_EQ(made.parent_path(), "/some/folder");
        ASSERT_TRUE(is_temporary_of(made.filename().string(), "config.ini")) << made;
    }
    EXPECT_FALSE(is_temporary_of(".AbCd1234", ""));
}

// A write removes what a killed writer left, and nothing else: not another
// file's temporaries, not names that only look alike, not folders or links.
TEST(IniTemporaries, AWriteRemovesStaleTemporariesOnly) {
    TempDir dir;
    const fs::path file = dir / "config.ini";
    write_bytes(file, "[S]\r\nK=1\r\n");
    std::set<std::string> kept = {"config.ini", ".config.ini.lock"};
    for (const NameCase& c : names) {
        write_bytes(dir / c.entry, "left behind");
        if (!c.ours) {
            kept.insert(c.entry);
        }
    }
    fs::create_directory(dir / ".config.ini.Dir12345");
    write_bytes(dir / "target", "kept");
    fs::create_symlink("target", dir / ".config.ini.Lnk12345");
    kept.insert({".config.ini.Dir12345", ".config.ini.Lnk12345", "target"});

    IniFile(file).write_string("S", "K", "2");
    const std::vector<std::string> now = entries(dir.path());
    EXPECT_EQ(std::set<std::string>(now.begin(), now.end()), kept);
    EXPECT_EQ(read_bytes(file), "[S]\r\nK=2\r\n");
    EXPECT_EQ(read_bytes(dir / "target"), "kept");
}

// A refused write has no lock, so it leaves other writers' temporaries alone.
TEST(IniTemporaries, ARefusedWriteRemovesNothing) {
    TempDir dir;
    const fs::path file = dir / "config.ini";
    write_bytes(file, "[S]\r\nK=1\r\n");
    write_bytes(dir / ".config.ini.AbCd1234", "in use");
    EXPECT_THROW(IniFile(file).write_string("S", "K", "a\nb"), IniWriteError);
    EXPECT_EQ(entries(dir.path()),
              (std::vector<std::string>{".config.ini.AbCd1234", "config.ini"}));
}

}  // namespace
}  // namespace tessaro
