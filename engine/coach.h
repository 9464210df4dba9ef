#pragma once

#include <array>
#include <cstdint>

#include "engine/cards.h"

namespace tessaro::coach {

// The coach's arithmetic for the player at the draw: what each marking of his
// cards may bring him, and how often it wins the showdown against the partner
// as she plays. It looks only at what the player can see, his own five cards:
// hers are unknown to it, and it never takes a number from the game's random
// source.
//
// Every function here is pure and safe to call from any thread at once; the
// few tables behind them are built on first use, once, under the language's
// guarantee for function-local statics. Nothing allocates on the heap but
// the exception for bad input.
//
// A marking is a 5-bit mask of the slots to exchange: bit k - 1 stands for
// slot k (1 to 5, left to right), 0 exchanges nothing. Every function that
// takes a hand wants five different codes 1..52 and a marking 0..31, and
// throws std::invalid_argument for anything else.

// The hand names, index 0..7: a hand without a combination, then the names
// the game writes under the cards.
inline constexpr int kNameCount = 8;
using Chances = std::array<double, kNameCount>;

// The name index of a hand score: 0 for a score without a name, 1 "Pair",
// 2 "Two Pair", 3 "Three-tuple", 4 "Full House", 5 "Street", 6 "Flash",
// 7 "Poker!" (four of a kind and the straight flush alike).
int name_index(int score);
// The English string id of each index (0 for index 0), to be loaded with the
// language offset like any other text.
int name_text_id(int index);

// The order of the showdown as one number: the higher key wins, and equal
// keys are a full tie. It is hand score * 70 + card-value sum.
int showdown_key(const Hand& hand);

// The exact chance of each name for his hand after the exchange of the
// marked slots, summing to 1. It takes the exchange as the game draws it
// (explained where it is computed) with her five cards unknown: dealt after
// his, any five of the 47 others alike. Some 7 ms on one core with all five
// marked, well under 1 ms with three or fewer.
Chances exchange_chances(const Hand& hand, unsigned marking);

// The chance that he wins the showdown after exchanging the marked slots:
// her hand dealt as above, his exchange, her draw (she stands on 200 or
// more, else keeps every card whose rank she holds at least twice and draws
// the rest), then the showdown, where a full tie is not a win.
//
// This is an estimate over kWinSamples deals drawn from the coach's own
// generator, seeded by his five cards as a set: the same hand gives the same
// numbers in every run and every program, whatever the order of its cards
// (with the marking's slots moved along), and all 32 markings are judged
// on the same deals, so that they compare fairly. Each number is a share of
// kWinSamples deals: its standard error is sqrt(p (1 - p) / kWinSamples),
// at most 0.0014 (at p = 1/2), so it lies within 0.005 of the exact chance
// but for at most one hand and marking in 3,000. The difference between two
// markings of one hand mostly errs less, as their deals are the same. Some
// 20 ms on one core for one marking, 80 ms for all 32.
inline constexpr int kWinSamples = 1 << 17;
double win_chance(const Hand& hand, unsigned marking);

// The win chance of every marking, index = marking; entry m is exactly what
// win_chance(hand, m) gives.
std::array<double, 32> win_chances(const Hand& hand);

// The marking with the highest win chance. Equal chances (equal counts of
// won deals) go to the marking that exchanges fewer cards, then to the lower
// mask.
struct BestExchange {
    unsigned marking = 0;
    double win = 0.0;
};
BestExchange best_exchange(const Hand& hand);
// The same choice from the table that win_chances gave, without counting the
// deals again.
BestExchange best_exchange(const std::array<double, 32>& wins);

}  // namespace tessaro::coach
