/*
 * Plays hands of the game on scripted random numbers and checks cards, money, the pot and the
 * recorded effects. A test builds a Table and often writes its state `s` directly, so that play
 * can begin in mid-hand; it queues the numbers in `random` in the order the game will draw them,
 * calls a method of `game`, then reads the results. `view.take()` hands over the effects logged so
 * far and empties the log, so each check sees only what came after the one before. `random.left()`
 * at zero shows that no scripted number was left undrawn, which catches a draw that was skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/game.h"
#include "recording_view.h"

namespace tessaro {
namespace {

using testing::RecordingView;
using testing::Table;
using Effects = std::vector<std::string>;

// The six betting buttons in the order the game switches them. Effects are compared as sequences,
// so a changed order fails a test just as a missing button does.
const Effects kEnableBetting{"enable ToolButton5", "enable ToolButton6", "enable ToolButton7",
                             "enable ToolButton8", "enable ToolButton9", "enable ToolButton10"};
// A turn that she answers disables these and then enables them again, so both lists appear in one
// step's effects.
const Effects kDisableBetting{"disable ToolButton5", "disable ToolButton6", "disable ToolButton7",
                              "disable ToolButton8", "disable ToolButton9", "disable ToolButton10"};

// The five lines that one call of vivod writes. The captions are in her voice: "My" stands for her
// bet and money, "Your" for his. The parameters follow the order of the lines, with the pot
// second.
Effects labels(int bet_ai, int bank, int money_ai, int bet_my, int money_my) {
    return {"label Label2 My Rate " + std::to_string(bet_ai),
            "label Label7 General Rate " + std::to_string(bank),
            "label Label10 My Money " + std::to_string(money_ai),
            "label Label3 Your Rate " + std::to_string(bet_my),
            "label Label11 Your Money " + std::to_string(money_my)};
}

// Flattens the parts into one list in the order given, so that the shared blocks above can stand
// between effects written out one by one.
Effects join(std::initializer_list<Effects> parts) {
    Effects all;
    for (const Effects& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The worked hand: she opens 10, he raises 5, she answers 1, he calls, nobody
// marks, she holds a straight and keeps it, bets 15, he raises 10, she answers
// 5, he raises 1 and his flush takes the pot of 93.
TEST(TurnFlow, WorkedHandEffectByEffect) {
    // One Table serves all the steps: each starts from the state the step before it left, so they
    // cannot be reordered or run alone.
    Table t;
    // Ten numbers are the cards themselves, his five and then hers; the last picks her bet: 0 is
    // 1, 1 is 5, 2 is 10 and 3 is 15.
    t.random.add({2, 4, 6, 8, 10,      // his flush
                  16, 17, 31, 45, 20,  // her straight, three to seven
                  2});                 // she opens with 10
    // One call on the game with the numbers it will draw, then the pot, both purses and the
    // effects as they must be after it.
    struct Step {
        std::function<void()> act;
        std::vector<int> script;
        int bank, money_my, money_ai;
        Effects effects;
    };
    // A move pays the other side's last bet and then its own. In the second step he pays 10+5,
    // leaving him 785 and the pot at 25; she pays 5+1, leaving her 784 and the pot at 31. The
    // labels come twice in such a step, once before her notice and once as the move ends. After
    // the draw his bet counts as 0, so her 15 costs her just 15.
    const std::vector<Step> steps = {
        {[&] { t.game.deal(); },
         {},
         10,
         800,
         790,
         join({{"open", "disable N11", "sound 0", "label Label12 ", "label Label13 ",
                "card aimage1 2", "card aimage2 4", "card aimage3 6", "card aimage4 8",
                "card aimage5 10", "card Image6 54", "card Image7 54", "card Image8 54",
                "card Image9 54", "card Image10 54", "close", "disable ToolButton1"},
               kEnableBetting,
               labels(10, 10, 790, 0, 800),
               {"notice My Rate 10"}})},
        {[&] { t.game.hod_my(5); },
         {0},
         31,
         785,
         784,
         join({{"sound 2"},
               kDisableBetting,
               kEnableBetting,
               labels(1, 31, 784, 5, 785),
               {"notice My Rate 1"},
               labels(1, 31, 784, 5, 785)})},
        {[&] { t.game.hod_my(0); },
         {},
         32,
         784,
         784,
         join({{"sound 2", "enable ToolButton3", "notice Change not necessary cards !",
                "show Label1", "cursor hand"},
               kDisableBetting,
               labels(1, 32, 784, 0, 784)})},
        {[&] { t.game.discard(); },
         {3},
         47,
         784,
         769,
         join({{"disable ToolButton3", "hide Label1", "cursor default"},
               kEnableBetting,
               labels(15, 47, 769, 0, 784),
               {"notice My Rate 15"}})},
        {[&] { t.game.hod_my(10); },
         {1},
         72 + 15,
         759,
         754,
         join({{"sound 2"},
               kDisableBetting,
               kEnableBetting,
               labels(5, 87, 754, 10, 759),
               {"notice My Rate 5"},
               labels(5, 87, 754, 10, 759)})},
        {[&] { t.game.hod_my(1); },
         {},
         93,
         846,
         754,
         join({{"open", "sound 2"},
               kDisableBetting,
               {"message You Win! Beside you Flash", "partner 1 stage 1", "label Label12 Street",
                "label Label13 Flash", "enable ToolButton1", "enable N11", "card Image6 16",
                "card Image7 17", "card Image8 31", "card Image9 45", "card Image10 20", "sound 4",
                "close"},
               labels(5, 93, 754, 1, 846)})},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        // The deal's numbers were queued above, so the first step adds none; a later step gets its
        // own just before it acts.
        t.random.add(step.script);
        step.act();
        // Checked after every step, so a number left over is reported where it arose and does not
        // shift the later draws.
        EXPECT_EQ(t.random.left(), 0u);
        EXPECT_EQ(t.s.bank, step.bank);
        EXPECT_EQ(t.s.money_my, step.money_my);
        EXPECT_EQ(t.s.money_ai, step.money_ai);
        EXPECT_EQ(t.view.take(), step.effects);
    }
    // Only his four moves count, two before the draw and two after it; the deal and Discard add
    // nothing.
    EXPECT_EQ(t.s.hod_count, 4);
    EXPECT_FALSE(t.s.change_open);
}

// An exchange draws one number for each of the five slots, marked or not, and ignores those of the
// cards that stay. His four zeros are such numbers; the 6 lands in his fifth slot.
TEST(TurnFlow, DiscardExchangesMarkedCardsAndHerNothingHand) {
    Table t;
    t.s.hod_count = 2;
    t.s.change_open = true;
    t.s.cards_my = {1, 2, 3, 4, 5};
    t.s.marks_my = {false, false, false, false, true};
    t.s.cards_ai = {20, 35, 50, 12, 45};  // nothing: she replaces all five
    // A mark left from earlier. Her hand has no combination, so the mark must be cleared before
    // the exchange, or her first card would stay 20 and not become 40.
    t.s.keep_ai = {1, 0, 0, 0, 0};
    t.random.add({0, 0, 0, 0, 6,       // his fifth card
                  40, 41, 42, 43, 44,  // her new hand
                  0});                 // she bets 1
    t.game.discard();
    EXPECT_EQ(t.random.left(), 0u);
    EXPECT_EQ(t.s.cards_my, (Hand{1, 2, 3, 4, 6}));
    EXPECT_EQ(t.s.cards_ai, (Hand{40, 41, 42, 43, 44}));
    EXPECT_EQ(t.s.keep_ai, (Hand{}));
    const Effects effects = t.view.take();
    // The first 15 effects belong to the exchange: all ten cards are shown and closed before
    // Discard is disabled and the marking ends. Those of her bet come after and are not compared
    // here.
    const Effects opening(effects.begin(), effects.begin() + 15);
    EXPECT_EQ(opening,
              (Effects{"open", "card aimage1 1", "card aimage2 2", "card aimage3 3",
                       "card aimage4 4", "card aimage5 6", "card Image6 54", "card Image7 54",
                       "card Image8 54", "card Image9 54", "card Image10 54", "close",
                       "disable ToolButton3", "hide Label1", "cursor default"}));
}

// He marks nothing in these cases, and an exchange without marks draws no numbers, so the script
// holds only hers.
TEST(TurnFlow, HerDrawDecisionByScore) {
    struct Case {
        const char* what;
        Hand hers;
        std::vector<int> script;  // her exchange, if any, then her bet
        Hand keep;
        bool backs_redrawn;
    };
    // A straight or four of a kind skips her exchange, and the one number is her bet. A full house
    // goes through it with all five cards kept: the five sevens are drawn and dropped, though he
    // already holds a 7, and the 0 is her bet.
    const Case cases[] = {
        {"straight: no exchange", {16, 17, 31, 45, 20}, {0}, {0, 0, 0, 0, 0}, false},
        {"four of a kind: no exchange", {9, 22, 35, 48, 1}, {0}, {0, 0, 0, 0, 0}, false},
        {"full house: the exchange runs and keeps all five",
         {9, 22, 35, 1, 14},
         {7, 7, 7, 7, 7, 0},
         {1, 2, 3, 4, 5},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        t.s.hod_count = 2;
        t.s.change_open = true;
        t.s.cards_my = {2, 3, 4, 5, 7};
        t.s.cards_ai = c.hers;
        // Old marks that must not survive: a skipped exchange leaves all zeros, a full house the
        // slot numbers 1 to 5.
        t.s.keep_ai = {1, 0, 3, 0, 5};
        t.random.add(c.script);
        t.game.discard();
        EXPECT_EQ(t.random.left(), 0u);
        // Her cards stay the same in every case, so what tells the paths apart is the numbers
        // drawn, the marks and the redrawn backs.
        EXPECT_EQ(t.s.cards_ai, c.hers);
        EXPECT_EQ(t.s.keep_ai, c.keep);
        const Effects effects = t.view.take();
        // One back stands for all five, since they are redrawn together when her exchange runs and
        // not at all when it is skipped.
        EXPECT_EQ(std::count(effects.begin(), effects.end(), "card Image6 54"),
                  c.backs_redrawn ? 1 : 0);
    }
}

// Folding before his first move costs him the pot, as he has put nothing in yet: with 10 in it he
// drops from 800 to 790, and she gets twice the pot, her own 10 back and his 10, so 790 becomes
// 810. From his first move on, his bets are already in the pot and she just takes it: 784+31 is
// 815. Either way the two purses end at 1600 together.
TEST(TurnFlow, FoldSettlesByTheMoveCount) {
    struct Case {
        int hod_count, bank, money_my, money_ai, want_my, want_ai;
    };
    for (const Case c : {Case{0, 10, 800, 790, 790, 810},  // against her opening bet
                         Case{1, 31, 785, 784, 785, 815},  // after her answer
                         Case{2, 32, 784, 784, 784, 816}, Case{3, 72, 759, 769, 759, 841}}) {
        SCOPED_TRACE(c.hod_count);
        Table t;
        t.s.hod_count = c.hod_count;
        t.s.bank = c.bank;
        t.s.money_my = c.money_my;
        t.s.money_ai = c.money_ai;
        t.game.fold();
        EXPECT_EQ(t.s.money_my, c.want_my);
        EXPECT_EQ(t.s.money_ai, c.want_ai);
        // The pot keeps its amount after it is paid out, and a fold writes no labels, as the
        // effects below show.
        EXPECT_EQ(t.s.bank, c.bank);
        EXPECT_EQ(
            t.view.take(),
            join({kDisableBetting, {"message I have won", "enable ToolButton1", "enable N11"}}));
    }
}

// The pot of 15 is charged to his 10 because he has not moved yet, which leaves -5, and money
// below zero ends the match. The deal button is enabled for the fold and then disabled again for
// the lost match, so the order of the two matters. A `lang` of 1000 selects the Russian texts.
TEST(TurnFlow, FoldBelowZeroLosesTheMatch) {
    Table t;
    t.s.lang = 1000;
    t.s.hod_count = 0;
    t.s.bank = 15;
    t.s.money_my = 10;
    t.game.fold();
    EXPECT_EQ(t.s.money_my, -5);
    EXPECT_EQ(t.view.take(),
              join({kDisableBetting,
                    {"message Я выиграла", "enable ToolButton1", "enable N11",
                     "disable ToolButton1", "message Ура ! Я выиграла ! Сожалею..."}}));
}

// Showdowns set up directly: his hand, hers, and what the table then shows.
TEST(Showdown, EverySettlementCase) {
    // The money wanted is what each side holds after the settlement; name_my and name_ai are the
    // combinations shown, empty when a hand has none.
    struct Case {
        const char* what;
        Hand mine, hers;
        int want_my, want_ai;
        const char* message;
        const char* name_my;
        const char* name_ai;
    };
    // The sums add rank values, a king being 13: kings, deuces and a five make 13+13+2+2+5 = 35,
    // while queens, threes and a four make 34. With a ten in place of the four hers is 40 and she
    // wins. In the tie both hands add up to 35.
    const Case cases[] = {
        {"he wins on score",
         {2, 15, 5, 6, 7},
         {3, 18, 33, 9, 24},
         900,
         700,
         "You Win! Beside you Pair",
         "Pair",
         ""},
        {"she wins on score",
         {3, 18, 33, 9, 24},
         {2, 15, 28, 6, 7},
         800,
         800,
         "I have won Beside me Three-tuple",
         "",
         "Three-tuple"},
        // Kings and deuces against queens and threes: equal scores, the sums decide.
        {"equal score, his sum higher",
         {13, 26, 2, 15, 5},
         {12, 25, 3, 16, 4},
         900,
         700,
         "Count of the cards\nOf my card 34\nOf you card 35\nYou Win!",
         "Two Pair",
         "Two Pair"},
        {"equal score, her sum higher",
         {13, 26, 2, 15, 5},
         {12, 25, 3, 16, 10},
         800,
         800,
         "Count of the cards\nOf my card 40\nOf you card 35\nI have won",
         "Two Pair",
         "Two Pair"},
        {"both without a combination",
         {2, 17, 32, 47, 10},
         {3, 18, 33, 48, 11},
         800,
         800,
         "Count of the cards\nOf my card 35\nOf you card 30\nI have won",
         "",
         ""},
        {"full tie",
         {13, 26, 2, 15, 5},
         {39, 52, 28, 41, 18},
         780,
         770,
         "The Tie up! The Rate is returned!",
         "Two Pair",
         "Two Pair"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        t.s.cards_my = c.mine;
        t.s.cards_ai = c.hers;
        t.s.bank = 100;
        t.s.money_my = 800;
        t.s.money_ai = 700;
        // The saved amounts differ from the current ones on purpose. A tie gives back 780 and 770,
        // which could not come from splitting the pot or from leaving the money alone.
        t.s.money_my_saved = 780;
        t.s.money_ai_saved = 770;
        t.game.proverka();
        EXPECT_EQ(t.s.money_my, c.want_my);
        EXPECT_EQ(t.s.money_ai, c.want_ai);
        // Paying out does not empty the pot, so the labels can still show what was won.
        EXPECT_EQ(t.s.bank, 100);
        const Effects effects = t.view.take();
        // Guards the indexing below. Effect 0 is the opening of the cards and effect 2 her
        // picture; her combination goes to Label12 before his goes to Label13.
        ASSERT_GE(effects.size(), 7u);
        EXPECT_EQ(effects[1], std::string("message ") + c.message);
        EXPECT_EQ(effects[3], std::string("label Label12 ") + c.name_ai);
        EXPECT_EQ(effects[4], std::string("label Label13 ") + c.name_my);
    }
}

// Scoring writes to keep_ai as a side effect. Slots 1 and 2 are her queens, while slot 4 is marked
// only because of his kings, so after a showdown the marks do not describe her hand alone. A later
// draw has to set them afresh.
TEST(Showdown, ScoringLeavesHerKeepMarksSet) {
    Table t;
    t.s.cards_my = {13, 26, 2, 15, 5};
    t.s.cards_ai = {12, 25, 3, 39, 4};  // her king matches his pair of kings
    t.game.proverka();
    EXPECT_EQ(t.s.keep_ai, (Hand{1, 2, 0, 4, 0}));
}

// A showdown that he wins for a pot of 50. Each test sets the money that decides whether the match
// goes on.
struct MatchEnd : ::testing::Test {
    Table t;
    void SetUp() override {
        t.s.girl = 7;
        t.s.cards_my = {2, 15, 5, 6, 7};    // a pair: he wins
        t.s.cards_ai = {3, 18, 33, 9, 24};  // nothing
        t.s.bank = 50;
    }
};

// Zero is not yet beaten: she stays at stage 4, the deal button remains enabled and no win is
// recorded. Only money below zero ends the match.
TEST_F(MatchEnd, HerMoneyAtZeroGoesOn) {
    t.s.money_ai = 0;
    t.s.money_my = 1550;
    t.game.proverka();
    EXPECT_EQ(t.view.take(),
              (Effects{"open", "message You Win! Beside you Pair", "partner 7 stage 4",
                       "label Label12 ", "label Label13 Pair", "enable ToolButton1", "enable N11",
                       "card Image6 3", "card Image7 18", "card Image8 33", "card Image9 9",
                       "card Image10 24", "sound 4", "close"}));
}

// The win is recorded after its message and before her cards are turned up. The deal button is
// enabled as after any showdown, then disabled because the match is over.
TEST_F(MatchEnd, BeatingHerRecordsTheWin) {
    t.s.money_ai = -1;
    // Any step but 0 would do here, so that the reset is seen. From 0 the next picture shown is
    // stage 1.
    t.s.view_step = 3;
    t.game.proverka();
    EXPECT_EQ(t.s.view_step, 0);
    EXPECT_EQ(t.view.take(),
              (Effects{"open", "message You Win! Beside you Pair", "partner 7 stage 5",
                       "label Label12 ", "label Label13 Pair", "enable ToolButton1", "enable N11",
                       "show ToolButton4", "disable ToolButton1", "message I have lost", "beaten 7",
                       "card Image6 3", "card Image7 18", "card Image8 33", "card Image9 9",
                       "card Image10 24", "sound 4", "close"}));
}

// The failed write puts a message where the record would be logged, and the hand runs on to its
// end: her cards turn up, the cards close and the labels are written.
TEST_F(MatchEnd, AFailedWriteIsShownAndTheHandStillFinishes) {
    t.view.fail_record = true;
    t.s.money_ai = -1;
    t.s.money_my = 1500;
    // With three moves made, the next one is the fourth and leads to the showdown. Both bets are
    // 0, so the move itself costs nothing and 1500 becomes 1550 from the pot alone.
    t.s.hod_count = 3;
    t.game.hod_my(0);
    const Effects effects = t.view.take();
    // Eleven effects of the finished showdown and five labels; the labels come after the close,
    // from the move and not from the settlement.
    const Effects tail(effects.end() - 16, effects.end());
    EXPECT_EQ(tail, join({{"show ToolButton4", "disable ToolButton1", "message I have lost",
                           "message Unable to write to /opt/tessaro/config.ini", "card Image6 3",
                           "card Image7 18", "card Image8 33", "card Image9 9", "card Image10 24",
                           "sound 4", "close"},
                          {"label Label2 My Rate 0", "label Label7 General Rate 50",
                           "label Label10 My Money -1"},
                          {"label Label3 Your Rate 0", "label Label11 Your Money 1550"}}))
        << "the labels show the money after the settlement";
}

// His money is already below zero before the showdown, and losing brings nothing back, so the
// match is lost with the hand.
TEST_F(MatchEnd, LosingTheMatchAtTheShowdown) {
    t.s.cards_my.swap(t.s.cards_ai);  // now she wins
    t.s.money_my = -3;
    t.s.money_ai = 1553;
    t.game.proverka();
    const Effects effects = t.view.take();
    // Skips the opening, the result, her picture and the two combination labels, to reach the four
    // effects of the lost match.
    const Effects middle(effects.begin() + 5, effects.begin() + 9);
    EXPECT_EQ(middle, (Effects{"enable ToolButton1", "enable N11", "disable ToolButton1",
                               "message The Yahoo! I have won! "}));
    // A lost match must not record a win over her, wherever among the effects it might appear.
    for (const std::string& e : effects)
        EXPECT_NE(e.rfind("beaten", 0), 0u) << e;
}

// A card file that cannot be opened stops each operation before anything moves.
TEST(CardFailure, NothingMovesWhenTheCardsCannotBeOpened) {
    // Each call below must open the cards before it changes state or logs anything. A move that
    // counted itself first would leave four moves made and no showdown.
    Table t;
    t.view.fail_open = true;
    t.s.cards_my = {1, 2, 3, 4, 5};
    t.s.cards_ai = {6, 7, 8, 9, 10};
    // Copied before the move count and the marks are set below, so it serves only for the cards,
    // the money and the pot.
    const TGameState before = t.s;
    EXPECT_THROW(t.game.deal(), std::runtime_error);
    EXPECT_THROW(t.game.rasklad_ai(), std::runtime_error);
    t.s.hod_count = 3;
    EXPECT_THROW(t.game.hod_my(15), std::runtime_error);  // the fourth move: her cards turn up
    EXPECT_EQ(t.s.hod_count, 3);
    t.s.hod_count = 2;
    t.s.change_open = true;
    t.s.marks_my[1] = true;
    EXPECT_THROW(t.game.discard(), std::runtime_error);
    EXPECT_TRUE(t.s.change_open) << "nothing was exchanged: Discard can be pressed again";
    EXPECT_EQ(t.s.cards_my, before.cards_my);
    EXPECT_EQ(t.s.cards_ai, before.cards_ai);
    EXPECT_EQ(t.s.money_my, before.money_my);
    EXPECT_EQ(t.s.money_ai, before.money_ai);
    EXPECT_EQ(t.s.bank, before.bank);
    // Not even the sound of the move or the opening itself is logged when the cards fail to open.
    EXPECT_TRUE(t.view.take().empty());
    EXPECT_EQ(t.random.left(), 0u);
}

// A card picture that cannot be shown partway through Discard: what was
// exchanged stays exchanged, marking ends, Discard stays enabled, and the
// next press shows the cards and finishes the exchange, then she bets. The
// hand ends as it would have without the failure, whichever card failed.
TEST(CardFailure, DiscardCanBePressedAgainWhenAPictureFails) {
    // The pictures go up in a fixed order, his five cards and then her five backs, so a count of 2
    // fails at his third card, 5 at her first back and 9 at her last.
    struct Case {
        const char* what;
        int fail_after;  // cards shown before the failure
    };
    for (const Case c : {Case{"his third new card", 2}, Case{"his last new card", 4},
                         Case{"her first back", 5}, Case{"her last back", 9}}) {
        SCOPED_TRACE(c.what);
        Table t;
        t.s.hod_count = 2;
        t.s.change_open = true;
        t.s.cards_my = {1, 2, 3, 4, 5};
        t.s.marks_my = {false, false, false, false, true};
        t.s.cards_ai = {20, 35, 50, 12, 45};  // nothing: she replaces all five
        // Eleven numbers for both presses together. An exchange repeated on the second press would
        // need more, and one that was lost would leave some over.
        t.random.add({0, 0, 0, 0, 6,          // his fifth card
                      40, 41, 42, 43, 44,     // her new hand
                      0});                    // she bets 1
        t.view.fail_show_after = c.fail_after;
        EXPECT_THROW(t.game.discard(), std::runtime_error);
        EXPECT_FALSE(t.s.change_open) << "no marking after an exchange";
        // The failure still closes the cards it opened, so the next press can open them again.
        EXPECT_EQ(t.view.open_depth, 0);
        Effects effects = t.view.take();
        EXPECT_EQ(std::count(effects.begin(), effects.end(), "disable ToolButton3"), 0)
            << "Discard stays available";
        // On a failure the marking ends before the close, while a Discard that succeeds closes
        // first and then ends it.
        const Effects tail(effects.end() - 3, effects.end());
        EXPECT_EQ(tail, (Effects{"hide Label1", "cursor default", "close"}));
        t.game.card_click(0);  // marking is over
        // Also empties the log, so the effects read after the second press are its own.
        EXPECT_TRUE(t.view.take().empty());

        t.view.fail_show_after = -1;  // the pictures can be read again
        t.game.discard();
        EXPECT_EQ(t.random.left(), 0u) << "nothing drawn twice, nothing left undrawn";
        EXPECT_EQ(t.s.cards_my, (Hand{1, 2, 3, 4, 6}));
        EXPECT_EQ(t.s.cards_ai, (Hand{40, 41, 42, 43, 44}));
        effects = t.view.take();
        // The second press shows all ten cards from the start, wherever the first one stopped, and
        // only then disables Discard.
        const Effects opening(effects.begin(), effects.begin() + 15);
        EXPECT_EQ(opening,
                  (Effects{"open", "card aimage1 1", "card aimage2 2", "card aimage3 3",
                           "card aimage4 4", "card aimage5 6", "card Image6 54", "card Image7 54",
                           "card Image8 54", "card Image9 54", "card Image10 54", "close",
                           "disable ToolButton3", "hide Label1", "cursor default"}));
        EXPECT_EQ(t.s.bet_ai, 1) << "she bets after the exchange";
    }
}

// A failed Discard left behind does not reach into the next hand.
TEST(CardFailure, ANewMatchForgetsAnInterruptedDiscard) {
    // The first Discard takes 6 into his first slot and fails at the first picture, before her
    // bet. If the new match still remembered it, the next Discard would skip the exchange and take
    // the leading 0 for her bet, leaving five numbers undrawn and 2 still in his second slot.
    Table t;
    t.s.hod_count = 2;
    t.s.change_open = true;
    t.s.cards_my = {1, 2, 3, 4, 5};
    t.s.marks_my = {true, false, false, false, false};
    t.s.cards_ai = {9, 22, 35, 48, 1};  // four of a kind: she keeps her hand
    t.random.add({6, 0, 0, 0, 0});
    t.view.fail_show_after = 0;
    EXPECT_THROW(t.game.discard(), std::runtime_error);
    t.view.fail_show_after = -1;
    t.game.start_match(3, false);
    t.view.take();
    t.s.hod_count = 2;
    t.s.change_open = true;
    t.s.marks_my = {false, true, false, false, false};
    t.random.add({0, 7, 0, 0, 0, 0});  // his second card, then her bet
    t.game.discard();
    EXPECT_EQ(t.random.left(), 0u);
    // The 6 is from the interrupted Discard: starting a match leaves the cards as they are until
    // the next deal.
    EXPECT_EQ(t.s.cards_my, (Hand{6, 7, 3, 4, 5})) << "a fresh Discard exchanges the new marks";
}

// Each bound belongs to the stage above it: 600 is still stage 1 and 599 is stage 2, in steps of
// 200 down to 0. Below zero it is stage 5, however far.
TEST(Pictures, StageFollowsHerMoney) {
    struct Case {
        int money, stage;
    };
    Table t;
    t.s.girl = 4;
    for (const Case c : {Case{800, 1},
                         {600, 1},
                         {599, 2},
                         {400, 2},
                         {399, 3},
                         {200, 3},
                         {199, 4},
                         {0, 4},
                         {-1, 5},
                         {-900, 5}}) {
        t.s.money_ai = c.money;
        t.game.set_image();
        EXPECT_EQ(t.view.take(), Effects{"partner 4 stage " + std::to_string(c.stage)}) << c.money;
    }
}

// The step counts up and goes from 5 back to 1; 0 occurs only as the start after a win and is
// never returned to. A match begins at step 1, so its first click shows stage 2.
TEST(Pictures, NextPictureCycle) {
    Table t;
    t.s.girl = 2;
    t.s.view_step = 0;  // just beaten: stage 5 on the screen
    for (const int stage : {1, 2, 3, 4, 5, 1, 2}) {
        t.game.next_picture();
        EXPECT_EQ(t.s.view_step, stage);
        EXPECT_EQ(t.view.take(), Effects{"partner 2 stage " + std::to_string(stage)});
    }
    t.s.view_step = 1;  // a match against a partner beaten before
    t.game.next_picture();
    EXPECT_EQ(t.view.take(), Effects{"partner 2 stage 2"});
}

// The language is read at each call, so changing it in the middle of a game affects the very next
// message.
TEST(Pictures, DoubleClickMessage) {
    Table t;
    t.game.partner_double_click();
    t.s.lang = 1000;
    t.game.partner_double_click();
    EXPECT_EQ(t.view.take(), (Effects{"message Yes! You are a rights... This really picture!",
                                      "message Да! Ты прав... Это действительно картинка! :-)))"}));
}

// Negative money is written with its sign, and a zero is written out and not left blank.
TEST(Display, LabelsInBothLanguagesWithSigns) {
    Table t;
    t.s.bet_ai = 15;
    t.s.bank = 0;
    t.s.money_ai = -12;
    t.s.bet_my = 0;
    t.s.money_my = 1612;
    t.game.vivod();
    t.s.lang = 1000;
    t.game.vivod();
    EXPECT_EQ(t.view.take(), join({labels(15, 0, -12, 0, 1612),
                                   {"label Label2 Моя ставка 15", "label Label7 Общая ставка 0",
                                    "label Label10 Мои деньги -12", "label Label3 Ваша ставка 0",
                                    "label Label11 Ваши деньги 1612"}}));
}

// She pays his last bet and her own: with his 15 and her 1 the pot goes from 40 to 56.
TEST(Partner, HerBetPaysHisLastStep) {
    struct Case {
        int bet_my, r, bet_ai, paid;
    };
    for (const Case c :
         {Case{0, 0, 1, 1}, {15, 0, 1, 16}, {0, 3, 15, 15}, {10, 1, 5, 15}, {5, 2, 10, 15}}) {
        Table t;
        t.s.bet_my = c.bet_my;
        t.s.bank = 40;
        // Too little for most of these bets on purpose: paying 16 leaves her at -13, so her bet is
        // not limited by what she has.
        t.s.money_ai = 3;
        t.random.add({c.r});
        t.game.hod_ai();
        EXPECT_EQ(t.s.bet_ai, c.bet_ai);
        EXPECT_EQ(t.s.bank, 40 + c.paid);
        EXPECT_EQ(t.s.money_ai, 3 - c.paid);
        EXPECT_EQ(t.view.take().back(), "notice My Rate " + std::to_string(c.bet_ai));
    }
}

// Starting a match sets both purses to 800 but leaves the pot and the bets alone, which is why the
// labels still show 5, 33 and 1. With `true` as the second argument ToolButton4 is shown at the
// end.
TEST(Match, NewGameAndStart) {
    Table t;
    t.s.money_my = 20;
    t.s.money_ai = 1580;
    t.s.bank = 33;
    t.s.bet_ai = 5;
    t.s.bet_my = 1;
    t.game.new_game();
    t.game.start_match(9, false);
    t.game.start_match(3, true);
    EXPECT_EQ(t.s.girl, 3);
    EXPECT_EQ(t.s.view_step, 1);
    EXPECT_EQ(t.s.bank, 33);
    const Effects start = join({{"enable ToolButton1"},
                                labels(5, 33, 800, 1, 800),
                                {"disable ToolButton3"},
                                kDisableBetting});
    EXPECT_EQ(t.view.take(),
              join({{"enable N11", "sound 1", "hide ToolButton4", "partner 9 stage 1"},
                    start,
                    {"partner 3 stage 1"},
                    start,
                    {"show ToolButton4"}}));
    // The number is refused before it is stored, so the match against 3 stands.
    EXPECT_THROW(t.game.start_match(13, false), std::out_of_range);
    EXPECT_EQ(t.s.girl, 3);
}

// A match can start while he is still marking cards. The draw must close with it, or clicks would
// go on marking cards in the new match.
TEST(Match, StartingAMatchDuringTheDrawClosesIt) {
    Table t;
    t.s.hod_count = 2;
    t.s.change_open = true;
    t.s.marks_my = {true, false, false, false, false};
    t.game.start_match(1, false);
    EXPECT_FALSE(t.s.change_open);
    const Effects effects = t.view.take();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "hide Label1"), effects.end());
    EXPECT_NE(std::find(effects.begin(), effects.end(), "cursor default"), effects.end());
    t.game.card_click(1);
    EXPECT_TRUE(t.view.take().empty()) << "no marking after the draw closed";
}

// Each phrase moves 200 from one side to the other, the first to him and the second to her. A
// trailing space, capitals or an empty entry match nothing. The labels are not rewritten, so the
// view stays silent either way.
TEST(Console, OnlyTheExactPhrasesMoveMoney) {
    struct Case {
        const char* entered;
        int money_my, money_ai;
    };
    for (const Case c : {Case{"mko qwvzx", 1000, 600},
                         {"gv,rny sowkad", 600, 1000},
                         {"mko qwvzx ", 800, 800},
                         {"MKO QWVZX", 800, 800},
                         {"", 800, 800}}) {
        Table t;
        t.game.console_enter(c.entered);
        EXPECT_EQ(t.s.money_my, c.money_my) << c.entered;
        EXPECT_EQ(t.s.money_ai, c.money_ai) << c.entered;
        EXPECT_TRUE(t.view.take().empty());
    }
}

// The console never takes a side past the money a kept match may hold: a
// step that would do nothing at all.
TEST(Console, StopsAtTheMostMoneyAMatchKeeps) {
    // Both sides have to stay between -most and most, and the step is made whole or not at all.
    // From most-200 he reaches exactly most; from most-199 he would pass it by 1, so her money
    // stays put too. The same holds for the side that pays, at -most.
    struct Case {
        const char* entered;
        int money_my, money_ai;  // before
        int after_my, after_ai;
    };
    constexpr int most = kMostMoney;
    for (const Case c : {Case{"mko qwvzx", most - 200, 0, most, -200},
                         {"mko qwvzx", most - 199, 0, most - 199, 0},
                         {"mko qwvzx", 0, 200 - most, 200, -most},
                         {"mko qwvzx", 0, 199 - most, 0, 199 - most},
                         {"gv,rny sowkad", 200 - most, 0, -most, 200},
                         {"gv,rny sowkad", 199 - most, 0, 199 - most, 0},
                         {"gv,rny sowkad", 0, most - 200, -200, most},
                         {"gv,rny sowkad", 0, most - 199, 0, most - 199}}) {
        Table t;
        t.s.money_my = c.money_my;
        t.s.money_ai = c.money_ai;
        t.game.console_enter(c.entered);
        EXPECT_EQ(t.s.money_my, c.after_my)
            << c.entered << " from " << c.money_my << " " << c.money_ai;
        EXPECT_EQ(t.s.money_ai, c.after_ai)
            << c.entered << " from " << c.money_my << " " << c.money_ai;
    }
}

}  // namespace
}  // namespace tessaro
