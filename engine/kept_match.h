#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_state.h"
#include "engine/hand_history.h"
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
struct KeptMatch {
    TGameState state;
    DiscardProgress discard;
    TableShown table;
    std::vector<PlayedHand> history;
};

// A kept match that cannot be taken: empty, cut short, of another version,
// or impossible by the rules. what() says which, in plain English.
class KeptMatchError : public KeptFileError {
  public:
    using KeptFileError::KeptFileError;
};

// The kept match as text: "tessaro-match 2", one "name values" line per
// field, the hands played (three lines each), then "end". Plain ASCII, '\n'
// line ends. A file of version 1, which kept no hands, is read with none.
std::string save_match(const KeptMatch& match);

// Reads text written by save_match. Throws KeptMatchError for anything else:
// a line missing, out of order, repeated or unknown, a number that is not
// one or is out of its range, a card that is not a card or is held twice, a
// partner that does not exist, a state the rules cannot reach.
KeptMatch load_match(std::string_view text);

}  // namespace tessaro
