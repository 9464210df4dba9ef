/*
 * Condenses the game's events into at most one pending hand result, held until it is taken,
 * replaced or dropped. Deals and exchanges keep the player's cards current, a showdown or fold
 * builds the result, and a match end then adds who won.
 */
#include "engine/settled_hands.h"

#include <type_traits>
#include <variant>

namespace tessaro {

void SettledHands::happened(const GameEvent& event) {
    std::visit(
        [this](const auto& e) {
            using Event = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<Event, event::MatchStart>) {
                girl_ = e.girl;
                mine_ = {};
                hand_.reset();
                match_over_ = false;
            } else if constexpr (std::is_same_v<Event, event::Deal>) {
                mine_ = e.mine;
            } else if constexpr (std::is_same_v<Event, event::PlayerExchange>) {
                mine_ = e.after;
            } else if constexpr (std::is_same_v<Event, event::Showdown>) {
                HandResult hand;
                hand.outcome = e.outcome;
                hand.cards = e.mine;
                hand.score = e.score_my;
                hand.sum = e.sum_my;
                hand.pot = e.pot;
                settled(hand);
            } else if constexpr (std::is_same_v<Event, event::Fold>) {
                // Not shown down: no score, no sum.
                HandResult hand;
                hand.outcome = HandResult::Outcome::folded;
                hand.cards = mine_;
                hand.pot = e.pot;
                settled(hand);
            } else if constexpr (std::is_same_v<Event, event::MatchEnd>) {
                match_over_ = true;
                // Empty once the result has been taken, so a take() before this event loses the
                // match outcome for that hand.
                if (hand_) {
                    hand_->match_won = e.won;
                    hand_->match_lost = !e.won;
                }
            }
        },
        event);
}

void SettledHands::settled(HandResult hand) {
    // Neither caller sets the partner, so it is filled in here. A result not yet taken is
    // overwritten.
    hand.girl = girl_;
    hand_ = hand;
    match_over_ = false;
}

void SettledHands::taken_up(int girl, const Hand& mine) {
    girl_ = girl;
    mine_ = mine;
    // A result still pending belongs to the match being left.
    hand_.reset();
    match_over_ = false;
}

}  // namespace tessaro
