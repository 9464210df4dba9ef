#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tessaro::test {

// Starts the ini command line (the words after "ini") as a process of its
// own, its output thrown away and its errors shown; -1 when it cannot start.
pid_t start_ini_tool(const std::vector<std::string>& words);

// The same, with its output and errors written to the files given.
pid_t start_ini_tool(const std::vector<std::string>& words, const std::string& out,
                     const std::string& err);

// Waits for a process started so: its exit status, or 128 + the signal that ended it.
int wait_for(pid_t pid);

}  // namespace tessaro::test
