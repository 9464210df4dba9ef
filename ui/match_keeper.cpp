/*
 * Hands a new or kept match to the keeper first, then to the game.
 */
#include "ui/match_keeper.h"

#include "engine/game.h"

#include <optional>

namespace tessaro {

void MatchKeeper::start_match(int girl, bool beaten_before) {
    // Needs the flag as the replaced match left it, so on_table_ is set afterwards.
    keep_.begin(on_table_);
    on_table_ = true;
    game_.start_match(girl, beaten_before);
}

bool MatchKeeper::continue_match() {
    if (on_table_) {
        return false;
    }
    std::optional<KeptMatch> kept = keep_.take_match();
    if (!kept) {
        return false;
    }
    on_table_ = true;
    keep_.taken_up(*kept);
    game_.restore(*kept);
    return true;
}

}  // namespace tessaro
