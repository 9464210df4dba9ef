#pragma once

#include <array>
#include <cstdint>

namespace tessaro {

// A card is a code 1..52: 13 * block + position + 1. Position 0 is the ace,
// 1..12 the deuce to the king; the block is the suit. 0 stands for no card.
using Hand = std::array<std::int32_t, 5>;

inline constexpr int kCardCount = 52;
inline constexpr int kFirstBack = 54;
inline constexpr int kLastBack = 65;

constexpr bool is_card(int code) {
    return code >= 1 && code <= kCardCount;
}
constexpr int block_of(int code) {
    return (code - 1) / 13;
}
constexpr int position_of(int code) {
    return (code - 1) % 13;
}
// Deuce 2 .. king 13, ace 14.
constexpr int rank_value(int code) {
    const int position = position_of(code);
    return position == 0 ? 14 : position + 1;
}
constexpr bool same_rank(int a, int b) {
    const int d = a > b ? a - b : b - a;
    return d == 0 || d == 13 || d == 26 || d == 39;
}

// All 52 codes by rank, deuces first and aces last; equal ranks by block.
inline constexpr std::array<std::int32_t, 52> rank_order = [] {
    std::array<std::int32_t, 52> order{};
    for (int g = 0; g < 13; ++g) {
        for (int b = 0; b < 4; ++b) {
            order[static_cast<std::size_t>(4 * g + b)] = 13 * b + (g + 1) % 13 + 1;
        }
    }
    return order;
}();

}  // namespace tessaro
