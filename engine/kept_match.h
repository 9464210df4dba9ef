#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_state.h"
#include "engine/hand_history.h"
#include "engine/hand_result.h"
#include "engine/kept_text.h"
#include "engine/shown_table.h"

namespace tessaro {

// Where an interrupted Discard stands (see Game::discard).
struct DiscardProgress {
    bool interrupted = false;
    bool mine_pending = false;  // my marked cards are still to be exchanged
    bool hers_pending = false;  // her draw is still to be made
    bool operator==(const DiscardProgress&) const = default;
};

// A match in progress as it is kept between runs: the game state record
// (without the card back and the language, which are settings), where a
// Discard stands, what the table shows, and the hands played so far.
//
// Beside the game, what the player's record needs to count each hand once
// (keeping.h): which match this is, and the last hand it settled.
struct KeptMatch {
    TGameState state;
    DiscardProgress discard;
    TableShown table;
    std::vector<PlayedHand> history;

    std::int64_t id = 0;  // 0: kept by a version that gave a match no id
    // The number of the last hand settled, and how it ended; 0: none yet.
    std::int32_t settled_number = 0;
    HandResult settled{};

    // Its last hand left one side below zero: the match is over.
    bool over() const { return settled_number > 0 && (settled.match_won || settled.match_lost); }
};

// A kept match that cannot be taken: empty, cut short, of another version,
// or impossible by the rules. what() says which, in plain English.
class KeptMatchError : public KeptFileError {
  public:
    using KeptFileError::KeptFileError;
};

// The kept match as text: "tessaro-match 3", one "name values" line per
// field, the hands played (one line each), then "end". Plain ASCII, '\n'
// line ends. Every version a released game wrote is read: version 1 kept no
// hands, and versions 1 and 2 no id and no settled hand (read as 0 and none).
std::string save_match(const KeptMatch& match);

// Reads text written by save_match. Throws KeptMatchError for anything else:
// a line missing, out of order, repeated or unknown, a number that is not
// one or is out of its range, a card that is not a card or is held twice, a
// partner that does not exist, a state the rules cannot reach.
KeptMatch load_match(std::string_view text);

}  // namespace tessaro
