#pragma once

#include <array>
#include <string_view>

// The five sounds of the game: the index the rules play each one by, and the
// name of its file (NAME.wav). The sound maker writes the files under these
// names, resources/media.cmake reads the names from kNames below to carry
// the files in the program, and the sound module loads them by index.
namespace tessaro::sound {

inline constexpr int kDeal = 0;      // Deal
inline constexpr int kNewGame = 1;   // a match starts
inline constexpr int kMoney = 2;     // each of the player's betting moves
inline constexpr int kMark = 3;      // a card marked or unmarked in the draw
inline constexpr int kShowdown = 4;  // the end of a showdown
inline constexpr int kCount = 5;

inline constexpr std::array<std::string_view, kCount> kNames{"raskl", "bum", "money_s", "disk",
                                                             "mus"};

}  // namespace tessaro::sound
