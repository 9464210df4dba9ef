/*
 * Checks the ini command line from the outside: run_tool starts it as a separate process, with
 * output and errors sent to two files in the test's folder, and returns the exit status with both
 * texts. The tests compare these, and the bytes left in the settings file, with what is expected:
 * over a table of commands, a repeated write and a write against a held lock.
 */
#include "ini_tool_process.h"
#include "settings/settings_lock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

struct ToolRun {
    // Stays -1 when the process could not be started, which matches no status a test here expects.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the ini command line (the words after "ini") and collects its output.
ToolRun run_tool(const TempDir& dir, const std::vector<std::string>& words) {
    const fs::path out = dir / "stdout.txt";
    const fs::path err = dir / "stderr.txt";
    ToolRun run;
    const pid_t pid = test::start_ini_tool(words, out.string(), err.string());
    if (pid > 0) {
        run.status = test::wait_for(pid);
    }
    // Read after the wait, when the process has ended and its output is complete; both files are
    // then removed so that no run sees an earlier one's text.
    run.out = read_bytes(out);
    run.err = read_bytes(err);
    fs::remove(out);
    fs::remove(err);
    return run;
}

TEST(IniTool, GetSetAndErrors) {
    TempDir dir;
    const std::string file = (dir / "config.ini").string();
    const std::string usage =
        "usage: tessaro-sim ini get|get-int FILE SECTION KEY DEFAULT | ini set FILE SECTION KEY "
        "VALUE\n";
    write_bytes(file, "[Configuration]\r\nBackshirt= $41 \r\nLanguage=\"Russian\"\r\n");

    struct Case {
        std::vector<std::string> words;
        int status;
        std::string out;
        std::string err;
    };
    // Run in this order on one file: the get of win/girl3 finds what the set before it wrote,
    // under names in another case. $41 reads as 4 * 16 + 1 = 65; Russian is no number, so the
    // default -5 comes back. A default that is no number, such as many, is a usage error although
    // the key holds a good value.
    const std::vector<Case> cases = {
        {{"get", file, "configuration", "LANGUAGE", "English"}, 0, "Russian\n", ""},
        {{"get", file, "Configuration", "Missing", "a b"}, 0, "a b\n", ""},
        {{"get-int", file, "Configuration", "Backshirt", "0"}, 0, "65\n", ""},
        {{"get-int", file, "Configuration", "Language", "-5"}, 0, "-5\n", ""},
        {{"get-int", file, "Configuration", "Missing", "0x10"}, 0, "16\n", ""},
        {{"set", file, "Win", "Girl3", "mira"}, 0, "", ""},
        {{"get", file, "win", "girl3", ""}, 0, "mira\n", ""},
        {{"set", dir.path().string(), "Win", "Girl3", "mira"},
         1,
         "",
         "Unable to write to " + dir.path().string() + "\n"},
        {{"set", file, "Win", "Girl3", "a\nb"}, 1, "", "Unable to write to " + file + "\n"},
        {{"get-int", file, "Configuration", "Backshirt", "many"}, 2, "", usage},
        {{"get", file, "Configuration", "Backshirt"}, 2, "", usage},
        {{"set", file, "Win", "Girl3", "mira", "extra"}, 2, "", usage},
        {{"put", file, "Win", "Girl3", "mira"}, 2, "", usage},
        {{}, 2, "", usage},
        {{"--help"}, 0, usage, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        const ToolRun run = run_tool(dir, c.words);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
    // The refused commands left no trace, the reads changed neither blanks nor quotes, and the new
    // section went to the end.
    EXPECT_EQ(read_bytes(file),
              "[Configuration]\r\nBackshirt= $41 \r\nLanguage=\"Russian\"\r\n"
              "[Win]\r\nGirl3=mira\r\n");
}

// The same command run again leaves the same file: the blank the value
// starts with replaces the one written before instead of adding another.
TEST(IniTool, RepeatedSetLeavesTheSameBytes) {
    TempDir dir;
    const std::string file = (dir / "c.ini").string();
    for (int times = 1; times <= 3; ++times) {
        SCOPED_TRACE(times);
        const ToolRun set = run_tool(dir, {"set", file, "s", "k", " v"});
        EXPECT_EQ(set.status, 0) << set.err;
        EXPECT_EQ(read_bytes(file), "[s]\r\nk= v\r\n");
        EXPECT_EQ(run_tool(dir, {"get", file, "s", "k", "none"}).out, "v\n");
    }
}

// A lock another writer keeps through the whole wait: the write is refused
// with its own status, which tells a caller that trying again may do.
TEST(IniTool, ALockHeldThroughTheWaitIsATemporaryFailure) {
    TempDir dir;
    const std::string file = (dir / "c.ini").string();
    write_bytes(file, "[s]\r\nk=v\r\n");
    const std::optional<SettingsLock> held = SettingsLock::take(file, 0644, {});
    ASSERT_TRUE(held.has_value());
    const ToolRun set = run_tool(dir, {"set", file, "s", "k", "w"});
    // The message is the same as for a lasting failure, which ends with 1, so the status is what
    // tells them apart.
    EXPECT_EQ(set.status, 75);
    EXPECT_EQ(set.err, "Unable to write to " + file + "\n");
    EXPECT_EQ(read_bytes(file), "[s]\r\nk=v\r\n");
}

}  // namespace
}  // namespace tessaro
