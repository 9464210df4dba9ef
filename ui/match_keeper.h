#pragma once

#include "ui/keep_game.h"

#include <filesystem>

class QWidget;

namespace tessaro {

class Game;

// The match on the table as the main window keeps it between runs: whether
// one was started or continued in this run, and the keeping (keep_game.h).
class MatchKeeper {
  public:
    MatchKeeper(std::filesystem::path match_file, std::filesystem::path record_file,
                QWidget* parent, Game& game)
        : keep_(std::move(match_file), std::move(record_file), parent, game), game_(game) {}

    // Listens to the game for the hands it settles (keep_game.h).
    GameListener& listener() { return keep_.listener(); }

    // A match was started or continued in this run.
    bool on_table() const { return on_table_; }
    // At start-up: whether a match is kept for Continue (one that had ended
    // is completed and removed first).
    bool look_at_kept() { return keep_.look_at_kept(); }

    // OK in the partner dialog: the match it replaces, on the table before
    // its end or kept from an earlier run, is counted as left unfinished;
    // then the match against girl starts.
    void start_match(int girl, bool beaten_before);
    // Continue: takes up the kept match. False when a match is on the table
    // already or none could be taken (the player was told why).
    bool continue_match();
    // The end of a handler of the match on the table: keeps what it changed.
    void after_move() {
        if (on_table_) {
            keep_.after_move();
        }
    }

    const PlayerRecord& record() { return keep_.record(); }
    bool reset_record() { return keep_.reset_record(); }

  private:
    KeepGame keep_;
    Game& game_;
    bool on_table_ = false;
};

}  // namespace tessaro
