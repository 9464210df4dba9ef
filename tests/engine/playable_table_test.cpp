/*
 * Checks which kept matches the reader takes back and which it refuses as unplayable. A Game with
 * seeded randomness and a recording view produces the matches, which are saved to text and loaded
 * again. Reached tables are changed on purpose to see which changes are refused, and long random
 * play checks that the game's own tables are taken. The question of an ended match is put to
 * why_unplayable directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/kept_match.h"
#include "engine/playable_table.h"
#include "engine/seeded_random.h"
#include "recording_view.h"

namespace tessaro {
namespace {

using testing::RecordingView;

// Gives a control's index in table.enabled.
std::size_t at(Control control) {
    return static_cast<std::size_t>(control);
}
// Gives a card view's index in table.cards, which holds card numbers as the state does.
std::size_t at(CardView view) {
    return static_cast<std::size_t>(view);
}

// The kept match read back as the reader takes it: nothing when taken, else why not.
std::optional<std::string> refusal(const KeptMatch& match) {
    try {
        load_match(save_match(match));
        return std::nullopt;
    } catch (const KeptMatchError& error) {
        // The refusal must be about an impossible match, not about text that could not be read.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(error.problem(), KeptFileProblem::impossible) << error.what();
        return std::string(error.what());
    }
}

// Tables the game reaches: in the first betting round, in the draw, and
// after a fold.
struct Reached {
    // Copies taken in turn from one hand, so later moves in the game leave the earlier ones as
    // they were.
    KeptMatch betting;
    KeptMatch draw;
    KeptMatch folded;
};

// The calls must keep this order: the first bet stays in the betting round, the second opens the
// draw, and after the discard the fold ends the hand. The fixed seed gives the same hand on each
// run.
Reached reached() {
    RecordingView view;
    SeededRandom random(7);
    Game game(view, random);
    game.new_game();
    game.start_match(5, false);
    game.deal();
    game.hod_my(1);
    Reached r;
    r.betting = game.kept();
    game.hod_my(0);
    r.draw = game.kept();
    game.discard();
    game.fold();
    r.folded = game.kept();
    return r;
}

TEST(PlayableTable, TablesTheGameCannotPlayAreRefused) {
    // The unchanged matches have to be taken first, or a refusal further down would prove nothing
    // about the change made there.
    const Reached r = reached();
    ASSERT_EQ(refusal(r.betting), std::nullopt);
    ASSERT_EQ(refusal(r.draw), std::nullopt);
    ASSERT_EQ(refusal(r.folded), std::nullopt);
    ASSERT_TRUE(r.draw.state.change_open);
    ASSERT_TRUE(r.folded.table.enabled[at(Control::ToolButton1)]);
    struct Case {
        const char* what;
        KeptMatch match;
        bool playable;
    };
    std::vector<Case> cases;
    // The match comes in by value, so each change works on its own copy and the reached tables can
    // be used again.
    const auto add = [&cases](const char* what, KeptMatch match, bool playable, auto change) {
        change(match);
        cases.push_back({what, std::move(match), playable});
    };
    // Money has to add up over both purses and the pot. Adding 10 to one purse breaks the sum,
    // while moving 200 from one to the other, as the console does below, keeps it.
    add("money made in her hand", r.betting, false, [](KeptMatch& m) { m.state.money_ai += 10; });
    add("money gone from the pot", r.betting, false, [](KeptMatch& m) { m.state.bank -= 10; });
    add("money at the deal that a tie would give back twice", r.betting, false,
        [](KeptMatch& m) { m.state.money_my_saved += 200; });
    add("money gone between hands", r.folded, false, [](KeptMatch& m) { m.state.money_my -= 100; });
    add("the console's move between hands", r.folded, true, [](KeptMatch& m) {
        m.state.money_my += 200;
        m.state.money_ai -= 200;
    });
    add("the console's move in a hand", r.betting, true, [](KeptMatch& m) {
        m.state.money_my -= 200;
        m.state.money_ai += 200;
    });
    add("her cards face up in a betting round", r.betting, false,
        [](KeptMatch& m) { m.table.cards[at(CardView::Image8)] = m.state.cards_ai[2]; });
    add("her cards face up in the draw", r.draw, false,
        [](KeptMatch& m) { m.table.cards[at(CardView::Image6)] = m.state.cards_ai[0]; });
    add("Deal open in a betting round", r.betting, false,
        [](KeptMatch& m) { m.table.enabled[at(Control::ToolButton1)] = true; });
    add("Deal open in the draw", r.draw, false,
        [](KeptMatch& m) { m.table.enabled[at(Control::ToolButton1)] = true; });
    // Discard is what finishes the draw, so a draw without it could not go on.
    add("the draw open with Discard closed", r.draw, false,
        [](KeptMatch& m) { m.table.enabled[at(Control::ToolButton3)] = false; });
    add("Deal closed after a fold", r.folded, false,
        [](KeptMatch& m) { m.table.enabled[at(Control::ToolButton1)] = false; });
    // The purses add up to 2 * kStake + 15 - 15 = 2 * kStake, so the money is in order. With her
    // at -15 a closed Deal is taken, though the case before refuses it.
    add("Deal closed after the hand that left her below zero", r.folded, true, [](KeptMatch& m) {
        m.table.enabled[at(Control::ToolButton1)] = false;
        m.state.money_my = 2 * kStake + 15;
        m.state.money_ai = -15;
    });
    for (const Case& c : cases) {
        const std::optional<std::string> why = refusal(c.match);
        EXPECT_EQ(!why, c.playable) << c.what << ": " << why.value_or("taken");
    }
}

// A match that has ended is never played on: a table with no button to go on
// is what it may leave.
TEST(PlayableTable, AnEndedMatchMayLeaveADeadTable) {
    // The second argument says whether the match is over. That excuses the closed Deal but not the
    // money: a single unit too many is still refused.
    KeptMatch match = reached().folded;
    match.table.enabled[at(Control::ToolButton1)] = false;
    EXPECT_TRUE(why_unplayable(match, false));
    EXPECT_EQ(why_unplayable(match, true), std::nullopt);
    match.state.money_ai += 1;
    EXPECT_TRUE(why_unplayable(match, true)) << "its money still adds up";
}

// However often the money console is used, the match stays one the reader takes.
TEST(PlayableTable, TheConsoleNeverTakesAMatchPastWhatIsKept) {
    RecordingView view;
    SeededRandom random(3);
    Game game(view, random);
    game.new_game();
    game.start_match(2, false);
    for (const char* entered : {"mko qwvzx", "gv,rny sowkad"}) {
        for (int press = 0; press < 10'100; ++press) {
            game.console_enter(entered);
        }
        // The larger purse must stand exactly at the limit, which shows that the presses were
        // enough to reach it and that further ones did not pass it. The second entry goes on from
        // where the first left the match.
        EXPECT_EQ(std::max(std::abs(game.state().money_my), std::abs(game.state().money_ai)),
                  kMostMoney)
            << entered;
        EXPECT_EQ(refusal(game.kept()), std::nullopt) << entered;
    }
}

// A player who presses whatever the table offers, now and then uses the
// money console, starts a new match in the middle of a hand, or meets a card
// picture that cannot be shown: every table he leaves is read back.
TEST(PlayableTable, EveryTableAPlayerLeavesIsTaken) {
    std::size_t tables = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        RecordingView view;
        SeededRandom random(seed);
        // The player's choices have their own generator, so they take no numbers from the game's.
        // Both follow from the seed, and a failure can be played again.
        SeededRandom choices(seed * 7919);
        Game game(view, random);
        game.new_game();
        game.start_match(1 + static_cast<int>(seed % 12), false);
        for (int step = 0; step < 400; ++step) {
            const TableShown& table = game.kept().table;
            const auto on = [&table](Control c) { return table.enabled[at(c)]; };
            // In about one step of eight the view is set to fail after a few pictures, which may
            // stop a handler halfway. The table left by that must be readable too.
            if (choices.below(8) == 0) {
                view.fail_show_after = choices.below(8);
            }
            try {
                // 0 starts a new match, as does a match that is over, and 1 to 3 use the console.
                // In an open draw 4 to 20 click a card. Otherwise the first open button in the
                // order below is pressed, so higher picks in the draw lead to Discard.
                const int pick = choices.below(40);
                if (game.match_over() || pick == 0) {
                    game.new_game();
                    game.start_match(1 + choices.below(12), false);
                } else if (pick <= 3) {
                    game.console_enter(pick == 1 ? "gv,rny sowkad" : "mko qwvzx");
                } else if (game.state().change_open && pick <= 20) {
                    game.card_click(choices.below(5));
                } else if (on(Control::ToolButton3)) {
                    game.discard();
                } else if (on(Control::ToolButton6)) {
                    static constexpr int kSteps[] = {0, 1, 5, 10, 15};
                    // 0 to 4 pick a bet from kSteps and 5 folds, so the index stays within the
                    // array.
                    const int move = choices.below(6);
                    move == 5 ? game.fold() : game.hod_my(kSteps[move]);
                } else if (on(Control::ToolButton1)) {
                    game.deal();
                }
            } catch (const std::runtime_error&) {
                // A card picture that could not be shown: the handler stops there.
            }
            // A failure that was set but not met in this step must not carry over into the next
            // one.
            view.fail_show_after = -1;
            const std::string kept = save_match(game.kept());
            try {
                load_match(kept);
            } catch (const KeptMatchError& error) {
                // FAIL leaves the test at the first refused table, with the seed, the step and the
                // saved text needed to find it again.
                FAIL() << "seed " << seed << " step " << step << ": " << error.what() << "\n"
                       << kept;
            }
            ++tables;
        }
    }
    // A full run counts 40 * 400 = 16000 tables, and the number goes into the test report.
    RecordProperty("tables", static_cast<int>(tables));
}

}  // namespace
}  // namespace tessaro
