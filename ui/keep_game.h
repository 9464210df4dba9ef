#pragma once

#include "engine/game.h"
#include "engine/player_record.h"
#include "engine/settled_hands.h"
#include "settings/kept_file.h"

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace tessaro {

// What the game keeps of the player between runs: the match in progress
// (Continue) and the player's record (Statistics). The window calls it at the
// end of its handlers; it writes only what changed, and tells the player,
// once until a write succeeds again, when a file cannot be written.
class KeepGame {
  public:
    KeepGame(std::filesystem::path match_file, std::filesystem::path record_file);

    // Whether a match is kept from an earlier run (looked at, not read).
    bool match_kept() const;

    // Reads the kept match for Continue. A file that cannot be taken is set
    // aside and the player is told why; then nothing.
    std::optional<KeptMatch> take_match(QWidget* parent, int lang);

    // The partner of the kept match, when it can be read (for the record of a
    // match left for a new one).
    std::optional<int> kept_partner() const;

    // Listens to the game for the hands that end (Showdown, Fold, MatchEnd).
    GameListener& listener() { return hands_; }
    // A match taken up from a kept one: no event says whose it is.
    void taken_up(const KeptMatch& match) {
        hands_.taken_up(match.state.girl, match.state.cards_my);
    }
    // The partner of the match on the table, and whether its last hand ended it.
    int partner() const { return hands_.partner(); }
    bool match_over() const { return hands_.match_over(); }

    // After a handler of the match on the table: counts a hand that ended,
    // then keeps the match, or removes it once the match is over.
    void after_move(QWidget* parent, Game& game);

    // A new match replaces the one of `girl` before its end.
    void left_unfinished(QWidget* parent, int girl);

    // The record, read at its first use (a damaged file is set aside, told).
    const PlayerRecord& record(QWidget* parent, int lang);
    // Forgets the record; false when the empty record could not be written.
    bool reset_record(QWidget* parent);

    const std::filesystem::path& match_path() const { return match_.path(); }
    const std::filesystem::path& record_path() const { return record_file_.path(); }

  private:
    // The record, read at its first use; a record that cannot be read starts anew.
    PlayerRecord& loaded_record(QWidget* parent, int lang);
    void write_record(QWidget* parent);
    // Shows a failed write unless the last write of the same file failed too.
    void failed(QWidget* parent, const std::exception& error, bool& told);

    SettledHands hands_;
    KeptFile match_;
    KeptFile record_file_;
    std::string match_written_;  // the text last written to match_, "" when unknown
    std::optional<PlayerRecord> record_;
    bool match_failure_told_ = false;
    bool record_failure_told_ = false;
};

}  // namespace tessaro
