#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include "engine/cards.h"
#include "engine/hand_result.h"

namespace tessaro {

// What happened at the table, as the rules settle it. Game tells each event
// once, to every listener, at the moment it happens and before any box the
// window shows about it; a listener never works an event out of labels,
// pictures or state fields. Money is as it stands after the event.
namespace event {

// A match began against partner girl, both sides at their first money.
struct MatchStart {
    std::int32_t girl = 1;
    std::int32_t money_my = 0;
    std::int32_t money_ai = 0;
};

// A hand was dealt: his five cards (hers lie face down).
struct Deal {
    Hand mine{};
    std::int32_t money_my = 0;
    std::int32_t money_ai = 0;
};

// Her bet or answer: she pays his last step and raises by her own.
struct PartnerBet {
    std::int32_t called = 0;  // his last step, which she matched (0 when she opens)
    std::int32_t raised = 0;  // 1, 5, 10 or 15
    std::int32_t pot = 0;
    std::int32_t money_ai = 0;
};

// His betting move: he pays her last step and raises by his own (0: a call).
struct PlayerMove {
    std::int32_t called = 0;  // her last step, which he matched
    std::int32_t raised = 0;  // 0, 1, 5, 10 or 15
    std::int32_t pot = 0;
    std::int32_t money_my = 0;
};

// After his second move: he may mark cards and exchange them.
struct DrawOpened {};

// In the draw, he marked a card for exchange or took the mark back: the
// marks as they are now, over the hand he holds.
struct CardMarked {
    std::int32_t slot = 0;  // 0..4, from the left
    std::array<bool, 5> marks{};
    Hand mine{};
};
// His exchange: the slots he gave up (none when he kept his hand), what he
// held before and what he holds now.
struct PlayerExchange {
    std::array<bool, 5> exchanged{};
    Hand before{};
    Hand after{};
};

// Her exchange: how many cards she took (0: she kept her hand).
struct PartnerExchange {
    std::int32_t count = 0;
};

// The fourth move's showdown: both hands, their scores and the text ids of
// their names, the card-value sums that decide equal scores, and the result.
struct Showdown {
    Hand mine{};
    Hand hers{};
    std::int32_t score_my = 0;
    std::int32_t score_ai = 0;
    std::int32_t name_my = 0;  // text id of his hand's name
    std::int32_t name_ai = 0;  // text id of her hand's name
    std::int32_t sum_my = 0;
    std::int32_t sum_ai = 0;
    bool decided_by_sums = false;  // equal scores, different sums
    HandResult::Outcome outcome = HandResult::Outcome::tied;
    std::int32_t pot = 0;  // won by the winner; on a tie both take back their stakes
    std::int32_t money_my = 0;
    std::int32_t money_ai = 0;
};

// He folded: she takes the pot (twice it, when he had not moved yet).
struct Fold {
    std::int32_t pot = 0;
    std::int32_t money_my = 0;
    std::int32_t money_ai = 0;
};

// Her picture changed with her money (stage 1..5 of partner girl).
struct PictureStage {
    std::int32_t girl = 1;
    std::int32_t stage = 1;
};

// The match ended: won (her money fell below zero) or lost (his did).
struct MatchEnd {
    std::int32_t girl = 1;
    bool won = false;
};

}  // namespace event

using GameEvent = std::variant<event::MatchStart, event::Deal, event::PartnerBet, event::PlayerMove,
                               event::DrawOpened, event::CardMarked, event::PlayerExchange,
                               event::PartnerExchange, event::Showdown, event::Fold,
                               event::PictureStage, event::MatchEnd>;

// Takes the events of a Game (Game::listen). It may throw: the exception
// leaves the operation that told the event, as a failed effect does.
class GameListener {
  public:
    virtual ~GameListener() = default;
    virtual void happened(const GameEvent& event) = 0;
};

}  // namespace tessaro
