#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessaro::sim {

enum class Policy { call, random, fold };

struct PlayOptions {
    std::int64_t hands = 0;
    std::uint64_t seed = 0;
    Policy policy = Policy::call;
    bool history = false;
    std::string save;    // the match file written after every action, when not empty
    std::string resume;  // the match file played on from, when not empty
    std::optional<std::int64_t> stop_after;  // actions before the run is cut
};

// Each returns the program's exit status.
int score_command();
// The coach's chances for each line of cards and slots; with_win adds the
// win chance.
int odds_command(bool with_win);
int deal_command(std::int64_t deals, std::uint64_t seed);
int play_command(const PlayOptions& options);

}  // namespace tessaro::sim
