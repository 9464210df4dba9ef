#pragma once

#include "engine/kept_match.h"

namespace tessaro::sim {

// What the simulated player does next in a match.
enum class Step {
    start_match,  // New Game and Ok in the partner dialog
    deal,
    move,  // a betting move or Fold
    mark,  // the marking clicks of the draw
    discard,
};

// Where play goes on in a restored match: what the table it shows lets the
// player do next. With the draw open and a card already marked, the marking
// is taken as done.
Step step_after_restore(const KeptMatch& match);

}  // namespace tessaro::sim
