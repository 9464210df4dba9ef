/*
 * Starts the ini tool as a child process with posix_spawn and turns the way it ended into one
 * number. Both forms of start_ini_tool go through spawn, which gives back the child's pid. The
 * caller has to reap that pid, with wait_for or a waitpid of its own, or the ended child stays a
 * zombie.
 */
#include "ini_tool_process.h"

#include <cerrno>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaro::test {

namespace {

// out or err empty: that stream is thrown away or shown, as for a test's own.
pid_t spawn(const std::vector<std::string>& words, const std::string& out, const std::string& err) {
    std::vector<std::string> args = {INI_TOOL};
    args.insert(args.end(), words.begin(), words.end());
    // These pointers lead into the strings of args, so args must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.empty() ? "/dev/null" : out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!err.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, INI_TOOL, &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

pid_t start_ini_tool(const std::vector<std::string>& words) {
    return spawn(words, {}, {});
}

pid_t start_ini_tool(const std::vector<std::string>& words, const std::string& out,
                     const std::string& err) {
    return spawn(words, out, err);
}

int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    // A child ended by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace tessaro::test
