#pragma once

#include "engine/game.h"
#include "engine/keeping.h"
#include "engine/player_record.h"
#include "engine/settled_hands.h"
#include "settings/kept_file.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tessaro {

// What the game keeps of the player between runs, in files: the match in
// progress (Continue) and the player's record (Statistics), kept by
// MatchKeeping (engine/keeping.h). A hand is kept at the event that settles
// it, before any box; the window calls after_move() at the end of its
// handlers. A file that cannot be taken is set aside and the player told
// why; a file that cannot be written is told once until a write succeeds.
class KeepGame : private KeptStore {
  public:
    KeepGame(std::filesystem::path match_file, std::filesystem::path record_file, QWidget* parent,
             Game& game);

    // At start-up: completes a kept match that ended (see MatchKeeping). True
    // when something is kept for Continue.
    bool look_at_kept() { return keeping_.look_at_kept(); }

    // Continue: the kept match, or nothing (the player was told why).
    std::optional<KeptMatch> take_match() { return keeping_.take(); }

    // Listens to the game for the hands that it settles.
    GameListener& listener() { return hands_; }
    // A match taken up from a kept one: no event says whose it is.
    void taken_up(const KeptMatch& match) {
        hands_.taken_up(match.state.girl, match.state.cards_my);
    }

    // A new match begins; the one on the table (when on_table) or the kept
    // one is counted as left unfinished.
    void begin(bool on_table);

    // After a handler of the match on the table: keeps what it changed.
    void after_move() { keeping_.keep(game_.kept()); }

    const PlayerRecord& record() { return keeping_.record(); }
    bool reset_record() { return keeping_.reset_record(); }

  private:
    std::optional<std::string> read(Kept which) override;
    bool write(Kept which, const std::string& text) override;
    bool remove(Kept which) override;
    void refuse(Kept which, const KeptFileError& error, bool starting_new) override;
    std::int64_t new_id() override;

    // Writes or removes a file; a failure is told once until a change succeeds.
    bool change(Kept which, const std::function<void(KeptFile&)>& how);
    KeptFile& file(Kept which) { return which == Kept::match ? match_ : record_file_; }
    bool& failure_told(Kept which) {
        return which == Kept::match ? match_failure_told_ : record_failure_told_;
    }

    QWidget* parent_;
    Game& game_;
    KeptFile match_;
    KeptFile record_file_;
    MatchKeeping keeping_;
    SettledHands hands_;
    bool match_failure_told_ = false;
    bool record_failure_told_ = false;
};

}  // namespace tessaro
