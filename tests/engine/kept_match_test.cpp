/*
 * Checks that a match saved as text and taken up by another game goes on as before, that damaged
 * text is refused with the right problem, and that the player's record counts hands and matches
 * correctly. Matches are driven in a fixed cycle: next_step picks a step, apply carries it out,
 * and hand_running_after updates a flag that the tests hold beside the game. With seeded random
 * sources a match can be played again exactly, so an uninterrupted run serves as the reference for
 * the cut ones. The refusal tests start from text that loads, damage it in a chosen place and
 * expect an exception from the loader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/kept_match.h"
#include "engine/player_record.h"
#include "engine/seeded_random.h"
#include "player_steps.h"
#include "recording_view.h"

namespace tessaro {
namespace {

using testing::apply;
using testing::hand_running_after;
using testing::next_step;
using testing::Policy;
using testing::RecordingView;
using testing::Step;
using Effects = std::vector<std::string>;

// The kept match but its hands, as text: the same size at every step, where
// the hands grow with the match (they are compared as values instead).
std::string table_text(const KeptMatch& match) {
    // Only the state, discard and table are passed on. Whatever else a KeptMatch holds keeps its
    // default value, so a difference there does not show in this text.
    return save_match({match.state, match.discard, match.table, {}});
}

// Everything a cut must bring back after a step of the uninterrupted match.
struct Boundary {
    // The full text, hands included. A cut loads its match from this, so anything the text failed
    // to carry would show up as a difference in the steps that follow.
    std::string kept;
    std::string table;  // table_text of it
    std::vector<PlayedHand> hands;
    // Copies of both generators as they stood after the step. The replay needs them to draw the
    // same numbers as the uninterrupted match; the seed 0 is only a placeholder until play_match
    // fills the struct in.
    SeededRandom random{0};
    SeededRandom choices{0};
    // next_step needs this flag as an argument, so it has to be carried beside the saved text for
    // the replay to choose the same steps.
    bool hand_running = false;
    Effects effects;  // what the step itself did
};

// Plays one match without a stop and notes a Boundary after each step, the start included. Entry n
// therefore holds the effects of step n and all that is needed to go on with step n + 1.
std::vector<Boundary> play_match(std::uint64_t seed, Policy policy, int girl) {
    RecordingView view;
    SeededRandom random(seed);
    // The player's choices come from a generator of their own, with a seed that differs from the
    // game's, so that choosing a step uses up none of the game's random numbers.
    SeededRandom choices(seed ^ 0x5DEECE66DULL);
    Game game(view, random);
    std::vector<Boundary> boundaries;
    bool running = false;
    Step step{Step::Kind::start, girl};
    // The limit of 3000 steps ends the loop even if neither side runs out of money. The step that
    // ends a match is still noted, because the match is tested for its end only before the next
    // step is applied.
    for (int n = 0; n < 3000 && !game.match_over(); ++n) {
        apply(game, step);
        running = hand_running_after(game, step, running);
        const KeptMatch kept = game.kept();
        // Noted before next_step is called below: the copy of choices must not yet have been used
        // for the following step, or a replay would choose one step ahead of the reference. Taking
        // the view's effects here at every step keeps those of different steps apart.
        boundaries.push_back({save_match(kept), table_text(kept), kept.history, random, choices,
                              running, view.take()});
        step = next_step(game, choices, policy, running);
    }
    return boundaries;
}

// One block of consecutive seeds played with one policy: first_seed 1000 and seeds 40 give the
// matches 1000 to 1039.
struct CutCase {
    Policy policy;
    std::uint64_t first_seed;
    int seeds;
};

class CutAnywhere : public ::testing::TestWithParam<CutCase> {};

// Saved after any handler and taken up by a fresh game with the same random
// source, the match goes on with exactly the effects it would have had.
TEST_P(CutAnywhere, PlaysOnAsIfNeverStopped) {
    constexpr std::size_t kWindow = 12;  // steps compared after each cut
    std::size_t cuts = 0;
    for (std::uint64_t seed = GetParam().first_seed;
         seed < GetParam().first_seed + static_cast<std::uint64_t>(GetParam().seeds); ++seed) {
        // Partners run from 1 to 12: seed 11 gives 12 and seed 12 gives 1. A block of 40
        // consecutive seeds thus meets each of them at least three times.
        const int girl = 1 + static_cast<int>(seed % 12);
        const std::vector<Boundary> match = play_match(seed, GetParam().policy, girl);
        // A very short match would leave the loop below with next to nothing to compare, and the
        // test would pass without showing much.
        ASSERT_GT(match.size(), 20u);
        for (std::size_t cut = 0; cut < match.size(); ++cut) {
            RecordingView view;
            // Copied, not referenced: playing on from this cut must leave the noted generators as
            // they are.
            SeededRandom random = match[cut].random;
            SeededRandom choices = match[cut].choices;
            Game game(view, random);
            KeptMatch kept = load_match(match[cut].kept);
            game.restore(kept);
            // Restoring draws the whole table again. Those effects have no counterpart in the
            // uninterrupted match, so they are dropped before the first step is compared.
            view.take();
            // Loading, restoring and saving again must give the same text to the byte, before any
            // step is played.
            ASSERT_EQ(save_match(game.kept()), match[cut].kept)
                << "seed " << seed << " cut " << cut;
            bool running = match[cut].hand_running;
            // Stops after twelve steps or at the end of the match: with 100 boundaries, a cut at
            // 95 compares steps 96 to 99, and a cut at 99 checks the restore alone. The window
            // keeps the work in proportion to the length of the match, while most steps are still
            // reached from several cuts.
            for (std::size_t next = cut + 1; next < match.size() && next <= cut + kWindow; ++next) {
                const Step step = next_step(game, choices, GetParam().policy, running);
                apply(game, step);
                running = hand_running_after(game, step, running);
                ASSERT_EQ(view.take(), match[next].effects)
                    << "seed " << seed << " cut after step " << cut << ", step " << next;
                // Equal effects alone would not reveal a difference that has not been shown yet,
                // so the hands and the table are compared after each step as well.
                const KeptMatch now = game.kept();
                ASSERT_EQ(now.history, match[next].hands);
                ASSERT_EQ(table_text(now), match[next].table);
            }
            ++cuts;
        }
    }
    RecordProperty("cuts", static_cast<int>(cuts));
}

// Three blocks of 40 matches. Seeds 1 to 40 are played under both policies, and the random policy
// gets a second block from 1000.
INSTANTIATE_TEST_SUITE_P(SeedsAndPolicies, CutAnywhere,
                         ::testing::Values(CutCase{Policy::call, 1, 40},
                                           CutCase{Policy::random, 1, 40},
                                           CutCase{Policy::random, 1000, 40}));

// Continue shows the kept table again: cards (backs in the back chosen now),
// picture, labels, hint and controls.
TEST(KeptMatch, RestoreShowsTheKeptTable) {
    // The hand is stopped in its draw with one card marked. Slot 1 holds card 4, and since it is
    // marked the restored table must show aimage2 as a back, while the other four slots show 2, 6,
    // 8 and 10. Her five cards are all backs.
    testing::Table t;
    t.random.add({2, 4, 6, 8, 10, 16, 17, 31, 45, 20, 2});
    t.game.new_game();
    t.game.start_match(3, false);
    t.game.deal();
    t.random.add({1});
    t.game.hod_my(5);
    t.game.hod_my(0);  // the draw opens
    t.game.card_click(1);
    const std::string kept = save_match(t.game.kept());

    RecordingView view;
    // Nothing is scripted for the second game: neither the restore nor the unmarking below is
    // given a number to draw.
    testing::ScriptedRandom none;
    Game game(view, none);
    // Has to be set before the restore, which draws the backs: each back in the expected list is
    // picture 60.
    game.state().backshirt = 60;
    game.restore(load_match(kept));
    const Effects expected{
        "partner 3 stage 1",
        "label Label2 My Rate 5",
        "label Label7 General Rate 40",
        "label Label10 My Money 780",
        "label Label3 Your Rate 0",
        "label Label11 Your Money 780",
        "label Label12 ",
        "label Label13 ",
        "disable ToolButton1",
        "enable ToolButton3",
        "enable ToolButton4",
        "disable ToolButton5",
        "disable ToolButton6",
        "disable ToolButton7",
        "disable ToolButton8",
        "disable ToolButton9",
        "disable ToolButton10",
        "disable N11",
        "hide ToolButton4",
        "show Label1",
        "cursor hand",
        "open",
        "card aimage1 2",
        "card aimage2 60",
        "card aimage3 6",
        "card aimage4 8",
        "card aimage5 10",
        "card Image6 60",
        "card Image7 60",
        "card Image8 60",
        "card Image9 60",
        "card Image10 60",
        "close",
    };
    EXPECT_EQ(view.take(), expected);
    EXPECT_EQ(game.state().backshirt, 60);
    EXPECT_TRUE(game.state().marks_my[1]);
    // Unmarking goes on from the kept marks.
    game.card_click(1);
    EXPECT_FALSE(game.state().marks_my[1]);
}

// A valid kept file, to be damaged below.
std::string valid_file() {
    // Stops after the deal and one move, so the text holds cards on both sides and a single hand
    // still being played. Several cases below rely on this, such as the hand count of 2 that must
    // not match.
    RecordingView view;
    SeededRandom random(7);
    Game game(view, random);
    game.new_game();
    game.start_match(5, false);
    game.deal();
    game.hod_my(1);
    return save_match(game.kept());
}

// Replaces the values of one line and leaves its line end alone. The newline before the name and
// the blank after it make the match exact: "partner-1" does not hit "partner-10". The name must
// stand on a line after the first. If it is not found, npos + 1 wraps to 0 and the first line is
// replaced instead.
std::string with_line(std::string text, const std::string& name, const std::string& values) {
    const std::size_t at = text.find("\n" + name + " ") + 1;
    const std::size_t end = text.find('\n', at);
    return text.replace(at, end - at, name + " " + values);
}

// The file with number k (0 for the first) of its "hand" line set to value.
std::string with_hand_number(const std::string& text, std::size_t k, const std::string& value) {
    // The blank after the word keeps the "hands" line from matching. If there are several "hand"
    // lines, the first one is changed.
    const std::size_t at = text.find("\nhand ") + 1;
    const std::size_t end = text.find('\n', at);
    std::vector<std::string> words;
    std::size_t from = at;
    while (from < end) {
        // The last word has no blank after it within the line, so the search is capped at the
        // line's end; from then passes end and the loop stops.
        const std::size_t blank = std::min(text.find(' ', from), end);
        words.push_back(text.substr(from, blank - from));
        from = blank + 1;
    }
    // Word 0 is "hand" itself, which puts number k at k + 1: in "hand 1 0 2", k = 1 changes the 0.
    // A k beyond the line throws instead of leaving the text undamaged.
    words.at(k + 1) = value;
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) {
            line += ' ';
        }
        line += word;
    }
    return text.substr(0, at) + line + text.substr(end);
}

struct BadFile {
    const char* what;
    std::string text;
    KeptFileProblem problem;
};

TEST(KeptMatch, DamagedAndImpossibleFilesAreRefused) {
    const std::string good = valid_file();
    // If the undamaged text were refused, the cases below would be refused for that reason and
    // prove nothing about their own damage.
    ASSERT_NO_THROW(load_match(good));
    const std::string cards = "my-cards 1 2 3 4 5\n";
    // The problem expected depends on how far reading can get: no text at all, a first line that
    // is not the header, another version, a missing end, and then contents that cannot be. Cutting
    // 4 bytes removes the whole end line, cutting 1 removes only its newline, and both count as
    // cut short. Some cases set two lines, because a rule joins them: card 5 is a duplicate only
    // when both hands are known.
    const std::vector<BadFile> cases{
        {"empty", "", KeptFileProblem::empty},
        {"another file", "[Configuration]\nLanguage=Russian\n", KeptFileProblem::foreign},
        {"a newer version", "tessaro-match 99\n" + good.substr(good.find('\n') + 1),
         KeptFileProblem::version},
        {"no end line", good.substr(0, good.size() - 4), KeptFileProblem::cut_short},
        {"last line cut", good.substr(0, good.size() - 1), KeptFileProblem::cut_short},
        {"text after the end", good + "partner 2\n", KeptFileProblem::impossible},
        {"a card twice",
         with_line(with_line(good, "my-cards", "1 2 3 4 5"), "her-cards", "5 40 41 42 43"),
         KeptFileProblem::impossible},
        {"a card not in the pack", with_line(good, "my-cards", "1 2 3 4 53"),
         KeptFileProblem::impossible},
        {"half a deal", with_line(good, "her-cards", "0 0 0 0 0"), KeptFileProblem::impossible},
        {"an unknown partner", with_line(good, "partner", "13"), KeptFileProblem::impossible},
        {"no partner", with_line(good, "partner", "0"), KeptFileProblem::impossible},
        {"a bet of 7", with_line(good, "bets", "7 5"), KeptFileProblem::impossible},
        {"a fifth move", with_line(good, "moves", "5"), KeptFileProblem::impossible},
        {"money beyond a million", with_line(good, "money", "1000001 0"),
         KeptFileProblem::impossible},
        {"a keep mark on another slot", with_line(good, "her-keeps", "2 0 0 0 0"),
         KeptFileProblem::impossible},
        {"the draw open at the first move", with_line(good, "draw-open", "1"),
         KeptFileProblem::impossible},
        {"betting open after the fourth move",
         with_line(with_line(good, "moves", "4"), "enabled", "0 0 1 1 1 1 1 1 1 0"),
         KeptFileProblem::impossible},
        {"Discard open at the first move", with_line(good, "enabled", "0 1 1 1 1 1 1 1 1 0"),
         KeptFileProblem::impossible},
        {"picture 53 on the table", with_line(good, "shown-cards", "53 0 0 0 0 0 0 0 0 0"),
         KeptFileProblem::impossible},
        {"a stage beyond 5", with_line(good, "shown-picture", "6"), KeptFileProblem::impossible},
        {"a flag of 2", with_line(good, "hint", "2"), KeptFileProblem::impossible},
        {"a word for a number", with_line(good, "pot", "ten"), KeptFileProblem::impossible},
        {"a leading zero", with_line(good, "pot", "011"), KeptFileProblem::impossible},
        {"a plus sign", with_line(good, "pot", "+11"), KeptFileProblem::impossible},
        {"a number too many", with_line(good, "bets", "1 5 10"), KeptFileProblem::impossible},
        {"a number too few", with_line(good, "bets", "1"), KeptFileProblem::impossible},
        {"two blanks", with_line(good, "bets", " 1 5"), KeptFileProblem::impossible},
        {"Windows line ends",
         [&] {
             // The header line then ends in a carriage return and no longer matches, so the text
             // is foreign before any later line matters.
             std::string crlf;
             for (const char c : good) {
                 crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             }
             return crlf;
         }(),
         KeptFileProblem::foreign},
        {"more hands than are written", with_line(good, "hands", "2"), KeptFileProblem::impossible},
        {"a settled hand holding a card twice",
         with_line(good, "settled", "1 0 1 1 2 3 4 0 0 0 0 0"), KeptFileProblem::impossible},
        {"a match won with her money left", with_line(good, "settled", "1 0 1 2 3 4 5 0 0 0 1 0"),
         KeptFileProblem::impossible},
        {"a settled hand never played", with_line(good, "settled", "9 0 1 2 3 4 5 0 0 0 0 0"),
         KeptFileProblem::impossible},
        {"a settled line of no hand with numbers",
         with_line(good, "settled", "0 0 1 2 3 4 5 0 0 0 0 0"), KeptFileProblem::impossible},
        {"a hand played with a raise of 7", with_hand_number(good, 34, "7"),
         KeptFileProblem::impossible},
        {"a hand played opened by her with 0", with_hand_number(good, 33, "0"),
         KeptFileProblem::impossible},
        {"a hand played with card 53", with_hand_number(good, 13, "53"),
         KeptFileProblem::impossible},
        {"a hand played without a number", with_hand_number(good, 0, "0"),
         KeptFileProblem::impossible},
        {"a hand shown down without her cards", with_hand_number(good, 1, "1"),
         KeptFileProblem::impossible},
        {"a hand played with a name that is no hand's", with_hand_number(good, 7, "12001"),
         KeptFileProblem::impossible},
        {"a line out of order",
         [&] {
             // Moves the snapshot line in front of the money line: a and b are the starts of the
             // two lines and c is the start of the line after snapshot. Every line stays valid in
             // itself, so only the order can be the reason for the refusal.
             std::string swapped = good;
             const std::size_t a = swapped.find("\nmoney ") + 1;
             const std::size_t b = swapped.find("\nsnapshot ") + 1;
             const std::size_t c = swapped.find('\n', b) + 1;
             return swapped.substr(0, a) + swapped.substr(b, c - b) + swapped.substr(a, b - a) +
                    swapped.substr(c);
         }(),
         KeptFileProblem::impossible},
    };
    // A text that is taken is reported with ADD_FAILURE, which does not end the test, so one run
    // names all the cases that go wrong.
    for (const BadFile& bad : cases) {
        try {
            load_match(bad.text);
            ADD_FAILURE() << bad.what << " was taken";
        } catch (const KeptMatchError& error) {
            EXPECT_EQ(error.problem(), bad.problem) << bad.what << ": " << error.what();
            EXPECT_GT(std::string(error.what()).size(), 8u) << bad.what;
        }
    }
}

// Kept at the event that settles a hand, before any box, the match is the one
// the hand leaves once its boxes are closed: a stop while a box is up takes
// nothing back and brings back the settled table.
TEST(KeptMatch, KeptAtTheSettlingEventItIsTheTableTheHandLeaves) {
    // Saves the match from inside the event, while the handler that settles the hand is still
    // running. The optional stays empty after steps that settle nothing, which is how the loop
    // below tells the two apart.
    struct AtSettling : GameListener {
        const Game* game = nullptr;
        std::optional<std::string> kept;
        void happened(const GameEvent& event) override {
            if (std::holds_alternative<event::Showdown>(event) ||
                std::holds_alternative<event::Fold>(event)) {
                kept = save_match(game->kept());
            }
        }
    };
    int showdowns = 0;
    int folds = 0;
    int matches_ended = 0;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        RecordingView view;
        SeededRandom random(seed);
        SeededRandom choices(seed * 7919);
        Game game(view, random);
        AtSettling at_settling;
        at_settling.game = &game;
        // Listening starts before the first step and ends before at_settling goes out of scope:
        // being declared after the game, it is destroyed first.
        game.listen(at_settling);
        apply(game, {Step::Kind::start, 1 + static_cast<int>(seed % 12)});
        // Her money low now and then, so that matches end both ways.
        if (seed % 3 == 0) {
            for (int k = 0; k < 3; ++k) {
                game.console_enter("mko qwvzx");
            }
        }
        bool running = false;
        for (int n = 0; n < 400 && !game.match_over(); ++n) {
            const Step step = next_step(game, choices, Policy::random, running);
            apply(game, step);
            running = hand_running_after(game, step, running);
            // Set only if this step settled a hand. By now the handler has returned, so the text
            // saved during the event can be compared with the match it left behind.
            if (at_settling.kept) {
                ASSERT_EQ(*at_settling.kept, save_match(game.kept()))
                    << "seed " << seed << " step " << n;
                (step.kind == Step::Kind::fold ? folds : showdowns) += 1;
                // Cleared so that a later step that settles nothing is not compared with this
                // hand's text.
                at_settling.kept.reset();
            }
        }
        matches_ended += game.match_over() ? 1 : 0;
        game.stop_listening(at_settling);
    }
    // The comparison runs only when a hand is settled. These counts make sure that it ran often
    // enough for showdowns, folds and ended matches alike.
    EXPECT_GT(showdowns, 20);
    EXPECT_GT(folds, 20);
    EXPECT_GT(matches_ended, 3);
}

TEST(KeptMatch, EveryShorterPieceOfAFileIsRefusedAsCutShort) {
    const std::string good = valid_file();
    // Starts at 1 because an empty text has a problem of its own, and stops one byte short of the
    // complete file.
    for (std::size_t size = 1; size < good.size(); ++size) {
        try {
            load_match(good.substr(0, size));
            ADD_FAILURE() << "the first " << size << " bytes were taken";
        } catch (const KeptMatchError& error) {
            // The header itself cut short cannot be told from a foreign file.
            if (size > good.find('\n')) {
                EXPECT_EQ(error.problem(), KeptFileProblem::cut_short)
                    << size << ": " << error.what();
            }
        }
    }
}

// ---- The player's record ----

HandResult hand(HandResult::Outcome outcome, int girl, int pot, Hand cards = {1, 2, 3, 4, 5},
                int score = 0, int sum = 20) {
    // The flags for a match won or lost are not set here; callers that need them set them on the
    // result.
    HandResult h;
    h.outcome = outcome;
    h.girl = girl;
    h.pot = pot;
    h.cards = cards;
    h.score = score;
    h.sum = sum;
    return h;
}

TEST(PlayerRecord, HandsLeaveTheirCounts) {
    using O = HandResult::Outcome;
    struct Case {
        const char* what;
        std::vector<HandResult> hands;
        int unfinished_of_2;
        // The numbers are matches won, lost and left; hands played, won, lost, folded and tied;
        // the best hand's score, sum and cards; the largest pot won; the longest run and the
        // current run. So in the second case 6 hands are 5 won and 1 folded, with the largest pot
        // 50, the longest run 3 and the current run 2.
        PartnerRecord expected;  // of partner 2
    };
    HandResult match_won = hand(O::won, 2, 120, {14, 27, 40, 1, 5}, 610, 60);
    match_won.match_won = true;
    HandResult match_lost = hand(O::lost, 2, 60);
    match_lost.match_lost = true;
    // A match lost on a fold adds to the matches lost, while its hand counts as folded and not as
    // lost. That is why the case below expects 2 matches lost but only 1 hand lost.
    HandResult fold_lost = hand(O::folded, 2, 10);
    fold_lost.match_lost = true;
    // The pots of 99 and 70 in the tie case do not replace 30, as only pots won count. A lost hand
    // can still be the best one: 200 with sum 40 beats 200 with sum 30, and also 131 with sum 60,
    // because the score is compared before the sum.
    const std::vector<Case> cases{
        {"nothing", {}, 0, PartnerRecord{}},
        {"a run of three broken by a fold, then two",
         {hand(O::won, 2, 30), hand(O::won, 2, 50), hand(O::won, 2, 20), hand(O::folded, 2, 10),
          hand(O::won, 2, 40), hand(O::won, 2, 45)},
         0,
         {0, 0, 0, 6, 5, 0, 1, 0, 0, 20, {1, 2, 3, 4, 5}, 50, 3, 2}},
        {"a tie breaks a run, and a folded hand is no best hand",
         {hand(O::won, 2, 30, {1, 2, 3, 4, 5}, 31, 25),
          hand(O::tied, 2, 30, {6, 7, 8, 9, 10}, 31, 24),
          hand(O::folded, 2, 99, {11, 12, 13, 14, 15}, 0, 0), hand(O::lost, 2, 70)},
         0,
         {0, 0, 0, 4, 1, 1, 1, 1, 31, 25, {1, 2, 3, 4, 5}, 30, 1, 0}},
        {"the best hand by score, then by sum",
         {hand(O::lost, 2, 30, {1, 2, 3, 4, 5}, 200, 30),
          hand(O::lost, 2, 30, {6, 7, 8, 9, 10}, 200, 40),
          hand(O::won, 2, 30, {11, 12, 13, 14, 15}, 131, 60)},
         0,
         {0, 0, 0, 3, 1, 2, 0, 0, 200, 40, {6, 7, 8, 9, 10}, 30, 1, 1}},
        {"matches won, lost on a showdown and on a fold, one left",
         {match_won, match_lost, fold_lost},
         1,
         {1, 2, 1, 3, 1, 1, 1, 0, 610, 60, {14, 27, 40, 1, 5}, 120, 1, 0}},
        {"another partner's hands are hers",
         {hand(O::won, 3, 30), hand(O::lost, 1, 30)},
         0,
         PartnerRecord{}},
    };
    for (const Case& c : cases) {
        PlayerRecord record;
        for (const HandResult& h : c.hands) {
            record.add(h);
        }
        // A match left adds to its own count and to no count of hands, so the hands played stay at
        // 3 in the case that uses it.
        for (int n = 0; n < c.unfinished_of_2; ++n) {
            record.add_unfinished(2);
        }
        EXPECT_EQ(record.of(2), c.expected) << c.what;
        // What is counted survives the file.
        EXPECT_EQ(load_record(save_record(record)), record) << c.what;
    }
}

TEST(PlayerRecord, TheGameReportsHowEachHandEnded) {
    testing::Table t;
    t.game.new_game();
    t.game.start_match(4, false);
    t.random.add({2, 4, 6, 8, 10, 16, 17, 31, 45, 20, 2});
    t.game.deal();
    // No result is given while the hand is still being played.
    EXPECT_FALSE(t.game.take_hand_result());
    t.game.fold();
    const std::optional<HandResult> folded = t.game.take_hand_result();
    ASSERT_TRUE(folded);
    EXPECT_EQ(folded->outcome, HandResult::Outcome::folded);
    EXPECT_EQ(folded->girl, 4);
    EXPECT_EQ(folded->pot, 10);
    EXPECT_FALSE(t.game.take_hand_result()) << "told once";

    // His flush against her straight.
    t.random.add({2, 4, 6, 8, 10, 16, 17, 31, 45, 20, 2, 0, 1, 0});
    t.game.deal();
    // Two moves lead to the draw and two more to the showdown. Nothing is marked before the
    // discard, so he keeps the five cards dealt, and these are the cards expected in the result.
    t.game.hod_my(0);
    t.game.hod_my(0);
    t.game.discard();
    t.game.hod_my(0);
    t.game.hod_my(0);
    const std::optional<HandResult> won = t.game.take_hand_result();
    ASSERT_TRUE(won);
    EXPECT_EQ(won->outcome, HandResult::Outcome::won);
    EXPECT_EQ(won->score, 400);
    EXPECT_EQ(won->cards, (Hand{2, 4, 6, 8, 10}));
    EXPECT_EQ(won->pot, t.s.bank);
}

// Counts stop at the largest number a file holds, and still add up.
TEST(PlayerRecord, AFullRecordStaysReadable) {
    constexpr std::int32_t kMax = 2147483647;
    PlayerRecord record;
    PartnerRecord& full = record.of(1);
    // Played and won are both full, so the counts add up exactly and there is no room left for
    // another hand.
    full.hands_played = full.hands_won = full.current_run = full.longest_run = kMax;
    full.matches_won = kMax;
    HandResult won = hand(HandResult::Outcome::won, 1, 30);
    won.match_won = true;
    record.add(won);
    // The lost hand must not be counted on its own: with played stuck at the limit, won plus lost
    // would exceed it by one, and the loader refuses counts that do not add up.
    record.add(hand(HandResult::Outcome::lost, 1, 30));
    EXPECT_EQ(record.of(1).hands_played, kMax);
    EXPECT_EQ(record.of(1).hands_lost, 0);
    EXPECT_EQ(record.of(1).matches_won, kMax);
    EXPECT_EQ(load_record(save_record(record)), record);
}

TEST(PlayerRecord, DamagedRecordsAreRefused) {
    PlayerRecord record;
    record.add(hand(HandResult::Outcome::won, 1, 30, {1, 2, 3, 4, 5}, 31, 25));
    const std::string good = save_record(record);
    // Partner 1's line in the good text is "0 0 0 1 1 0 0 0 31 25 1 2 3 4 5 30 1 1", and each
    // changed line differs from it in one number. The case without partner 12 gets its end line
    // back, so that it is not simply a text cut short.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"counts that do not add up",
         with_line(good, "partner-1", "0 0 0 2 1 0 0 0 31 25 1 2 3 4 5 30 1 1")},
        {"a negative count",
         with_line(good, "partner-1", "-1 0 0 1 1 0 0 0 31 25 1 2 3 4 5 30 1 1")},
        {"a best hand with a card twice",
         with_line(good, "partner-1", "0 0 0 1 1 0 0 0 31 25 1 1 3 4 5 30 1 1")},
        {"a run longer than the hands won",
         with_line(good, "partner-1", "0 0 0 1 1 0 0 0 31 25 1 2 3 4 5 30 2 1")},
        {"a partner missing", good.substr(0, good.find("partner-12")) + "end\n"},
    };
    for (const auto& [what, text] : cases) {
        EXPECT_THROW(load_record(text), PlayerRecordError) << what;
    }
}

}  // namespace
}  // namespace tessaro
