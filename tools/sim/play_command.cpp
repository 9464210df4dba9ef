/*
 * Holds the checks and history lines of SimView and two commands that run the engine without a
 * screen. The engine's calls to the view reach the hooks here while an operation is still under
 * way; each hook checks the shared game state, adds to the violation count and, when a history is
 * wanted, writes one line. play_command lets PlayRun drive this and prints its tally, while
 * deal_command only deals and prints the cards.
 */
#include <cstdio>
#include <ctime>

#include "commands.h"
#include "engine/game.h"
#include "engine/seeded_random.h"
#include "output.h"
#include "play_run.h"
#include "settings/ini_file.h"
#include "sim_view.h"

namespace tessaro::sim {

namespace {

// Processor time of this thread, so the figure is one core's speed however
// busy the machine is.
double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

void SimView::check_hand() {
    if (state_ == nullptr)
        return;
    const TGameState& s = *state_;
    // No move may create or lose money: both purses and the pot must add up to the total given to
    // expect_total(). With a total of 200, purses of 95 and 90 need a pot of 15.
    if (s.money_my + s.money_ai + s.bank != total_)
        ++violations;
    if (s.hod_count < 0 || s.hod_count > 4)
        ++violations;
    for (std::size_t k = 0; k < 5; ++k) {
        // A slot holds either 0 or its own number counted from 1, so keep_ai[2] may be 0 or 3.
        if (s.keep_ai[k] != 0 && s.keep_ai[k] != static_cast<std::int32_t>(k + 1))
            ++violations;
    }
}

void SimView::dealt() {
    if (state_ == nullptr)
        return;
    if (!cards_sound(*state_))
        ++violations;
    if (history_ != nullptr) {
        history_->word("deal");
        write_hands(*history_, *state_);
        history_->field(state_->money_my).field(state_->money_ai).end_line();
    }
}

void SimView::partner_bet() {
    if (state_ == nullptr)
        return;
    check_hand();
    if (history_ != nullptr) {
        history_->word("ai").field(state_->bet_ai).field(state_->bank);
        history_->field(state_->money_my).field(state_->money_ai).end_line();
    }
}

void SimView::player_bet() {
    if (state_ == nullptr)
        return;
    check_hand();
    if (history_ != nullptr) {
        history_->word("my").field(state_->bet_my).field(state_->bank);
        history_->field(state_->money_my).field(state_->money_ai).end_line();
    }
}

void SimView::exchanged() {
    if (state_ == nullptr)
        return;
    if (!cards_sound(*state_))
        ++violations;
    check_hand();
    if (history_ != nullptr) {
        // The marks form one word, slot by slot: with the second and fifth cards marked the line
        // opens with "discard 01001", and the ten cards follow.
        history_->word("discard ");
        for (const bool mark : state_->marks_my)
            history_->word(mark ? "1" : "0");
        write_hands(*history_, *state_);
        history_->end_line();
    }
}

int deal_command(std::int64_t deals, std::uint64_t seed) {
    Output out(stdout);
    // No watch() call follows, so the view has no state and its hooks return at once.
    SimView view(nullptr);
    SeededRandom random(seed);
    Game game(view, random);
    const TGameState& s = game.state();
    for (std::int64_t i = 0; i < deals; ++i) {
        game.rasklad_my();
        game.rasklad_ai();
        out.number(s.cards_my[0]);
        for (std::size_t k = 1; k < 5; ++k)
            out.field(s.cards_my[k]);
        for (const std::int32_t c : s.cards_ai)
            out.field(c);
        out.end_line();
    }
    out.flush();
    return out.failed() ? 1 : 0;
}

int play_command(const PlayOptions& options) {
    Output out(stdout);
    PlayRun run(options, out);
    if (!options.resume.empty()) {
        try {
            run.restore(read_kept_match(options.resume));
        } catch (const KeptMatchError& error) {
            std::fprintf(stderr, "tessaro-sim play: cannot resume from %s: %s\n",
                         options.resume.c_str(), error.what());
            return 1;
        }
    }
    const double started = cpu_seconds();
    try {
        run.play();
    } catch (const IniWriteError& error) {
        // The history so far goes out before the message, and no summary follows.
        out.flush();
        std::fprintf(stderr, "tessaro-sim play: %s\n", error.what());
        return 1;
    }
    const double seconds = cpu_seconds() - started;
    const Tally& tally = run.tally();
    // Cut to whole hands: 1000 hands in 0.3 s give 3333. A time of zero gives 0 instead of a
    // division by zero.
    const auto per_second =
        static_cast<std::int64_t>(seconds > 0 ? static_cast<double>(tally.hands) / seconds : 0);
    out.word("hands: ").number(tally.hands).end_line();
    out.word("player_wins: ").number(tally.player_wins).end_line();
    out.word("partner_wins: ").number(tally.partner_wins).end_line();
    out.word("ties: ").number(tally.ties).end_line();
    out.word("folds: ").number(tally.folds).end_line();
    out.word("matches_won: ").number(tally.matches_won).end_line();
    out.word("matches_lost: ").number(tally.matches_lost).end_line();
    out.word("hands_per_second: ").number(per_second).end_line();
    out.word("invariant_violations: ").number(run.violations()).end_line();
    // ferror() can report a failed write only once the buffer has gone out, so the flush comes
    // first. Violations do not change the exit status.
    out.flush();
    return out.failed() ? 1 : 0;
}

}  // namespace tessaro::sim
