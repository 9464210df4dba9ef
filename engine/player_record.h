#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/cards.h"
#include "engine/hand_result.h"
#include "engine/kept_text.h"

namespace tessaro {

// How the player has done against one partner.
struct PartnerRecord {
    std::int32_t matches_won = 0;
    std::int32_t matches_lost = 0;
    std::int32_t matches_unfinished = 0;  // left for a new match
    std::int32_t hands_played = 0;
    std::int32_t hands_won = 0;
    std::int32_t hands_lost = 0;
    std::int32_t hands_folded = 0;
    std::int32_t hands_tied = 0;
    // The best hand he showed down: its score and card-value sum decide;
    // best_score is -1 while there is none.
    std::int32_t best_score = -1;
    std::int32_t best_sum = 0;
    Hand best_cards{};
    std::int32_t biggest_pot = 0;  // the largest pot he won
    std::int32_t longest_run = 0;  // most hands won in a row
    std::int32_t current_run = 0;  // hands won in a row up to the last one

    bool operator==(const PartnerRecord&) const = default;
};

// Which kept match the record has counted, so that no hand of it is counted
// twice whatever moment the program stopped at (keeping.h). Ids are those of
// KeptMatch; 0 is none.
struct CountedMatch {
    std::int64_t id = 0;        // the match whose hands it counts
    std::int32_t hands = 0;     // the number of its last hand counted
    bool ended = false;         // its end (won, lost, or left for a new match) is counted
    std::int64_t previous = 0;  // the match before it, whose end is counted

    bool operator==(const CountedMatch&) const = default;
};

// The player's record against each of the twelve partners.
struct PlayerRecord {
    std::array<PartnerRecord, 12> partners{};
    CountedMatch counted;

    PartnerRecord& of(int girl) { return partners.at(static_cast<std::size_t>(girl - 1)); }
    const PartnerRecord& of(int girl) const {
        return partners.at(static_cast<std::size_t>(girl - 1));
    }

    // Counts a hand that has ended, and the match it may have ended.
    void add(const HandResult& hand);
    // Counts a match against girl that a new match replaced before its end.
    void add_unfinished(int girl) { bump(of(girl).matches_unfinished); }

    bool operator==(const PlayerRecord&) const = default;

  private:
    static void bump(std::int32_t& count);
};

// A record file that cannot be taken; what() says why.
class PlayerRecordError : public KeptFileError {
  public:
    using KeptFileError::KeptFileError;
};

// The record as text ("tessaro-record 2", then one line per partner and one
// of the match counted), and back. A file of version 1 is read with no match
// counted.
std::string save_record(const PlayerRecord& record);
PlayerRecord load_record(std::string_view text);

}  // namespace tessaro
