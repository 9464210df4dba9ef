#pragma once

#include <filesystem>
#include <string>

#include "engine/game.h"
#include "engine/kept_match.h"
#include "settings/kept_file.h"

namespace tessaro::sim {

// The match file of `play --save`: after each of the player's actions it
// holds the match as the game keeps it, written through the game's own
// KeptFile, and it is gone once a match is over.
class MatchKeeper {
  public:
    explicit MatchKeeper(std::filesystem::path file)
        : file_(std::move(file), FileRole::kept_match) {}

    // Throws IniWriteError when the file cannot be written or removed.
    void keep(const Game& game);

  private:
    KeptFile file_;
    // What the file holds since the last write: a move that changes nothing
    // kept is not written again.
    std::string written_;
};

// The match kept in file, for `play --resume`. Throws KeptMatchError for a
// file that cannot be taken, a missing or unreadable one included.
KeptMatch read_kept_match(const std::filesystem::path& file);

}  // namespace tessaro::sim
