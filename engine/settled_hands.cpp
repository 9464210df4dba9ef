/*
 * Turns game events into a HandResult for each showdown or fold. Match start, deal and exchange
 * events refresh the remembered partner and cards; showdown and fold build the result and hand it
 * to settled(), which stores it for take() and then calls the callback. A fold takes its cards
 * from that memory, so events must arrive in order of play.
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
                // Drops a result not yet taken, so take() cannot return a hand from the previous
                // match.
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
                // The match ends when a side's money is below zero after it.
                hand.match_won = e.money_ai < 0;
                // Money of 0 leaves this false; -1 makes it true.
                hand.match_lost = e.money_my < 0;
                settled(hand);
            } else if constexpr (std::is_same_v<Event, event::Fold>) {
                // Not shown down: no score, no sum; only his money can end it.
                HandResult hand;
                hand.outcome = HandResult::Outcome::folded;
                hand.cards = mine_;
                hand.pot = e.pot;
                hand.match_lost = e.money_my < 0;
                settled(hand);
            } else if constexpr (std::is_same_v<Event, event::MatchEnd>) {
                match_over_ = true;
            }
        },
        event);
}

void SettledHands::settled(HandResult hand) {
    hand.girl = girl_;
    hand_ = hand;
    match_over_ = hand.match_won || hand.match_lost;
    // Called last, so take() and match_over() used inside the callback already reflect this hand.
    if (on_settled_) {
        on_settled_(hand);
    }
}

void SettledHands::taken_up(int girl, const Hand& mine) {
    girl_ = girl;
    mine_ = mine;
    hand_.reset();
    match_over_ = false;
}

}  // namespace tessaro
