#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/hand_history.h"

namespace tessaro {

// A hand of the history in the language of offset lang, one line each for
// its number, his cards as dealt, his exchange, hers, her cards (or that he
// folded), the bets, the pot, the result in the words of the result box and
// both moneys after it. The partner speaks, as everywhere in the game.
std::vector<std::string> played_hand_lines(const PlayedHand& hand, int lang);

// The same lines as one sentence each, joined for a screen reader: "Hand 3.
// You were dealt: ... . Pot: 93. ..."
std::string played_hand_sentence(const PlayedHand& hand, int lang);

// How a hand ended, in the words of its result box on one line: "You Win!
// Beside you Two Pair", "I have won. Beside me Pair", the tie, the sums that
// decided, or "I have won" after his fold.
std::string result_line(const event::Showdown& shown, int lang);
std::string result_line(const event::Fold& folded, int lang);

// Both moneys after a hand: "Your Money 817. My Money 783".
std::string money_line(std::int32_t mine, std::int32_t hers, int lang);

}  // namespace tessaro
