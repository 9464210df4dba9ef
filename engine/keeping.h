#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/hand_result.h"
#include "engine/kept_match.h"
#include "engine/kept_text.h"
#include "engine/player_record.h"

namespace tessaro {

// Where the kept match and the player's record are read and written: the
// files on disk for the game, memory for tests.
class KeptStore {
  public:
    enum class Kept { match, record };

    virtual ~KeptStore() = default;

    // The text kept, or nothing when there is none. Throws KeptFileError
    // (unreadable) when there is something that cannot be read.
    virtual std::optional<std::string> read(Kept which) = 0;
    // Replaces the text, or removes it; false when that could not be done
    // (the store has told the player).
    virtual bool write(Kept which, const std::string& text) = 0;
    virtual bool remove(Kept which) = 0;
    // A kept text that cannot be taken: the store puts it aside and tells
    // the player why; starting_new when a new match is about to replace it.
    virtual void refuse(Kept which, const KeptFileError& error, bool starting_new) = 0;
    // An id for a new match, unlike any other: 1 to 999999999999.
    virtual std::int64_t new_id() = 0;
};

// The match in progress and the player's record, kept so that the program
// stopped at any moment (killed, crashed, the machine shut down) neither
// takes back a settled hand nor counts one twice, and nothing kept is lost:
// - a hand is kept settled at the event that settles it, before any box: the
//   match first, with the hand's number and result, then the record, which
//   remembers the last hand of which match it counted (CountedMatch);
// - what the record missed because the program stopped between the two
//   writes is counted the next time the kept match is looked at;
// - a match that ended is removed once the record has counted its end; one
//   that a new match replaces is counted as left before the new one is kept,
//   and a kept match the record counts as ended is removed, never continued;
// - a kept file that cannot be read is set aside, never written over.
class MatchKeeping {
  public:
    explicit MatchKeeping(KeptStore& store) : store_(store) {}

    // At start-up: completes a kept match whose end the record has counted
    // (or missed), counting what it missed. True when something is kept
    // that Continue can take up, or tell about (a damaged file).
    bool look_at_kept();

    // Continue: the kept match, with what the record missed counted; nothing
    // when none is kept or it cannot be taken (set aside, told).
    std::optional<KeptMatch> take();

    // A new match is about to begin. The match it replaces, `on_table` when
    // one is on the table and not over, else the kept one, is counted as
    // left unfinished; a damaged kept file is set aside.
    void begin(const std::optional<KeptMatch>& on_table);

    // A hand was settled: `match` as the game keeps it at that event, `hand`
    // how it ended. Keeps the match and counts the hand; a match it ended is
    // removed.
    void settled(KeptMatch match, const HandResult& hand);

    // After a move of the match on the table: keeps it as it stands (a text
    // already kept is not written again).
    void keep(KeptMatch match);

    // The record, read at its first use; one that cannot be read is set
    // aside and a new one begins.
    const PlayerRecord& record();
    // Forgets every count (not which match was counted); false when the empty
    // record could not be written.
    bool reset_record();

  private:
    PlayerRecord& loaded_record();
    bool write_record();
    bool write_match(const KeptMatch& match);
    // Counts what the record missed of `kept`; false when the match has
    // ended (then it is removed).
    bool complete(const KeptMatch& kept);
    // The match on the table from now on.
    void follow(const KeptMatch& match);

    KeptStore& store_;
    std::optional<PlayerRecord> record_;
    std::int64_t id_ = 0;              // of the match on the table, 0 before one
    std::int32_t settled_number_ = 0;  // the last hand settled, as kept
    HandResult settled_{};
    std::int32_t numbered_ = 0;  // the number of the last hand that ended
    bool over_ = false;
    std::string match_written_;  // the text last kept, "" when unknown
};

}  // namespace tessaro
