#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace sim_test {

struct SimRun {
    int status = -1;
    std::string out, err;
};

// Runs the built tessaro-sim with args (words for the shell) and input on
// its standard input.
SimRun run(const std::string& args, const std::string& input = {});

std::string slurp(const std::string& path);
std::vector<std::string> lines(const std::string& text);
// The numbers of a line after its first skip_words words.
std::vector<long> numbers(const std::string& line, std::size_t skip_words = 0);
// The "key: value" lines of `play`'s summary; keys in their order when asked.
std::map<std::string, long> summary(const std::string& text,
                                    std::vector<std::string>* keys = nullptr);
// The lines of `play --history` before its summary.
std::vector<std::string> history(const std::string& text);

}  // namespace sim_test
