#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "commands.h"
#include "engine/game.h"
#include "engine/hand_result.h"
#include "engine/kept_match.h"
#include "engine/seeded_random.h"
#include "kept_match_file.h"
#include "output.h"
#include "play_step.h"
#include "sim_view.h"

namespace tessaro::sim {

// What a run of `play` counts for its summary.
struct Tally {
    std::int64_t hands = 0;  // hands that ended in this run
    std::int64_t player_wins = 0, partner_wins = 0, ties = 0, folds = 0;
    std::int64_t matches_won = 0, matches_lost = 0;
};

// One run of `play`: the policy's choices made through the game's handlers,
// one Step at a time, each followed by what the match file and the cut ask.
class PlayRun {
  public:
    // Plays as options say, writing the history (when asked) to out.
    PlayRun(const PlayOptions& options, Output& out);

    // Takes up a kept match and plays on from where it stands.
    void restore(const KeptMatch& match);
    // Plays until the hands are done or the run is cut; throws IniWriteError
    // when the match file cannot be kept.
    void play();

    const Tally& tally() const { return tally_; }
    std::int64_t violations() const { return watcher_.violations; }

  private:
    void step();
    void end_hand(HandResult::Outcome outcome);
    // After each handler call: the match file, and the cut.
    void handled();

    const PlayOptions& options_;
    Output& out_;
    SimView watcher_;
    SeededRandom random_;
    SeededRandom choices_;
    Game play_;
    const TGameState& t_;
    std::optional<MatchKeeper> keeper_;
    Step next_ = Step::start_match;
    std::int64_t total_ = 0;  // both sides' money and the pot, as the hand keeps it
    std::int64_t calls_left_ = std::numeric_limits<std::int64_t>::max();
    bool running_ = true;
    Tally tally_;
};

}  // namespace tessaro::sim
