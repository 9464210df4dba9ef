// Several copies of the program writing one settings file at once, and
// writers killed in the middle of a write: real processes of the ini tool.
#include "settings/ini_file.h"

#include "ini_tool_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::entries;
using test::read_bytes;
using test::start_ini_tool;
using test::TempDir;
using test::wait_for;
using test::write_bytes;

std::string value_of(int writer, int write) {
    return "w" + std::to_string(writer) + "-" + std::to_string(write);
}

// Four writers run side by side, each writing 300 keys of its own one after
// the other; a write that read the file before another's rename and renamed
// after it would lose the other's key. A writer that found the lock held for
// its whole wait says so (status 75) and has written nothing; on a loaded
// machine that happens, and the write is made again, as a player would.
TEST(IniProcesses, WritersSideBySideKeepEveryKey) {
    constexpr int writers = 4;
    constexpr int writes = 300;
    constexpr int busy_status = 75;
    constexpr int tries = 20;
    TempDir dir;
    const fs::path file = dir / "config.ini";
    write_bytes(file, "[Configuration]\r\nLanguage=English\r\n");

    std::map<pid_t, int> writer_of;
    std::vector<int> done(writers, 0);
    std::vector<int> busy(writers, 0);
    int retried = 0;
    std::vector<std::string> failed;
    // Writes the writer's key `n`, its latest.
    const auto write = [&](int writer, int n) {
        const pid_t pid = start_ini_tool({"set", file.string(), "Writer" + std::to_string(writer),
                                          "Key" + std::to_string(n), value_of(writer, n)});
        if (pid < 0) {
            failed.push_back("could not start " + value_of(writer, n));
            return;
        }
        writer_of[pid] = writer;
    };
    const auto start = [&](int writer) {
        busy[writer] = 0;
        write(writer, done[writer]++);
    };
    const auto again = [&](int writer) { write(writer, done[writer] - 1); };
    for (int writer = 0; writer < writers; ++writer) {
        start(writer);
    }
    while (!writer_of.empty()) {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        ASSERT_GT(pid, 0) << "lost track of the writers";
        const auto it = writer_of.find(pid);
        ASSERT_NE(it, writer_of.end());
        const int writer = it->second;
        writer_of.erase(it);
        if (WIFEXITED(status) && WEXITSTATUS(status) == busy_status && ++busy[writer] < tries) {
            ++retried;
            again(writer);
            continue;
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            failed.push_back(value_of(writer, done[writer] - 1) + ": status " +
                             std::to_string(status));
        }
        if (done[writer] < writes) {
            start(writer);
        }
    }
    EXPECT_EQ(failed, std::vector<std::string>{});
    RecordProperty("writes_made_again_after_a_busy_lock", retried);

    const IniFile ini(file);
    std::vector<std::string> lost;
    for (int writer = 0; writer < writers; ++writer) {
        for (int n = 0; n < writes; ++n) {
            const std::string key = "Key" + std::to_string(n);
            if (ini.read_string("Writer" + std::to_string(writer), key, "") !=
                value_of(writer, n)) {
                lost.push_back(value_of(writer, n));
            }
        }
    }
    EXPECT_EQ(lost, std::vector<std::string>{});
    EXPECT_EQ(ini.read_string("Configuration", "Language", ""), "English");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{".config.ini.lock", "config.ini"}));
}

// Writers killed at random moments of their write, over a file big enough
// (600 KB) for the kill to fall inside the write often: the file holds the
// bytes of one whole write at every moment, and the next normal write leaves
// nothing of the killed ones behind.
TEST(IniProcesses, KilledWritersLeaveWholeFilesAndNoLitter) {
    constexpr int kills = 100;
    TempDir dir;
    const fs::path file = dir / "config.ini";
    std::string head = "[Pad]\r\n";
    for (int n = 0; n < 6000; ++n) {
        head += "Line" + std::to_string(n) + "=" + std::string(90, 'p') + "\r\n";
    }
    head += "[S]\r\n";
    const std::string tail = "[T]\r\nZ=end\r\n";
    const auto with = [&](const std::string& value) { return head + "K=" + value + "\r\n" + tail; };
    write_bytes(file, with("start"));
    ASSERT_GT(head.size(), 600'000u);

    // How long one write takes here; the kills fall within twice that.
    const auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(wait_for(start_ini_tool({"set", file.string(), "S", "K", "timed"})), 0);
    const auto span = std::chrono::steady_clock::now() - before;
    ASSERT_EQ(read_bytes(file), with("timed"));

    std::mt19937 random(20240611);
    std::uniform_int_distribution<long long> moment(0, 2 * span.count());
    int left_litter = 0;
    for (int n = 0; n < kills; ++n) {
        const pid_t pid = start_ini_tool({"set", file.string(), "S", "K", "v" + std::to_string(n)});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::steady_clock::duration(moment(random)));
        ::kill(pid, SIGKILL);
        wait_for(pid);

        // The start, or the whole of one write so far.
        const std::string now = read_bytes(file);
        ASSERT_TRUE(now.starts_with(head) && now.ends_with(tail)) << "torn file after kill " << n;
        const std::string entry = now.substr(head.size(), now.size() - head.size() - tail.size());
        bool known = entry == "K=timed\r\n";
        for (int m = 0; m <= n && !known; ++m) {
            known = entry == "K=v" + std::to_string(m) + "\r\n";
        }
        ASSERT_TRUE(known) << entry;
        if (entries(dir.path()).size() > 2) {
            ++left_litter;
        }
    }
    // How often a kill fell between a temporary's creation and its rename.
    RecordProperty("kills_that_left_a_temporary", left_litter);

    ASSERT_EQ(wait_for(start_ini_tool({"set", file.string(), "S", "K", "final"})), 0);
    EXPECT_EQ(read_bytes(file), with("final"));
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{".config.ini.lock", "config.ini"}));
}

}  // namespace
}  // namespace tessaro
