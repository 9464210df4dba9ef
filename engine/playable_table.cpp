#include "engine/playable_table.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/cards.h"

namespace tessaro {

namespace {

constexpr Control kBettingButtons[] = {Control::ToolButton5, Control::ToolButton6,
                                       Control::ToolButton7, Control::ToolButton8,
                                       Control::ToolButton9, Control::ToolButton10};

constexpr CardView kHerCards[] = {CardView::Image6, CardView::Image7, CardView::Image8,
                                  CardView::Image9, CardView::Image10};

bool empty(const Hand& hand) {
    return std::all_of(hand.begin(), hand.end(), [](std::int32_t c) { return c == 0; });
}

// Each hand is empty (no deal yet in this run of the table) or holds five
// different cards; in the middle of a hand the two hold ten. Between hands
// they may hold a card in common: a deal stopped by a card picture that
// could not be shown has dealt his new hand and not yet hers.
std::optional<std::string> why_hands_unplayable(const TGameState& s, bool in_hand) {
    if (in_hand && (empty(s.cards_my) || empty(s.cards_ai))) {
        return "a hand is being played without both hands dealt";
    }
    std::array<int, kCardCount + 1> seen{};
    for (const Hand* hand : {&s.cards_my, &s.cards_ai}) {
        if (empty(*hand)) {
            continue;
        }
        if (!in_hand) {
            seen = {};
        }
        for (const std::int32_t card : *hand) {
            if (!is_card(card)) {
                return "a hand holds no card in one of its places";
            }
            if (seen[static_cast<std::size_t>(card)]++ != 0) {
                return "the card " + std::to_string(card) + " is dealt twice";
            }
        }
    }
    return std::nullopt;
}

// All the money of a match: both stakes. Bets move it into the pot, the
// showdown and a fold pay the pot out, a tie gives back what each had at the
// deal, and the console moves it from one side to the other.
constexpr std::int64_t kMatchMoney = 2 * std::int64_t{kStake};

}  // namespace

std::optional<std::string> why_unplayable(const KeptMatch& match, bool ended) {
    const TGameState& s = match.state;
    const TableShown& t = match.table;
    const auto on = [&t](Control control) { return t.enabled[static_cast<std::size_t>(control)]; };
    const bool betting = std::any_of(std::begin(kBettingButtons), std::end(kBettingButtons), on);
    // From the deal until the fold or the showdown: a move is to be made, or
    // the draw is to be finished.
    const bool in_hand =
        betting || on(Control::ToolButton3) || s.change_open || match.discard.interrupted;

    if (std::optional<std::string> why = why_hands_unplayable(s, in_hand)) {
        return why;
    }
    if (t.combinations_shown && (empty(s.cards_my) || empty(s.cards_ai))) {
        return "the names of two hands are shown without both hands dealt";
    }

    const std::int64_t in_hands = std::int64_t{s.money_my} + s.money_ai;
    if (in_hand) {
        if (in_hands + s.bank != kMatchMoney) {
            return "the money in the hands and the pot does not add up to both stakes";
        }
        // A tie gives back what each had at the deal.
        if (std::int64_t{s.money_my_saved} + s.money_ai_saved != kMatchMoney) {
            return "the money at the deal does not add up to both stakes";
        }
        if (on(Control::ToolButton1)) {
            return "Deal is open in the middle of a hand";
        }
        for (const CardView view : kHerCards) {
            if (is_card(t.cards[static_cast<std::size_t>(view)])) {
                return "her cards lie face up in the middle of a hand";
            }
        }
    } else if (in_hands != kMatchMoney) {
        return "the money does not add up to both stakes";
    }
    // The hand that left one side below zero ended the match.
    const bool decided = !in_hand && (s.money_my < 0 || s.money_ai < 0);
    if (!betting && !on(Control::ToolButton3) && !on(Control::ToolButton1) && !ended && !decided) {
        return "no button goes on with the match";
    }
    return std::nullopt;
}

}  // namespace tessaro
