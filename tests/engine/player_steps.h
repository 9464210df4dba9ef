#pragma once

#include "engine/game.h"
#include "engine/seeded_random.h"

// A player at the table, for tests that play whole matches: what he does
// next, and doing it through the game's operations as the window's handlers
// do.
namespace tessaro::testing {

enum class Policy { call, random };

// One handler of the window, as a player would use it.
struct Step {
    enum class Kind { start, deal, move, mark, discard, fold } kind = Kind::deal;
    int value = 0;  // the betting step, the marked slot, the partner
};

// What a player with `policy` does next at this table; `choices` is his own
// random stream, kept apart from the game's.
inline Step next_step(const Game& game, SeededRandom& choices, Policy policy, bool hand_running) {
    const TGameState& s = game.state();
    if (!hand_running) {
        return {Step::Kind::deal, 0};
    }
    if (s.change_open) {
        if (policy == Policy::random && choices.below(3) > 0) {
            return {Step::Kind::mark, choices.below(5)};
        }
        return {Step::Kind::discard, 0};
    }
    if (policy == Policy::random) {
        static constexpr int kSteps[5] = {0, 1, 5, 10, 15};
        const int choice = choices.below(7);
        if (choice == 0) {
            return {Step::Kind::fold, 0};
        }
        return {Step::Kind::move, kSteps[(choice - 1) % 5]};
    }
    return {Step::Kind::move, 0};
}

inline void apply(Game& game, const Step& step) {
    switch (step.kind) {
        case Step::Kind::start:
            game.new_game();
            game.start_match(step.value, false);
            break;
        case Step::Kind::deal:
            game.deal();
            break;
        case Step::Kind::move:
            game.hod_my(step.value);
            break;
        case Step::Kind::mark:
            game.card_click(step.value);
            break;
        case Step::Kind::discard:
            game.discard();
            break;
        case Step::Kind::fold:
            game.fold();
            break;
    }
}

// A hand runs from its deal until the fold or the showdown ends it.
inline bool hand_running_after(const Game& game, const Step& step, bool before) {
    if (step.kind == Step::Kind::deal) {
        return true;
    }
    if (step.kind == Step::Kind::fold ||
        (step.kind == Step::Kind::move && game.state().hod_count == 4)) {
        return false;
    }
    return before;
}

}  // namespace tessaro::testing
