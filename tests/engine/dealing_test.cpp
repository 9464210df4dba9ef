#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/game.h"
#include "recording_view.h"
#include "resources/strings.h"

namespace tessaro {
namespace {

using testing::RecordingView;
using testing::Table;
using Effects = std::vector<std::string>;

TEST(Passes, ARefusedCardAbandonsTheWholePass) {
    Table t;
    t.s.cards_ai = {10, 11, 12, 13, 14};  // last hand's cards: his deal does not look at them
    t.s.marks_my = {true, false, true, false, false};
    t.random.add({5, 5,           // repeats slot 1: the pass is thrown away
                  1, 2, 3, 4, 0,  // 0 at slot 5: thrown away as well
                  10, 11, 12, 13, 14});
    t.game.rasklad_my();
    EXPECT_EQ(t.random.left(), 0u);
    EXPECT_EQ(t.s.cards_my, (Hand{10, 11, 12, 13, 14}));
    EXPECT_EQ(t.s.marks_my, (std::array<bool, 5>{}));
    EXPECT_EQ(t.view.take(),
              (Effects{"open", "card aimage1 10", "card aimage2 11", "card aimage3 12",
                       "card aimage4 13", "card aimage5 14", "close"}));
}

TEST(Passes, PartnerDealRefusesThePlayersCards) {
    Table t;
    t.s.cards_my = {1, 2, 3, 4, 5};
    t.s.backshirt = 60;
    t.random.add({20, 21, 3,  // his three: the whole pass starts again
                  20, 21, 22, 23, 24});
    t.game.rasklad_ai();
    EXPECT_EQ(t.random.left(), 0u);
    EXPECT_EQ(t.s.cards_ai, (Hand{20, 21, 22, 23, 24}));
    EXPECT_EQ(t.view.take(), (Effects{"open", "card Image6 60", "card Image7 60", "card Image8 60",
                                      "card Image9 60", "card Image10 60", "close"}));
}

// The language chosen is the one of every text after it; an offset of no
// language is refused and leaves the one there was.
TEST(Passes, TheChosenLanguageSpeaksFromThenOn) {
    Table t;
    t.s.lang = 0;
    for (const int refused : {-1000, 1, 999, 8500, 99000}) {
        EXPECT_THROW(t.game.set_language(refused), std::invalid_argument) << refused;
        EXPECT_EQ(t.s.lang, 0);
    }
    t.game.set_language(2000);
    EXPECT_EQ(t.s.lang, 2000);
    t.s.hod_count = 1;
    t.s.bank = 15;
    t.s.money_my = 500;
    t.s.money_ai = 500;
    t.game.fold();
    const Effects told = t.view.take();
    const std::string german = "message " + std::string(text(12040, 2000));
    EXPECT_NE(german, "message I have won");
    EXPECT_NE(std::find(told.begin(), told.end(), german), told.end());
}

// The chosen card back is the one her cards are dealt with; a number that is
// no card back is refused and leaves the one there was.
TEST(Passes, TheChosenBackIsTheOneDealt) {
    Table t;
    t.s.cards_my = {1, 2, 3, 4, 5};
    t.s.backshirt = 54;
    for (const int refused : {0, 53, 66, -54}) {
        EXPECT_THROW(t.game.set_backshirt(refused), std::invalid_argument) << refused;
    }
    for (const int back : {65, 54, 59}) {
        t.game.set_backshirt(back);
        EXPECT_EQ(t.s.backshirt, back);
    }
    t.random.add({20, 21, 22, 23, 24});
    t.game.rasklad_ai();
    EXPECT_EQ(t.view.take(), (Effects{"open", "card Image6 59", "card Image7 59", "card Image8 59",
                                      "card Image9 59", "card Image10 59", "close"}));
}

TEST(Passes, PlayersExchangeDrawsAtKeptSlotsAndTestsThemToo) {
    Table t;
    t.s.cards_my = {1, 2, 3, 4, 5};
    t.s.cards_ai = {30, 31, 32, 33, 34};
    t.s.marks_my = {true, false, true, false, false};
    t.random.add({30,                  // her card at slot 1: refused
                  4, 50, 7, 50,        // slot 1 takes his own 4, which kept slot 4 then repeats
                  1, 52, 3, 51, 40});  // his own cards back in their slots are allowed
    t.game.diskard_my();
    EXPECT_EQ(t.random.left(), 0u);
    EXPECT_EQ(t.s.cards_my, (Hand{1, 2, 3, 4, 5}));
    EXPECT_EQ(t.s.marks_my, (std::array<bool, 5>{true, false, true, false, false}));
    EXPECT_EQ(t.view.take(), (Effects{"open", "card aimage1 1", "card aimage2 2", "card aimage3 3",
                                      "card aimage4 4", "card aimage5 5", "close"}));
}

TEST(Passes, PartnerKeepsHerPairAndMayTakeHisDiscards) {
    Table t;
    t.s.cards_my = {40, 41, 42, 43, 44};
    t.s.cards_ai = {9, 2, 22, 5, 6};  // nines at slots 1 and 3
    t.s.keep_ai = {0, 0, 0, 4, 0};    // stale marks are cleared first
    t.random.add({0, 40,              // dropped at kept slot 1; his 40 at slot 2: refused
                  0, 2, 0, 3, 11});   // her own old deuce comes back: allowed
    t.game.diskard_ai();
    EXPECT_EQ(t.random.left(), 0u);
    EXPECT_EQ(t.s.cards_ai, (Hand{9, 2, 22, 3, 11}));
    EXPECT_EQ(t.s.keep_ai, (Hand{1, 0, 3, 0, 0}));
}

TEST(Passes, AScriptThatRunsOutFailsLoudly) {
    Table t;
    t.random.add({7, 7, 7});
    EXPECT_THROW(t.game.rasklad_my(), std::logic_error);
    EXPECT_EQ(t.view.open_depth, 0);  // the card faces were closed on the way out
}

TEST(Marking, ClicksToggleBetweenBackAndFace) {
    Table t;
    t.s.cards_my = {1, 2, 3, 4, 5};
    t.s.backshirt = 57;
    t.game.card_click(2);  // the draw is closed: nothing at all
    EXPECT_TRUE(t.view.take().empty());
    t.s.change_open = true;
    t.game.card_click(2);
    EXPECT_EQ(t.s.marks_my, (std::array<bool, 5>{false, false, true, false, false}));
    t.game.card_click(2);
    EXPECT_EQ(t.s.marks_my, (std::array<bool, 5>{}));
    EXPECT_EQ(t.view.take(), (Effects{"sound 3", "open", "card aimage3 57", "close", "sound 3",
                                      "open", "card aimage3 3", "close"}));
}

TEST(Marking, AClickWhoseCardCannotBeShownLeavesNoMark) {
    Table t;
    t.s.cards_my = {1, 2, 3, 4, 5};
    t.s.change_open = true;
    t.view.fail_open = true;
    EXPECT_THROW(t.game.card_click(0), std::runtime_error);
    EXPECT_FALSE(t.s.marks_my[0]);
    t.view.fail_open = false;
    t.view.fail_show_after = 0;
    EXPECT_THROW(t.game.card_click(0), std::runtime_error);
    EXPECT_FALSE(t.s.marks_my[0]);
    EXPECT_EQ(t.view.open_depth, 0);
}

TEST(Faces, TurningHerCardsUp) {
    Table t;
    t.s.cards_ai = {52, 1, 17, 30, 8};
    t.game.vskr_ai();
    EXPECT_EQ(t.view.take(), (Effects{"open", "card Image6 52", "card Image7 1", "card Image8 17",
                                      "card Image9 30", "card Image10 8", "close"}));
}

}  // namespace
}  // namespace tessaro
