#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/cards.h"
#include "resources/text_ids.h"

namespace tessaro {

// The game's own hand measures. Each takes the five codes of one hand; the
// order of the codes never matters. Codes outside 1..52 count as no card.
namespace scoring_detail {

struct CardFacts {
    std::uint8_t value;      // rank value 2..14, 0 for no card
    std::uint8_t block_bit;  // 1 << block, 0 for no card
};

inline constexpr std::array<CardFacts, 53> kFacts = [] {
    std::array<CardFacts, 53> facts{};
    for (int code = 1; code <= kCardCount; ++code) {
        facts[static_cast<std::size_t>(code)] = {static_cast<std::uint8_t>(rank_value(code)),
                                                 static_cast<std::uint8_t>(1u << block_of(code))};
    }
    return facts;
}();

inline const CardFacts& facts(std::int32_t code) {
    return kFacts[static_cast<std::uint32_t>(code) <= 52u ? static_cast<std::size_t>(code) : 0];
}

// One 4-bit counter per rank value: nibble v counts the cards of rank value v.
inline std::uint64_t rank_counts(const Hand& hand) {
    std::uint64_t counts = 0;
    for (const std::int32_t code : hand) {
        counts += std::uint64_t{1} << (4 * facts(code).value);
    }
    return counts;
}

inline constexpr std::uint64_t kNibbleLow = 0x1111111111111110ULL;  // nibble 0 is "no card"

// Bit 4v set where rank value v is held at least twice.
inline std::uint64_t held_twice(std::uint64_t counts) {
    return ((counts >> 1) | (counts >> 2)) & kNibbleLow;
}

inline int pars_from_counts(std::uint64_t counts) {
    const std::uint64_t b0 = counts & kNibbleLow;
    const std::uint64_t b1 = (counts >> 1) & kNibbleLow;
    const std::uint64_t b2 = (counts >> 2) & kNibbleLow;
    std::uint64_t pairs = b1 & ~b0 & ~b2;
    const std::uint64_t three = b0 & b1 & ~b2;
    const std::uint64_t four = b2 & ~b0 & ~b1;
    int result = 0;
    while (pairs != 0) {
        result += 20 + std::countr_zero(pairs) / 4;
        pairs &= pairs - 1;
    }
    if (three != 0) {
        result += 90 + std::countr_zero(three) / 4;
    }
    if (four != 0) {
        result += 600 + std::countr_zero(four) / 4;
    }
    return result;
}

}  // namespace scoring_detail

// Pairs, two pairs, three and four of a kind and the full house.
inline int pars(const Hand& hand) {
    return scoring_detail::pars_from_counts(scoring_detail::rank_counts(hand));
}

// The same score; as it counts, marks the partner's keep mark of every card of
// hers whose rank this hand holds at least twice (por_ai): keep_ai slot k := k.
inline int pars(const Hand& hand, const Hand& cards_ai, Hand& keep_ai) {
    const std::uint64_t counts = scoring_detail::rank_counts(hand);
    const std::uint64_t twice = scoring_detail::held_twice(counts);
    if (twice != 0) {
        for (int k = 0; k < 5; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            if ((twice >> (4 * scoring_detail::facts(cards_ai[slot]).value)) & 1u) {
                keep_ai[slot] = k + 1;
            }
        }
    }
    return scoring_detail::pars_from_counts(counts);
}

// 200 for five ranks in a row, the ace also standing below the deuce (so
// jack-queen-king-ace-deuce and the like count), else 0.
inline int street(const Hand& hand) {
    std::uint32_t ranks = 0;
    for (const std::int32_t code : hand) {
        ranks |= 1u << scoring_detail::facts(code).value;
    }
    // Each accepted pattern has exactly five bits, so a repeated rank never passes.
    const std::uint32_t lowest = ranks & (~ranks + 1);
    if (ranks == lowest * 0x1Fu) {
        return 200;
    }
    constexpr std::uint32_t kAce = 1u << 14;
    constexpr std::uint32_t kAceToFive = kAce | 0x3Cu;                  // A 2 3 4 5
    constexpr std::uint32_t kKingToFour = kAce | (1u << 13) | 0x1Cu;    // K A 2 3 4
    constexpr std::uint32_t kQueenToThree = kAce | (3u << 12) | 0x0Cu;  // Q K A 2 3
    constexpr std::uint32_t kJackToDeuce = kAce | (7u << 11) | 0x04u;   // J Q K A 2
    return ranks == kAceToFive || ranks == kKingToFour || ranks == kQueenToThree ||
                   ranks == kJackToDeuce
               ? 200
               : 0;
}

// 400 when all five cards lie in one block, else 0.
inline int flash(const Hand& hand) {
    unsigned common = 0xFu;
    for (const std::int32_t code : hand) {
        common &= scoring_detail::facts(code).block_bit;
    }
    return common != 0 ? 400 : 0;
}

// The sum of the five rank values, 11..69.
inline int dostoinstvo(const Hand& hand) {
    int sum = 0;
    for (const std::int32_t code : hand) {
        sum += scoring_detail::facts(code).value;
    }
    return sum;
}

inline int hand_score(const Hand& hand) {
    return pars(hand) + street(hand) + flash(hand);
}

// The English string id of the combination name of a hand score, 0 for none.
inline int combination_name(int score) {
    if (score >= 600)
        return text_id::kFourOfAKind;
    if (score >= 400)
        return text_id::kFlush;
    if (score >= 200)
        return text_id::kStraight;
    if (score >= 115 && score <= 137)
        return text_id::kFullHouse;
    if (score >= 92 && score <= 104)
        return text_id::kThreeOfAKind;
    if (score >= 45 && score <= 68)
        return text_id::kTwoPair;
    if (score >= 1 && score <= 34)
        return text_id::kPair;
    return 0;
}

}  // namespace tessaro
