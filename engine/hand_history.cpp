/*
 * Builds the list of a match's hands, oldest first, out of the events the game tells. A deal
 * appends a record, the events after it fill in that last record, and a showdown or fold closes
 * it. Each of those later events finds its record through playing(), so one that comes when no
 * hand is open changes nothing. Events must come in the order they happened, since a raise is
 * placed by its turn of arrival. A new match empties the list.
 */
#include "engine/hand_history.h"

#include <algorithm>

namespace tessaro {

namespace {

// Joins the lambdas into one callable, so std::visit picks the handler by the event's type. An
// event type with no handler does not compile, which is why ignored events have empty lambdas.
template <class... Ts>
struct overloaded : Ts... {
    using Ts::operator()...;
};

}  // namespace

std::vector<PlayedHand> HandHistory::ended_newest_first() const {
    std::vector<PlayedHand> ended;
    for (auto hand = hands_.rbegin(); hand != hands_.rend(); ++hand) {
        if (hand->end != PlayedHand::End::playing) {
            ended.push_back(*hand);
        }
    }
    return ended;
}

// Only the last record can be open, because a deal removes an open one before it appends. The
// pointer leads into hands_, so use it before the list changes.
PlayedHand* HandHistory::playing() {
    if (hands_.empty() || hands_.back().end != PlayedHand::End::playing) {
        return nullptr;
    }
    return &hands_.back();
}

void HandHistory::happened(const GameEvent& event) {
    // The next free place of a raise by her (mine false) or by him.
    const auto add_bet = [](PlayedHand& hand, bool mine, std::int32_t raised) {
        // Each side fills its own places in order: her raises of 5 and then 10 take her first and
        // second. With no place left the raise is dropped, though the caller still updates pot and
        // money.
        for (std::size_t k = 0; k < PlayedHand::kBets; ++k) {
            if (PlayedHand::mine(k) == mine && hand.bets[k] == PlayedHand::kNoBet) {
                hand.bets[k] = raised;
                return;
            }
        }
    };
    std::visit(overloaded{
                   [this](const event::MatchStart&) { hands_.clear(); },
                   [this](const event::Deal& e) {
                       if (playing() != nullptr) {
                           hands_.pop_back();  // a hand that never ended is not a hand played
                       }
                       PlayedHand hand;
                       // Counts on from the last number, not from the size, which stops growing
                       // once old hands are dropped. If hand 3 was removed above as unended, the
                       // new hand is 3 again.
                       hand.number = hands_.empty() ? 1 : hands_.back().number + 1;
                       hand.dealt = e.mine;
                       // Until an exchange, the hand he holds is the one dealt, so a fold before
                       // the draw still leaves the right cards here.
                       hand.got = e.mine;
                       hand.money_my = e.money_my;
                       hand.money_ai = e.money_ai;
                       if (hands_.size() == kMostHands) {
                           hands_.erase(hands_.begin());
                       }
                       hands_.push_back(hand);
                   },
                   [this, &add_bet](const event::PartnerBet& e) {
                       if (PlayedHand* hand = playing()) {
                           add_bet(*hand, false, e.raised);
                           // Event figures already include this bet, so they replace the old ones
                           // and are not added.
                           hand->pot = e.pot;
                           hand->money_ai = e.money_ai;
                       }
                   },
                   [this, &add_bet](const event::PlayerMove& e) {
                       if (PlayedHand* hand = playing()) {
                           add_bet(*hand, true, e.raised);
                           hand->pot = e.pot;
                           hand->money_my = e.money_my;
                       }
                   },
                   [](const event::DrawOpened&) {},
                   [](const event::CardMarked&) {},
                   [this](const event::PlayerExchange& e) {
                       if (PlayedHand* hand = playing()) {
                           // Set even when he gave up no card: exchanged tells that case apart.
                           hand->drew = true;
                           hand->exchanged = e.exchanged;
                           hand->got = e.after;
                       }
                   },
                   [this](const event::PartnerExchange& e) {
                       if (PlayedHand* hand = playing()) {
                           hand->partner_drew = e.count;
                       }
                   },
                   [this](const event::Showdown& e) {
                       if (PlayedHand* hand = playing()) {
                           hand->end = PlayedHand::End::showdown;
                           hand->got = e.mine;
                           hand->hers = e.hers;
                           hand->outcome = e.outcome;
                           hand->name_my = e.name_my;
                           hand->name_ai = e.name_ai;
                           hand->sum_my = e.sum_my;
                           hand->sum_ai = e.sum_ai;
                           hand->decided_by_sums = e.decided_by_sums;
                           hand->pot = e.pot;
                           hand->money_my = e.money_my;
                           hand->money_ai = e.money_ai;
                       }
                   },
                   [this](const event::Fold& e) {
                       // The event carries no cards of hers, so hers keeps its initial value.
                       if (PlayedHand* hand = playing()) {
                           hand->end = PlayedHand::End::fold;
                           hand->outcome = HandResult::Outcome::folded;
                           hand->pot = e.pot;
                           hand->money_my = e.money_my;
                           hand->money_ai = e.money_ai;
                       }
                   },
                   [](const event::PictureStage&) {},
                   [](const event::MatchEnd&) {},
               },
               event);
}

}  // namespace tessaro
