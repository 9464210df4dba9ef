#pragma once

#include <optional>
#include <string>

#include "engine/kept_match.h"

namespace tessaro {

// Why a kept match cannot be played on although every line of it reads
// well, in plain English; nothing when the table is one the rules reach:
// - the hands are dealt from one pack: in the middle of a hand both are
//   dealt, ten different cards;
// - the money adds up: the two stakes of a match, in the hands and in the
//   pot of the hand being played (the console only moves money between the
//   two sides);
// - in the middle of a hand her cards lie face down and Deal is off;
// - some button goes on with the match: Deal, Discard or a betting move.
//   A match that has ended (its last hand left one side below zero, or
//   `ended` says it is over otherwise) is never played on, so its table may
//   be dead.
std::optional<std::string> why_unplayable(const KeptMatch& match, bool ended = false);

}  // namespace tessaro
