#include <cstdio>
#include <ctime>

#include "commands.h"
#include "engine/game.h"
#include "engine/scoring.h"
#include "engine/seeded_random.h"
#include "output.h"
#include "sim_view.h"

namespace tessaro::sim {

namespace {

// Ten different cards, all in 1..52.
bool cards_sound(const TGameState& s) {
    std::uint64_t seen = 0;
    bool sound = true;
    for (const Hand* hand : {&s.cards_my, &s.cards_ai}) {
        for (const std::int32_t c : *hand) {
            const std::uint64_t bit = std::uint64_t{1} << (c & 63);
            sound = sound && is_card(c) && (seen & bit) == 0;
            seen |= bit;
        }
    }
    return sound;
}

void write_hands(Output& out, const TGameState& s) {
    for (const std::int32_t c : s.cards_my)
        out.field(c);
    for (const std::int32_t c : s.cards_ai)
        out.field(c);
}

// Processor time of this thread, so the figure is one core's speed however
// busy the machine is.
double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The stream of the player's own choices, apart from the partner's.
constexpr std::uint64_t kPolicyStream = 0x5DEECE66DULL;

}  // namespace

void SimView::check_hand() {
    if (state_ == nullptr)
        return;
    const TGameState& s = *state_;
    if (s.money_my + s.money_ai + s.bank != total_)
        ++violations;
    if (s.hod_count < 0 || s.hod_count > 4)
        ++violations;
    for (std::size_t k = 0; k < 5; ++k) {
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
        history_->word("discard ");
        for (const bool mark : state_->marks_my)
            history_->word(mark ? "1" : "0");
        write_hands(*history_, *state_);
        history_->end_line();
    }
}

int deal_command(std::int64_t deals, std::uint64_t seed) {
    Output out(stdout);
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
    SimView watcher(options.history ? &out : nullptr);
    SeededRandom random(options.seed);
    SeededRandom choices(options.seed ^ kPolicyStream);
    Game play(watcher, random);
    watcher.watch(play.state());

    std::int64_t player_wins = 0, partner_wins = 0, ties = 0, folds = 0;
    std::int64_t matches_won = 0, matches_lost = 0;
    bool match_over = true;
    static constexpr int kSteps[5] = {0, 1, 5, 10, 15};

    const double started = cpu_seconds();
    const TGameState& t = play.state();
    for (std::int64_t hand = 0; hand < options.hands; ++hand) {
        if (match_over) {
            play.new_game();
            play.start_match(1, false);
            match_over = false;
        }
        const std::int64_t total = t.money_my + t.money_ai;
        watcher.expect_total(total);
        watcher.phase = Phase::deal;
        play.deal();
        bool folded = false;
        while (t.hod_count < 4) {
            int choice = 1;  // call
            if (options.policy == Policy::fold) {
                choice = 0;
            } else if (options.policy == Policy::random) {
                choice = choices.below(6);
            }
            if (choice == 0) {
                watcher.phase = Phase::fold;
                play.fold();
                folded = true;
                break;
            }
            int my_score = 0, my_sum = 0, ai_score = 0, ai_sum = 0;
            const bool last = t.hod_count == 3;
            if (last) {
                my_score = hand_score(t.cards_my);
                my_sum = dostoinstvo(t.cards_my);
                ai_score = hand_score(t.cards_ai);
                ai_sum = dostoinstvo(t.cards_ai);
            }
            watcher.phase = Phase::move;
            play.hod_my(kSteps[choice - 1]);
            if (last) {
                if (my_score > ai_score || (my_score == ai_score && my_sum > ai_sum)) {
                    ++player_wins;
                } else if (my_score < ai_score || my_sum < ai_sum) {
                    ++partner_wins;
                } else {
                    ++ties;
                }
                if (options.history) {
                    out.word("showdown").field(my_score).field(my_sum).field(ai_score);
                    out.field(ai_sum).field(t.bank).field(t.money_my).field(t.money_ai).end_line();
                }
            } else if (t.hod_count == 2) {
                if (options.policy == Policy::random) {
                    for (int slot = 0; slot < 5; ++slot) {
                        if (choices.below(5) < 2)
                            play.card_click(slot);
                    }
                }
                watcher.phase = Phase::discard;
                play.discard();
            }
        }
        watcher.phase = Phase::idle;
        if (folded) {
            ++folds;
            if (options.history) {
                out.word("fold").field(t.bank).field(t.money_my).field(t.money_ai).end_line();
            }
        }
        // Settled: the pot has gone back to the two sides.
        if (t.money_my + t.money_ai != total || !watcher.cards_closed())
            ++watcher.violations;
        if (t.money_ai < 0) {
            ++matches_won;
            match_over = true;
            if (options.history)
                out.word("match won").end_line();
        } else if (t.money_my < 0) {
            ++matches_lost;
            match_over = true;
            if (options.history)
                out.word("match lost").end_line();
        }
    }
    const double seconds = cpu_seconds() - started;
    const auto per_second =
        static_cast<std::int64_t>(seconds > 0 ? static_cast<double>(options.hands) / seconds : 0);
    out.word("hands: ").number(options.hands).end_line();
    out.word("player_wins: ").number(player_wins).end_line();
    out.word("partner_wins: ").number(partner_wins).end_line();
    out.word("ties: ").number(ties).end_line();
    out.word("folds: ").number(folds).end_line();
    out.word("matches_won: ").number(matches_won).end_line();
    out.word("matches_lost: ").number(matches_lost).end_line();
    out.word("hands_per_second: ").number(per_second).end_line();
    out.word("invariant_violations: ").number(watcher.violations).end_line();
    out.flush();
    return out.failed() ? 1 : 0;
}

}  // namespace tessaro::sim
