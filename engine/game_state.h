#pragma once

#include <array>
#include <cstdint>

namespace tessaro {

// Each side's money when a match starts.
inline constexpr std::int32_t kStake = 800;
// The most money either side may hold, either way: a kept match beyond it is
// refused, and the money console stops short of it.
inline constexpr std::int32_t kMostMoney = 1'000'000;

// The one record of match and hand state. Slots are counted from 0 here;
// slot k of the rules (1 to 5) is index k - 1.
struct TGameState {
    std::array<std::int32_t, 5> cards_my{};  // the player's hand, card codes 1..52 (0: none)
    std::array<std::int32_t, 5> cards_ai{};  // the partner's hand
    std::array<bool, 5> marks_my{};          // true: the player's card is to be exchanged
    std::array<std::int32_t, 5>
        keep_ai{};            // slot k holds k (1-based) when she keeps card k, else 0
    std::int32_t bank = 0;    // the pot of the current hand
    std::int32_t bet_my = 0;  // the player's last step: 0, 1, 5, 10 or 15
    std::int32_t bet_ai = 0;  // the partner's last step: 1, 5, 10 or 15
    std::int32_t money_my = kStake;
    std::int32_t money_ai = kStake;
    std::int32_t hod_count = 0;  // the player's betting moves in this hand, 0..4
    bool change_open = false;    // the draw is open: clicks mark the player's cards
    std::int32_t girl = 1;       // the chosen partner, 1..12
    std::int32_t money_ai_saved = 0;
    std::int32_t money_my_saved = 0;
    std::int32_t backshirt = 54;  // current card-back number, 54..65
    std::int32_t view_step = 0;   // step of the next-picture cycle, 0..5
    std::int32_t lang = 0;        // language offset: 0 English, 1000 Russian
};

}  // namespace tessaro
