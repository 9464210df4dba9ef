#pragma once

#include <cstdint>
#include <optional>

namespace tessaro::sim {

enum class Policy { call, random, fold };

struct PlayOptions {
    std::int64_t hands = 0;
    std::uint64_t seed = 0;
    Policy policy = Policy::call;
    bool history = false;
};

// Each returns the program's exit status.
int score_command();
int deal_command(std::int64_t deals, std::uint64_t seed);
int play_command(const PlayOptions& options);

}  // namespace tessaro::sim
