#pragma once

#include "engine/cards.h"

#include <string_view>

namespace tessaro::sim {

// One line of `tessaro-sim score` input: five different card codes 1..52
// separated by blanks (space, tab, a carriage return), and nothing else.
// Fills hand and returns true, or returns false for any other line.
bool parse_hand(std::string_view line, Hand& hand);

}  // namespace tessaro::sim
