/*
 * Plays hands through the game's handlers one step at a time and checks the engine against its own
 * reckoning. play() repeats step(), which acts on next_, sets the watcher's phase so that view
 * updates are read rightly, and picks the following step. end_hand() checks the settled money,
 * adds to the tally and chooses between another deal and a new match. handled() then keeps the
 * match file and counts down to the cut.
 */
#include "play_run.h"

#include "engine/scoring.h"

namespace tessaro::sim {

namespace {

// The stream of the player's own choices, apart from the partner's.
constexpr std::uint64_t kPolicyStream = 0x5DEECE66DULL;

}  // namespace

// options is held by reference and must outlive the run. The game is built on watcher_ and
// random_, so both are declared before it; the watcher gets the state only afterwards, through
// watch().
PlayRun::PlayRun(const PlayOptions& options, Output& out)
    : options_(options),
      out_(out),
      watcher_(options.history ? &out : nullptr),
      random_(options.seed),
      choices_(options.seed ^ kPolicyStream),
      play_(watcher_, random_),
      t_(play_.state()) {
    watcher_.watch(play_.state());
    if (!options.save.empty()) {
        keeper_.emplace(options.save);
    }
    if (options.stop_after) {
        calls_left_ = *options.stop_after;
    }
    running_ = calls_left_ > 0;
}

void PlayRun::restore(const KeptMatch& match) {
    watcher_.phase = Phase::restore;
    play_.restore(match);
    watcher_.phase = Phase::idle;
    next_ = step_after_restore(match);
    if (next_ != Step::start_match && next_ != Step::deal) {
        total_ = t_.money_my + t_.money_ai + t_.bank;
        watcher_.expect_total(total_);
        watcher_.check_hand();
        if (!cards_sound(t_)) {
            ++watcher_.violations;
        }
    }
    if (options_.history) {
        out_.word("resume");
        write_hands(out_, t_);
        out_.field(t_.hod_count).field(t_.bank).field(t_.money_my).field(t_.money_ai).end_line();
    }
}

void PlayRun::play() {
    while (running_ && tally_.hands < options_.hands) {
        step();
    }
}

void PlayRun::handled() {
    // The file is written before the count falls, so the call that ends the run is kept too.
    if (keeper_) {
        keeper_->keep(play_);
    }
    running_ = --calls_left_ > 0;
}

void PlayRun::step() {
    static constexpr int kSteps[5] = {0, 1, 5, 10, 15};
    switch (next_) {
        case Step::start_match:
            play_.new_game();
            play_.start_match(1, false);
            next_ = Step::deal;
            handled();
            return;
        case Step::deal:
            // Set before deal(), since a bet the partner makes inside that call is already checked
            // against it.
            total_ = t_.money_my + t_.money_ai;
            watcher_.expect_total(total_);
            watcher_.phase = Phase::deal;
            play_.deal();
            next_ = Step::move;
            handled();
            return;
        case Step::move:
            break;
        case Step::mark:
            // next_ moves on first, so the discard follows even when no card is clicked, as under
            // the other policies. The random policy clicks each slot with 2 chances in 5, and the
            // cut can fall between two clicks.
            next_ = Step::discard;
            if (options_.policy == Policy::random) {
                for (int slot = 0; slot < 5 && running_; ++slot) {
                    if (choices_.below(5) < 2) {
                        play_.card_click(slot);
                        handled();
                    }
                }
            }
            return;
        case Step::discard:
            watcher_.phase = Phase::discard;
            play_.discard();
            next_ = Step::move;
            handled();
            return;
    }

    int choice = 1;  // call
    if (options_.policy == Policy::fold) {
        choice = 0;
    } else if (options_.policy == Policy::random) {
        // 0 folds; 1 to 5 pick from kSteps, so 4 plays a step of 10.
        choice = choices_.below(6);
    }
    if (choice == 0) {
        watcher_.phase = Phase::fold;
        play_.fold();
        end_hand(HandResult::Outcome::folded);
        handled();
        return;
    }
    int my_score = 0, my_sum = 0, ai_score = 0, ai_sum = 0;
    // The last move settles the hand inside hod_my(), so the count and both scores are read before
    // that call.
    const bool last = t_.hod_count == 3;
    if (last) {
        my_score = hand_score(t_.cards_my);
        my_sum = dostoinstvo(t_.cards_my);
        ai_score = hand_score(t_.cards_ai);
        ai_sum = dostoinstvo(t_.cards_ai);
    }
    watcher_.phase = Phase::move;
    play_.hod_my(kSteps[choice - 1]);
    if (last) {
        HandResult::Outcome outcome = HandResult::Outcome::tied;
        // The higher score wins and the sums only break a tie: at 40 each, sums of 30 and 33 make
        // it a loss. The second test needs no check for equal scores, as a higher one has already
        // won here.
        if (my_score > ai_score || (my_score == ai_score && my_sum > ai_sum)) {
            ++tally_.player_wins;
            outcome = HandResult::Outcome::won;
        } else if (my_score < ai_score || my_sum < ai_sum) {
            ++tally_.partner_wins;
            outcome = HandResult::Outcome::lost;
        } else {
            ++tally_.ties;
        }
        if (options_.history) {
            out_.word("showdown").field(my_score).field(my_sum).field(ai_score);
            out_.field(ai_sum).field(t_.bank).field(t_.money_my).field(t_.money_ai).end_line();
        }
        end_hand(outcome);
    } else if (t_.hod_count == 2) {
        // The count is read again after the move: at 2 the draw comes before the next bet.
        next_ = Step::mark;
    }
    handled();
}

void PlayRun::end_hand(HandResult::Outcome outcome) {
    watcher_.phase = Phase::idle;
    if (outcome == HandResult::Outcome::folded) {
        ++tally_.folds;
        if (options_.history) {
            out_.word("fold").field(t_.bank).field(t_.money_my).field(t_.money_ai).end_line();
        }
    }
    // Settled: the pot has gone back to the two sides.
    if (t_.money_my + t_.money_ai != total_ || !watcher_.cards_closed()) {
        ++watcher_.violations;
    }
    // The engine's own account of the hand agrees with the one kept here.
    const std::optional<HandResult> result = play_.take_hand_result();
    // A match ends only when a side falls below zero; a side left with exactly 0 is dealt another
    // hand.
    if (!result || result->outcome != outcome ||
        play_.match_over() != (t_.money_ai < 0 || t_.money_my < 0)) {
        ++watcher_.violations;
    }
    next_ = Step::deal;
    if (t_.money_ai < 0) {
        ++tally_.matches_won;
        next_ = Step::start_match;
        if (options_.history) {
            out_.word("match won").end_line();
        }
    } else if (t_.money_my < 0) {
        ++tally_.matches_lost;
        next_ = Step::start_match;
        if (options_.history) {
            out_.word("match lost").end_line();
        }
    }
    ++tally_.hands;
}

}  // namespace tessaro::sim
