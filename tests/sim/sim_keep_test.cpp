// `tessaro-sim play` cut after any action with --stop-after, its match kept
// with --save, and played on from the kept file with --resume.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "sim_run.h"

namespace {

using namespace sim_test;
namespace fs = std::filesystem;

// One action of the simulated player, read back from a history.
struct Action {
    enum Kind { start, deal, move, mark, discard, fold };
    Kind kind;
    std::size_t lines_done;  // history lines printed once it is done
    long number = 0;         // move: which of the hand, 1..4
    std::string marks;       // mark: the player's marks once it is done
    bool ends_match = false;
};

Action action(Action::Kind kind, std::size_t lines_done, long number = 0, std::string marks = {}) {
    Action a;
    a.kind = kind;
    a.lines_done = lines_done;
    a.number = number;
    a.marks = std::move(marks);
    return a;
}

const char* name(Action::Kind kind) {
    static const char* names[] = {"start", "deal", "move", "mark", "discard", "fold"};
    return names[kind];
}

std::string first_word(const std::string& line) {
    return line.substr(0, line.find(' '));
}

// Every action a history shows, in order: the new match before the first
// hand and after each match, Deal, each move and Fold, the marking clicks
// (from the marks of the discard line), Discard. Her answers, the showdown
// and the end of a match belong to the action they follow.
std::vector<Action> actions_of(const std::vector<std::string>& events) {
    std::vector<Action> actions{action(Action::start, 0)};
    long moves = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string kind = first_word(events[i]);
        if (kind == "deal") {
            if (i > 0 && first_word(events[i - 1]) == "match")
                actions.push_back(action(Action::start, i));
            actions.push_back(action(Action::deal, i + 1));
            moves = 0;
        } else if (kind == "my") {
            actions.push_back(action(Action::move, i + 1, ++moves));
        } else if (kind == "fold") {
            actions.push_back(action(Action::fold, i + 1));
        } else if (kind == "discard") {
            const std::string marks = events[i].substr(8, 5);
            std::string made(5, '0');
            for (std::size_t k = 0; k < 5; ++k) {
                if (marks[k] == '1') {
                    made[k] = '1';
                    actions.push_back(action(Action::mark, i, 0, made));
                }
            }
            actions.push_back(action(Action::discard, i + 1));
        } else {
            actions.back().lines_done = i + 1;
            actions.back().ends_match = actions.back().ends_match || kind == "match";
        }
    }
    return actions;
}

// The table after the first `count` lines of a history, as the "resume" line
// of a run that takes it up prints it: ten cards, the moves of the hand, the
// pot, his money and hers.
std::vector<long> table_after(const std::vector<std::string>& events, std::size_t count,
                              bool new_match) {
    std::vector<long> cards(10, 0);
    long moves = 0, pot = 0, mine = 800, hers = 800;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string kind = first_word(events[i]);
        std::vector<long> v = numbers(events[i], kind == "discard" ? 2 : 1);
        if (kind == "deal") {
            cards.assign(v.begin(), v.begin() + 10);
            moves = 0;
            mine = v[10];
            hers = v[11];
        } else if (kind == "discard") {
            cards = v;
        } else if (kind == "ai" || kind == "my" || kind == "fold" || kind == "showdown") {
            moves += kind == "my" ? 1 : 0;
            pot = v[v.size() - 3];
            mine = v[v.size() - 2];
            hers = v[v.size() - 1];
        }
    }
    if (new_match) {
        mine = hers = 800;
    }
    cards.insert(cards.end(), {moves, pot, mine, hers});
    return cards;
}

class SimKeep : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = ::testing::TempDir() + "sim_keep_" + std::to_string(::getpid()) + ".txt";
        fs::remove(file_);
    }
    void TearDown() override { fs::remove(file_); }

    std::string file_;
};

// The first time each kind of action comes (each move of a hand a kind of
// its own); then, when asked, the action that ends the first match and the
// new match after it.
std::vector<std::size_t> cuts_of(const std::vector<Action>& actions, bool match_end) {
    std::vector<std::size_t> cuts;
    std::set<long> seen;
    for (std::size_t k = 0; k < actions.size(); ++k) {
        if (seen.insert(actions[k].kind * 10 + actions[k].number).second)
            cuts.push_back(k);
        if (match_end && actions[k].ends_match) {
            if (cuts.back() != k)
                cuts.push_back(k);
            if (k + 1 < actions.size())
                cuts.push_back(k + 1);
            break;
        }
    }
    return cuts;
}

// For each seed and policy: every kind of moment to cut, the file kept there,
// and a run that takes it up and plays on from exactly that table.
TEST_F(SimKeep, CutAnywhereAndPlayOn) {
    const long kHands = 200, kMoreHands = 12;
    for (const char* policy : {"call", "random"}) {
        for (const int seed : {3, 8, 21}) {
            const std::string play = std::string("play --history --hands ") +
                                     std::to_string(kHands) + " --policy " + policy + " --seed " +
                                     std::to_string(seed);
            const SimRun whole = run(play);
            ASSERT_EQ(whole.status, 0) << whole.err;
            const std::vector<std::string> events = history(whole.out);
            const std::vector<Action> actions = actions_of(events);
            // A match takes hundreds of actions, each written to the disk
            // when kept: one seed a policy goes that far.
            const bool match_end = seed == 3;
            const std::vector<std::size_t> cuts = cuts_of(actions, match_end);
            if (match_end) {
                ASSERT_TRUE(std::any_of(cuts.begin(), cuts.end(),
                                        [&](std::size_t k) { return actions[k].ends_match; }))
                    << "no match ends in " << kHands << " hands";
            }
            for (const std::size_t k : cuts) {
                const Action& last = actions[k];
                SCOPED_TRACE(std::string(policy) + " seed " + std::to_string(seed) +
                             ", cut after " + std::to_string(k + 1) + " actions, the last " +
                             name(last.kind) +
                             (last.kind == Action::move ? " " + std::to_string(last.number) : ""));
                fs::remove(file_);
                const SimRun cut =
                    run(play + " --save " + file_ + " --stop-after " + std::to_string(k + 1));
                ASSERT_EQ(cut.status, 0) << cut.err;
                const std::vector<std::string> done(events.begin(),
                                                    events.begin() + last.lines_done);
                EXPECT_EQ(history(cut.out), done);
                auto tally = summary(cut.out);
                long ended = 0;
                for (const std::string& line : done) {
                    const std::string kind = first_word(line);
                    ended += kind == "fold" || kind == "showdown";
                }
                EXPECT_EQ(tally["hands"], ended);
                EXPECT_EQ(tally["invariant_violations"], 0);
                if (last.ends_match) {
                    EXPECT_FALSE(fs::exists(file_)) << "a match that is over is not kept";
                    continue;
                }
                ASSERT_TRUE(fs::exists(file_));

                const SimRun more =
                    run("play --history --hands " + std::to_string(kMoreHands) + " --policy " +
                        policy + " --seed 99 --resume " + file_ + " --save " + file_);
                ASSERT_EQ(more.status, 0) << more.err;
                tally = summary(more.out);
                EXPECT_EQ(tally["invariant_violations"], 0);
                EXPECT_EQ(tally["hands"], kMoreHands);
                EXPECT_EQ(
                    tally["player_wins"] + tally["partner_wins"] + tally["ties"] + tally["folds"],
                    kMoreHands);
                const std::vector<std::string> after = history(more.out);
                ASSERT_GE(after.size(), 2u);
                ASSERT_EQ(first_word(after[0]), "resume");
                const std::vector<long> table = numbers(after[0], 1);
                EXPECT_EQ(table, table_after(events, last.lines_done, last.kind == Action::start));
                const long mine = table[12], hers = table[13], pot = table[11];

                // The first thing the resumed run does is what the table lets
                // the player do next, with the money where the cut left it.
                const std::string next = first_word(after[1]);
                const std::vector<long> v = numbers(after[1], next == "discard" ? 2 : 1);
                const bool hand_over = last.kind == Action::start || last.kind == Action::fold ||
                                       (last.kind == Action::move && last.number == 4);
                if (hand_over) {
                    ASSERT_EQ(next, "deal");
                    EXPECT_EQ(v[10], mine);
                    EXPECT_EQ(v[11], hers);
                } else if (last.kind == Action::mark ||
                           (last.kind == Action::move && last.number == 2)) {
                    ASSERT_EQ(next, "discard");
                    const std::string marks = after[1].substr(8, 5);
                    if (last.kind == Action::mark) {
                        EXPECT_EQ(marks, last.marks) << "the marks made before the cut are kept";
                    }
                    for (std::size_t slot = 0; slot < 5; ++slot) {
                        if (marks[slot] == '0') {
                            EXPECT_EQ(v[slot], table[slot]) << "an unmarked card stays";
                        }
                    }
                } else if (next == "my") {
                    EXPECT_EQ(v[3], hers);
                    EXPECT_EQ(v[1] + v[2], pot + mine);
                } else {
                    ASSERT_EQ(next, "fold");
                    EXPECT_EQ(v[1] + v[2], pot + mine + hers);
                }
                EXPECT_EQ(fs::exists(file_), first_word(after.back()) != "match")
                    << "the resumed run keeps its match in the file too";
            }
        }
    }
}

// A draw kept open before any card was marked is marked on taking it up, by
// the policy that plays on; a draw with marks goes on to Discard with them.
TEST_F(SimKeep, TheDrawIsMarkedOnceAfterAResume) {
    // Start, Deal, two moves: the draw is open.
    ASSERT_EQ(run("play --hands 10 --seed 5 --save " + file_ + " --stop-after 4").status, 0);
    const std::string open = slurp(file_);
    const auto first_marks = [&](const char* policy, int seed) {
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << open;
        const SimRun r = run(std::string("play --history --hands 1 --resume ") + file_ +
                             " --policy " + policy + " --seed " + std::to_string(seed));
        const std::vector<std::string> events = history(r.out);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_GE(events.size(), 2u);
        return events.size() < 2 ? std::string() : events[1].substr(0, 13);
    };
    int marked = 0;
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(first_marks("call", seed), "discard 00000");
        const std::string marks = first_marks("random", seed);
        EXPECT_EQ(marks.rfind("discard ", 0), 0u) << marks;
        marked += marks != "discard 00000";
    }
    EXPECT_GT(marked, 0) << "the random policy marks cards in some draw of eight";
}

TEST_F(SimKeep, NoActionNoFile) {
    const SimRun r = run("play --hands 5 --seed 1 --save " + file_ + " --stop-after 0");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(summary(r.out)["hands"], 0);
    EXPECT_FALSE(fs::exists(file_));
}

std::string with_line(std::string text, const std::string& name, const std::string& line) {
    const std::size_t at = text.find("\n" + name + " ");
    EXPECT_NE(at, std::string::npos) << name;
    const std::size_t end = text.find('\n', at + 1);
    return text.replace(at + 1, end - at - 1, line);
}

// A file that cannot be taken ends the run at once with status 1 and says
// why; the file stays as it was.
TEST_F(SimKeep, ADamagedFileIsRefused) {
    ASSERT_EQ(run("play --hands 10 --seed 5 --save " + file_ + " --stop-after 8").status, 0);
    const std::string good = slurp(file_);
    const auto field = [&](const std::string& name) {
        const std::size_t at = good.find("\n" + name + " ") + 1;
        return numbers(good.substr(at, good.find('\n', at) - at), 1);
    };
    const std::vector<long> my_cards = field("my-cards"), her_cards = field("her-cards");
    ASSERT_EQ(my_cards.size(), 5u);
    ASSERT_EQ(her_cards.size(), 5u);
    std::string twice = "her-cards " + std::to_string(my_cards[2]);
    for (std::size_t k = 1; k < 5; ++k)
        twice += " " + std::to_string(her_cards[k]);

    struct Damage {
        const char* what;
        std::string text;
        const char* says;  // a word of the reason given
    };
    const std::vector<Damage> damages{
        {"empty", "", "empty"},
        {"cut in a line", good.substr(0, good.size() / 2), "cut short"},
        {"without its end", good.substr(0, good.rfind("end\n")), "cut short"},
        {"a card twice", with_line(good, "her-cards", twice), "twice"},
        {"an unknown partner", with_line(good, "partner", "partner 13"), "partner"},
        {"an unknown version", "tessaro-match 99" + good.substr(good.find('\n')), "version"},
        {"another kind of file", "[Configuration]\nLanguage=English\n", "not"},
        {"a word for a number", with_line(good, "pot", "pot many"), "pot"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << damage.text;
        const SimRun r =
            run("play --history --hands 3 --seed 1 --resume " + file_ + " --save " + file_);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_EQ(r.err.rfind("tessaro-sim play: cannot resume from " + file_ + ": ", 0), 0u)
            << r.err;
        EXPECT_NE(r.err.find(damage.says), std::string::npos) << r.err;
        EXPECT_EQ(slurp(file_), damage.text);
    }
    for (const std::string& elsewhere : {file_ + ".missing", ::testing::TempDir()}) {
        SCOPED_TRACE(elsewhere);
        const SimRun r = run("play --hands 3 --resume '" + elsewhere + "'");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("tessaro-sim play: cannot resume from ", 0), 0u) << r.err;
    }

    std::ofstream(file_, std::ios::binary | std::ios::trunc) << good;
    const SimRun r = run("play --hands 3 --seed 1 --resume " + file_);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(summary(r.out)["invariant_violations"], 0);
}

}  // namespace
