#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/cards.h"
#include "engine/game_events.h"
#include "engine/hand_result.h"

namespace tessaro {

// One hand of the match, as the player may look back at it.
struct PlayedHand {
    enum class End { playing, showdown, fold };
    // Her raises and his, in the order they come: she opens, he answers, she
    // answers, he moves and the draw opens; then she, he, she, he. A raise
    // of 0 by him is a call; kNoBet where the hand ended before that move.
    static constexpr std::int32_t kNoBet = -1;
    static constexpr std::size_t kBets = 8;

    std::int32_t number = 0;  // 1 for the first hand of the match
    End end = End::playing;
    Hand dealt{};                     // his five cards as dealt
    bool drew = false;                // the draw was made
    std::array<bool, 5> exchanged{};  // the slots he gave up
    Hand got{};                       // his hand after the draw
    std::int32_t partner_drew = 0;    // how many cards she took
    std::array<std::int32_t, kBets> bets = [] {
        std::array<std::int32_t, kBets> none{};
        none.fill(kNoBet);
        return none;
    }();
    std::int32_t pot = 0;
    Hand hers{};  // her hand at the showdown (End::showdown only)
    HandResult::Outcome outcome = HandResult::Outcome::lost;
    std::int32_t name_my = 0;  // text ids of the hands' names at the showdown
    std::int32_t name_ai = 0;
    std::int32_t sum_my = 0;  // the card-value sums, when they decided
    std::int32_t sum_ai = 0;
    bool decided_by_sums = false;
    std::int32_t money_my = 0;  // after the hand (as it stands while it is played)
    std::int32_t money_ai = 0;

    // Whose raise bets[k] is: hers at even k, his at odd.
    static bool mine(std::size_t k) { return k % 2 == 1; }

    bool operator==(const PlayedHand&) const = default;
};

// The hands of the match in progress, oldest first, kept up from the
// game's events; a new match starts it afresh.
class HandHistory : public GameListener {
  public:
    // The most hands kept: the oldest go beyond it (numbers go on counting).
    static constexpr std::size_t kMostHands = 5000;

    const std::vector<PlayedHand>& hands() const { return hands_; }
    // The hands that have ended, newest first.
    std::vector<PlayedHand> ended_newest_first() const;
    // The hands of a kept match, taken up again.
    void restore(std::vector<PlayedHand> hands) { hands_ = std::move(hands); }

    void happened(const GameEvent& event) override;

  private:
    PlayedHand* playing();

    std::vector<PlayedHand> hands_;
};

}  // namespace tessaro
