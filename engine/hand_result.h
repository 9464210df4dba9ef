#pragma once

#include <cstdint>

#include "engine/cards.h"

namespace tessaro {

// How a hand ended, for the player's record.
struct HandResult {
    enum class Outcome { won, lost, folded, tied };
    Outcome outcome = Outcome::lost;
    std::int32_t girl = 1;    // the partner it was played against
    Hand cards{};             // the player's hand at its end
    std::int32_t score = 0;   // its hand score (Outcome::folded: not shown down, 0)
    std::int32_t sum = 0;     // its card-value sum
    std::int32_t pot = 0;     // the pot of the hand
    bool match_won = false;   // her money fell below zero
    bool match_lost = false;  // his money fell below zero
};

}  // namespace tessaro
