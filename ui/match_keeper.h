#pragma once

#include "ui/keep_game.h"

#include <filesystem>
#include <utility>

class QWidget;

namespace tessaro {

class Game;

// The match on the table as the main window keeps it between runs: whether
// one was started or continued in this run, which match a new one leaves
// unfinished, and the keeping after each move (keep_game.h).
class MatchKeeper {
  public:
    MatchKeeper(std::filesystem::path match_file, std::filesystem::path record_file)
        : keep_(std::move(match_file), std::move(record_file)) {}

    // Listens to the game for the hands that end, for the record (keep_game.h).
    GameListener& listener() { return keep_.listener(); }

    // A match was started or continued in this run.
    bool on_table() const { return on_table_; }
    // A match is kept from an earlier run (looked at, not read).
    bool match_kept() const { return keep_.match_kept(); }

    // OK in the partner dialog: the match it replaces, on the table before
    // its end or kept from an earlier run, is counted as left unfinished;
    // then the match against girl starts.
    void start_match(QWidget* parent, Game& game, int girl, bool beaten_before);
    // Continue: takes up the kept match. False when a match is on the table
    // already or none could be taken (the player was told why).
    bool continue_match(QWidget* parent, Game& game, int lang);
    // The end of a handler of the match on the table: keeps what it changed.
    void after_move(QWidget* parent, Game& game);

    const PlayerRecord& record(QWidget* parent, int lang) { return keep_.record(parent, lang); }
    bool reset_record(QWidget* parent) { return keep_.reset_record(parent); }

  private:
    KeepGame keep_;
    bool on_table_ = false;
};

}  // namespace tessaro
