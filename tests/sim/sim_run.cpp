/*
 * Runs the simulator through the shell and turns its printed text into values that tests can
 * compare. The run helper passes input and collects both output streams through temporary files,
 * which it removes before returning. The summary and history helpers split the same output at the
 * lines holding a colon and a space: history takes what comes before the first, summary takes
 * those lines themselves.
 */
#include "sim_run.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sim_test {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

SimRun run(const std::string& args, const std::string& input) {
    // One set of files a process: the suite's tests run side by side.
    const std::string dir = ::testing::TempDir() + "sim_" + std::to_string(::getpid()) + "_";
    const std::string in = dir + "in", out = dir + "out", err = dir + "err";
    std::ofstream(in, std::ios::binary) << input;
    const std::string command = std::string("'") + TESSARO_SIM + "' " + args + " <'" + in + "' >'" +
                                out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    SimRun r;
    // Exit codes lie between 0 and 255, so -1 cannot be mistaken for one.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    for (const std::string& file : {in, out, err})
        std::remove(file.c_str());
    return r;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream s(text);
    for (std::string line; std::getline(s, line);)
        all.push_back(line);
    return all;
}

std::vector<long> numbers(const std::string& line, std::size_t skip_words) {
    std::istringstream s(line);
    std::string word;
    for (std::size_t i = 0; i < skip_words; ++i)
        s >> word;
    std::vector<long> all;
    // Reading stops at the first word that is not a number: "my 5 x 7" with one word skipped gives
    // just 5.
    for (long n; s >> n;)
        all.push_back(n);
    return all;
}

std::map<std::string, long> summary(const std::string& text, std::vector<std::string>* keys) {
    std::map<std::string, long> values;
    for (const std::string& line : lines(text)) {
        const auto colon = line.find(": ");
        if (colon == std::string::npos)
            continue;
        if (keys != nullptr)
            keys->push_back(line.substr(0, colon));
        // A value that does not start with a number makes stol throw. A repeated key keeps its
        // last value here but appears twice in keys.
        values[line.substr(0, colon)] = std::stol(line.substr(colon + 2));
    }
    return values;
}

std::vector<std::string> history(const std::string& text) {
    std::vector<std::string> events;
    for (const std::string& line : lines(text)) {
        if (line.find(": ") != std::string::npos)
            break;
        events.push_back(line);
    }
    return events;
}

}  // namespace sim_test
