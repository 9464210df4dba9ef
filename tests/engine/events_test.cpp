// What the game tells its listeners: each event once, with what the rules
// settled, in order among the table's effects (a hand is told settled
// before any box about it opens).

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/game.h"
#include "engine/kept_match.h"
#include "engine/settled_hands.h"
#include "recording_view.h"

namespace tessaro {
namespace {

using testing::RecordingView;
using testing::Table;
using Effects = std::vector<std::string>;

std::string cards(const Hand& hand) {
    std::string out;
    for (const std::int32_t card : hand) {
        if (!out.empty()) {
            out += ' ';
        }
        out += std::to_string(card);
    }
    return out;
}

const char* outcome_name(HandResult::Outcome outcome) {
    switch (outcome) {
        case HandResult::Outcome::won:
            return "won";
        case HandResult::Outcome::lost:
            return "lost";
        case HandResult::Outcome::folded:
            return "folded";
        case HandResult::Outcome::tied:
            return "tied";
    }
    return "?";
}

// Each event as one line, written among the view's effects.
class EventLog : public GameListener {
  public:
    explicit EventLog(Effects& log) : log_(log) {}

    void happened(const GameEvent& event) override {
        std::visit([this](const auto& e) { log_.push_back("event " + line(e)); }, event);
    }

  private:
    static std::string n(std::int32_t v) { return std::to_string(v); }
    static std::string line(const event::MatchStart& e) {
        return "MatchStart " + n(e.girl) + " money " + n(e.money_my) + " " + n(e.money_ai);
    }
    static std::string line(const event::Deal& e) {
        return "Deal " + cards(e.mine) + " money " + n(e.money_my) + " " + n(e.money_ai);
    }
    static std::string line(const event::PartnerBet& e) {
        return "PartnerBet " + n(e.called) + "+" + n(e.raised) + " pot " + n(e.pot) + " money " +
               n(e.money_ai);
    }
    static std::string line(const event::PlayerMove& e) {
        return "PlayerMove " + n(e.called) + "+" + n(e.raised) + " pot " + n(e.pot) + " money " +
               n(e.money_my);
    }
    static std::string line(const event::DrawOpened&) { return "DrawOpened"; }
    static std::string line(const event::CardMarked& e) {
        std::string marks;
        for (const bool mark : e.marks) {
            marks += mark ? 'x' : '.';
        }
        return "CardMarked " + std::to_string(e.slot) + " " + marks;
    }
    static std::string line(const event::PlayerExchange& e) {
        std::string slots;
        for (std::size_t k = 0; k < 5; ++k) {
            if (e.exchanged[k]) {
                slots += std::to_string(k + 1);
            }
        }
        return "PlayerExchange [" + slots + "] " + cards(e.before) + " -> " + cards(e.after);
    }
    static std::string line(const event::PartnerExchange& e) {
        return "PartnerExchange " + n(e.count);
    }
    static std::string line(const event::Showdown& e) {
        return "Showdown " + cards(e.mine) + " / " + cards(e.hers) + " scores " + n(e.score_my) +
               " " + n(e.score_ai) + " names " + n(e.name_my) + " " + n(e.name_ai) + " sums " +
               n(e.sum_my) + " " + n(e.sum_ai) + (e.decided_by_sums ? " by sums " : " ") +
               outcome_name(e.outcome) + " pot " + n(e.pot) + " money " + n(e.money_my) + " " +
               n(e.money_ai);
    }
    static std::string line(const event::Fold& e) {
        return "Fold pot " + n(e.pot) + " money " + n(e.money_my) + " " + n(e.money_ai);
    }
    static std::string line(const event::PictureStage& e) {
        return "PictureStage " + n(e.girl) + " " + n(e.stage);
    }
    static std::string line(const event::MatchEnd& e) {
        return std::string("MatchEnd ") + n(e.girl) + (e.won ? " won" : " lost");
    }

    Effects& log_;
};

// Only the events of a stretch of effects, and the boxes among them.
Effects events_and_boxes(const Effects& effects) {
    Effects out;
    for (const std::string& e : effects) {
        if (e.rfind("event ", 0) == 0 || e.rfind("message ", 0) == 0) {
            out.push_back(e);
        }
    }
    return out;
}

struct Told : ::testing::Test {
    Table t;
    EventLog log{t.view.effects};
    void SetUp() override { t.game.listen(log); }
};

// The worked hand of the turn-flow tests: she opens 10, he raises 5, she
// answers 1, he calls, nobody marks, she keeps her straight and bets 15, he
// raises 10, she answers 5, he raises 1 and his flush takes the pot of 93.
TEST_F(Told, AWholeHandEventByEvent) {
    t.game.start_match(3, false);
    t.random.add({2, 4, 6, 8, 10, 16, 17, 31, 45, 20, 2});
    t.game.deal();
    t.random.add({0});
    t.game.hod_my(5);
    t.game.hod_my(0);
    t.random.add({3});
    t.game.discard();
    t.random.add({1});
    t.game.hod_my(10);
    t.game.hod_my(1);
    EXPECT_EQ(t.random.left(), 0u);
    EXPECT_EQ(
        events_and_boxes(t.view.take()),
        (Effects{"event MatchStart 3 money 800 800", "event Deal 2 4 6 8 10 money 800 800",
                 "event PartnerBet 0+10 pot 10 money 790", "event PlayerMove 10+5 pot 25 money 785",
                 "event PartnerBet 5+1 pot 31 money 784", "event PlayerMove 1+0 pot 32 money 784",
                 "event DrawOpened", "event PlayerExchange [] 2 4 6 8 10 -> 2 4 6 8 10",
                 "event PartnerExchange 0", "event PartnerBet 0+15 pot 47 money 769",
                 "event PlayerMove 15+10 pot 72 money 759",
                 "event PartnerBet 10+5 pot 87 money 754", "event PlayerMove 5+1 pot 93 money 753",
                 "event Showdown 2 4 6 8 10 / 16 17 31 45 20 scores 400 200 names 12036 "
                 "12035 sums 30 25 won pot 93 money 846 754",
                 "message You Win! Beside you Flash"}));
}

TEST_F(Told, ExchangesTellTheSlotsAndTheCounts) {
    t.s.hod_count = 2;
    t.s.change_open = true;
    t.s.cards_my = {1, 2, 3, 4, 5};
    t.s.cards_ai = {6, 7, 22, 36, 9};  // a pair of nines: she changes three
    t.s.marks_my = {false, true, false, false, true};
    t.random.add({0, 40, 0, 0, 41,   // his slots 2 and 5
                  42, 43, 0, 44, 0,  // her slots 1, 2 and 4 (she keeps the nines)
                  1});               // she bets 5
    t.game.discard();
    EXPECT_EQ(events_and_boxes(t.view.take()),
              (Effects{"event PlayerExchange [25] 1 2 3 4 5 -> 1 40 3 4 41",
                       "event PartnerExchange 3", "event PartnerBet 0+5 pot 5 money 795"}));
}

// A fold is told settled, and a lost match with it, before the boxes say so.
TEST_F(Told, AFoldIsToldBeforeItsBoxes) {
    t.s.girl = 5;
    t.s.hod_count = 0;
    t.s.bank = 15;
    t.s.money_my = 10;
    t.s.money_ai = 785;
    t.game.fold();
    EXPECT_EQ(events_and_boxes(t.view.take()),
              (Effects{"event Fold pot 15 money -5 815", "event MatchEnd 5 lost",
                       "message I have won", "message The Yahoo! I have won! "}));
}

// Her picture changes with her money, and a beaten partner ends the match,
// all before the result box.
TEST_F(Told, TheShowdownOfAWonMatch) {
    t.s.girl = 7;
    t.s.cards_my = {2, 15, 5, 6, 7};    // a pair
    t.s.cards_ai = {3, 18, 33, 9, 24};  // nothing
    t.s.bank = 50;
    t.s.money_ai = -1;
    t.s.money_my = 1550;
    t.game.proverka();
    const Effects told = events_and_boxes(t.view.take());
    ASSERT_EQ(told.size(), 5u);
    EXPECT_EQ(told[0].rfind("event Showdown 2 15 5 6 7 / 3 18 33 9 24", 0), 0u) << told[0];
    EXPECT_NE(told[0].find(" won pot 50 money 1600 -1"), std::string::npos) << told[0];
    EXPECT_EQ(told[1], "event MatchEnd 7 won");
    EXPECT_EQ(told[2], "message You Win! Beside you Pair");
    // The last stage, once its picture is up, before the box of the won match.
    EXPECT_EQ(told[3], "event PictureStage 7 5");
    EXPECT_EQ(told[4], "message I have lost");
}

TEST_F(Told, ThePictureStageIsToldWhenItChanges) {
    t.game.start_match(2, false);  // stage 1 on the table
    t.view.take();
    struct Case {
        int money_ai;
        const char* told;  // "" when the picture stays
    };
    for (const Case c : {Case{700, ""}, Case{599, "event PictureStage 2 2"}, Case{450, ""},
                         Case{150, "event PictureStage 2 4"}, Case{-5, "event PictureStage 2 5"}}) {
        SCOPED_TRACE(c.money_ai);
        t.s.money_ai = c.money_ai;
        t.game.set_image();
        Effects effects = t.view.take();
        Effects told;
        for (const std::string& e : effects) {
            if (e.rfind("event ", 0) == 0) {
                told.push_back(e);
            }
        }
        EXPECT_EQ(told, c.told[0] == '\0' ? Effects{} : Effects{c.told});
        if (!told.empty()) {
            EXPECT_EQ(effects.back(), c.told) << "told after the picture is shown";
        }
    }
}

// Equal scores decided by the card-value sums, and a tie.
TEST_F(Told, ShowdownsDecidedBySumsAndTies) {
    t.s.cards_my = {2, 16, 30, 44, 6};  // nothing, deuce to six of mixed blocks
    t.s.cards_ai = {3, 17, 31, 45, 7};
    t.s.bank = 20;
    t.s.money_my = t.s.money_my_saved = 790;
    t.s.money_ai = t.s.money_ai_saved = 790;
    t.game.proverka();
    Effects told = events_and_boxes(t.view.take());
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told[0].find(" by sums lost pot 20"), std::string::npos) << told[0];

    Table same;
    EventLog same_log(same.view.effects);
    same.game.listen(same_log);
    same.s.cards_my = {2, 3, 4, 5, 7};
    same.s.cards_ai = {15, 16, 17, 18, 20};  // the same ranks in another block
    same.s.bank = 20;
    same.s.money_my = same.s.money_my_saved = 800;
    same.s.money_ai = same.s.money_ai_saved = 800;
    same.s.money_my -= 10;
    same.s.money_ai -= 10;
    same.game.proverka();
    told = events_and_boxes(same.view.take());
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told[0].find(" tied pot 20 money 800 800"), std::string::npos) << told[0];
}

// The hands of the match as the history keeps them from the events: the
// worked hand to its showdown, then a hand folded at his first move.
TEST_F(Told, TheHistoryKeepsEachHandPlayed) {
    t.game.start_match(3, false);
    t.random.add({2, 4, 6, 8, 10, 16, 17, 31, 45, 20, 2, 0, 3, 1});
    t.game.deal();
    t.game.hod_my(5);
    t.game.hod_my(0);
    t.game.discard();
    t.game.hod_my(10);
    t.game.hod_my(1);
    t.random.add({1, 2, 3, 4, 5, 14, 15, 16, 17, 18, 0});
    t.game.deal();
    EXPECT_TRUE(t.game.history().ended_newest_first().size() == 1)
        << "a hand in play is not shown yet";
    t.game.fold();
    EXPECT_EQ(t.random.left(), 0u);

    const std::vector<PlayedHand> hands = t.game.history().ended_newest_first();
    ASSERT_EQ(hands.size(), 2u);
    const PlayedHand& folded = hands[0];
    EXPECT_EQ(folded.number, 2);
    EXPECT_EQ(folded.end, PlayedHand::End::fold);
    EXPECT_EQ(folded.outcome, HandResult::Outcome::folded);
    EXPECT_EQ(folded.dealt, (Hand{1, 2, 3, 4, 5}));
    EXPECT_FALSE(folded.drew);
    EXPECT_EQ(folded.bets[0], 1);
    EXPECT_EQ(folded.bets[1], PlayedHand::kNoBet);
    EXPECT_EQ(folded.pot, 1);
    EXPECT_EQ(folded.money_my, 846 - 1);  // a fold before his first move costs him the pot
    EXPECT_EQ(folded.money_ai, 754 - 1 + 2);

    const PlayedHand& shown = hands[1];
    EXPECT_EQ(shown.number, 1);
    EXPECT_EQ(shown.end, PlayedHand::End::showdown);
    EXPECT_EQ(shown.outcome, HandResult::Outcome::won);
    EXPECT_EQ(shown.dealt, (Hand{2, 4, 6, 8, 10}));
    EXPECT_TRUE(shown.drew);
    EXPECT_EQ(shown.exchanged, (std::array<bool, 5>{}));
    EXPECT_EQ(shown.got, shown.dealt);
    EXPECT_EQ(shown.partner_drew, 0);
    EXPECT_EQ(shown.hers, (Hand{16, 17, 31, 45, 20}));
    EXPECT_EQ(shown.bets, (std::array<std::int32_t, 8>{10, 5, 1, 0, 15, 10, 5, 1}));
    EXPECT_EQ(shown.pot, 93);
    EXPECT_EQ(shown.name_my, 12036);
    EXPECT_EQ(shown.name_ai, 12035);
    EXPECT_FALSE(shown.decided_by_sums);
    EXPECT_EQ(shown.money_my, 846);
    EXPECT_EQ(shown.money_ai, 754);

    // Kept and taken up, the same hands; a new match starts without them.
    Table again;
    again.game.restore(load_match(save_match(t.game.kept())));
    EXPECT_EQ(again.game.history().hands(), t.game.history().hands());
    again.game.start_match(4, false);
    EXPECT_TRUE(again.game.history().hands().empty());
}

// The record's view of each hand, taken from the events, is the game's own
// account of how it ended (take_hand_result), every way a hand can end.
void expect_same_ending(const std::optional<HandResult>& told,
                        const std::optional<HandResult>& game, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(told.has_value(), game.has_value());
    if (!game) {
        return;
    }
    EXPECT_EQ(outcome_name(told->outcome), outcome_name(game->outcome));
    EXPECT_EQ(told->girl, game->girl);
    EXPECT_EQ(told->cards, game->cards);
    EXPECT_EQ(told->score, game->score);
    EXPECT_EQ(told->sum, game->sum);
    EXPECT_EQ(told->pot, game->pot);
    EXPECT_EQ(told->match_won, game->match_won);
    EXPECT_EQ(told->match_lost, game->match_lost);
}

TEST(SettledHands, EachHandEndsAsTheGameSaysInAMatchPlayed) {
    Table t;
    SettledHands settled;
    t.game.listen(settled);
    t.game.start_match(3, false);
    t.random.add({2, 4, 6, 8, 10, 16, 17, 31, 45, 20, 2, 0, 3, 1});
    t.game.deal();
    t.game.hod_my(5);
    t.game.hod_my(0);
    t.game.discard();
    t.game.hod_my(10);
    expect_same_ending(settled.take(), t.game.take_hand_result(), "before the showdown");
    t.game.hod_my(1);
    expect_same_ending(settled.take(), t.game.take_hand_result(), "his flush");
    EXPECT_FALSE(settled.take()) << "taken once";
    t.random.add({1, 2, 3, 4, 5, 14, 15, 16, 17, 18, 0});
    t.game.deal();
    t.game.fold();
    expect_same_ending(settled.take(), t.game.take_hand_result(), "folded at once");
    EXPECT_FALSE(settled.match_over());
}

TEST(SettledHands, EachHandEndsAsTheGameSaysInMatchesTakenUp) {
    struct Ending {
        const char* what;
        bool fold;
        std::int32_t money_my, money_ai;  // before the ending
        Hand mine, hers;
        bool over;  // the match is over
    };
    const Hand pair{2, 15, 5, 6, 7};
    const Hand nothing{3, 18, 33, 9, 24};
    const Ending endings[] = {
        {"a fold", true, 500, 700, pair, nothing, false},
        {"a fold that loses the match", true, -5, 785, pair, nothing, true},
        {"a showdown won", false, 500, 700, pair, nothing, false},
        {"a showdown that wins the match", false, 500, -1, pair, nothing, true},
        {"a showdown lost", false, 500, 700, nothing, pair, false},
        {"a showdown that loses the match", false, -3, 700, nothing, pair, true},
        {"lost by the sums", false, 790, 790, {2, 16, 30, 44, 6}, {3, 17, 31, 45, 7}, false},
        {"a tie", false, 790, 790, {2, 3, 4, 5, 7}, {15, 16, 17, 18, 20}, false},
    };
    for (const Ending& e : endings) {
        Table t;
        SettledHands settled;
        t.game.listen(settled);
        t.s.girl = 6;
        t.s.hod_count = e.fold ? 1 : 3;
        t.s.cards_my = e.mine;
        t.s.cards_ai = e.hers;
        t.s.bank = 20;
        t.s.money_my = e.money_my;
        t.s.money_ai = e.money_ai;
        t.s.money_my_saved = e.money_my + 10;
        t.s.money_ai_saved = e.money_ai + 10;
        settled.taken_up(t.s.girl, t.s.cards_my);
        if (e.fold) {
            t.game.fold();
        } else {
            t.game.proverka();
        }
        EXPECT_EQ(settled.match_over(), e.over) << e.what;
        EXPECT_EQ(t.game.match_over(), e.over) << e.what;
        expect_same_ending(settled.take(), t.game.take_hand_result(), e.what);
    }
}

// Every listener hears every event, in the order they came; one that
// stopped hears nothing more.
TEST(Listeners, EachHearsInTurnUntilItStops) {
    Table t;
    Effects first, second;
    EventLog a(first), b(second);
    t.game.listen(a);
    t.game.listen(b);
    t.game.start_match(1, false);
    t.game.stop_listening(a);
    t.game.start_match(2, false);
    EXPECT_EQ(first, (Effects{"event MatchStart 1 money 800 800"}));
    EXPECT_EQ(second,
              (Effects{"event MatchStart 1 money 800 800", "event MatchStart 2 money 800 800"}));
}

// An event is a plain value: it can be kept and compared after the game moved on.
static_assert(std::is_copy_constructible_v<GameEvent>);

}  // namespace
}  // namespace tessaro
