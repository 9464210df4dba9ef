/*
 * Tracks through on_table_ whether this run has a match, and passes on to KeepGame and Game only
 * the steps that state allows.
 */
#include "ui/match_keeper.h"

#include "engine/game.h"

#include <optional>

namespace tessaro {

void MatchKeeper::start_match(QWidget* parent, Game& game, int girl, bool beaten_before) {
    // Stays empty when the match on the table has already ended, so that a finished match is not
    // counted as left unfinished.
    std::optional<int> left;
    if (on_table_ && !keep_.match_over()) {
        left = keep_.partner();
    } else if (!on_table_) {
        left = keep_.kept_partner();
    }
    on_table_ = true;
    if (left) {
        keep_.left_unfinished(parent, *left);
    }
    game.start_match(girl, beaten_before);
}

bool MatchKeeper::continue_match(QWidget* parent, Game& game, int lang) {
    if (on_table_) {
        return false;
    }
    // on_table_ changes only after this succeeds, so a failed attempt can be repeated.
    std::optional<KeptMatch> kept = keep_.take_match(parent, lang);
    if (!kept) {
        return false;
    }
    on_table_ = true;
    keep_.taken_up(*kept);
    game.restore(*kept);
    return true;
}

void MatchKeeper::after_move(QWidget* parent, Game& game) {
    if (on_table_) {
        keep_.after_move(parent, game);
    }
}

}  // namespace tessaro
