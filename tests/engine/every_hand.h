#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>

// Cards for the engine's tests: a card by rank and block, and a walk over
// every five-card hand of the deck.
namespace tessaro::testing {

// The card of rank value v (2..14) in block b.
constexpr std::int32_t card(int v, int b) {
    return 13 * b + (v == 14 ? 0 : v - 1) + 1;
}

// Five distinct card codes, in ascending order; printed as they are.
struct Codes {
    std::array<int, 5> code{};

    int operator[](std::size_t i) const { return code[i]; }

    friend std::ostream& operator<<(std::ostream& out, const Codes& c) {
        return out << c[0] << ' ' << c[1] << ' ' << c[2] << ' ' << c[3] << ' ' << c[4];
    }
};

// Calls `check(codes)` for each of the 2,598,960 hands, and stops at the
// first fatal failure, so that a broken rule reports one hand, not millions.
template <typename Check>
void for_every_hand(Check&& check) {
    Codes codes;
    auto& c = codes.code;
    for (c[0] = 1; c[0] <= 52; ++c[0])
        for (c[1] = c[0] + 1; c[1] <= 52; ++c[1])
            for (c[2] = c[1] + 1; c[2] <= 52; ++c[2])
                for (c[3] = c[2] + 1; c[3] <= 52; ++c[3])
                    for (c[4] = c[3] + 1; c[4] <= 52; ++c[4]) {
                        check(static_cast<const Codes&>(codes));
                        if (::testing::Test::HasFatalFailure()) {
                            return;
                        }
                    }
}

}  // namespace tessaro::testing
