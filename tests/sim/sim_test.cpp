// Runs the built tessaro-sim as a user would and reads what it prints.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim_run.h"

namespace {

using namespace sim_test;

TEST(SimScore, AnswersEachHand) {
    const SimRun r = run("score",
                         "1 2 3 4 5\n"           // ace to five in one block
                         "13 26 2 15 5\n"        // kings and deuces
                         "\t52 1 14 27 40 \r\n"  // four aces and a king, blanks around
                         "12 13 14 2 4\n"        // queen, king, ace, deuce, four: no run
                         "2 17 32 47 10\n");     // nothing
    EXPECT_EQ(r.status, 0) << r.err;
    // In these answers the fourth number is the sum of the first three, as in 0 + 200 + 400 = 600.
    // The fifth is the sum of the ranks with the ace as 14: 14 + 2 + 3 + 4 + 5 = 28 for the first
    // hand. Ranks repeat every thirteen cards, so 15 is a deuce like 2.
    EXPECT_EQ(r.out,
              "0 200 400 600 28 12037\n"
              "55 0 0 55 35 12032\n"
              "614 0 0 614 69 12037\n"
              "0 0 0 0 45 0\n"
              "0 0 0 0 30 0\n");
    EXPECT_EQ(r.err, "");
}

TEST(SimScore, ABadLineStopsWithItsNumber) {
    // The numbers 53 and 0 lie just outside the pack, and an empty line counts as bad instead of
    // being skipped. The last case ends in a number too large for 64 bits.
    for (const char* bad :
         {"1 2 3 4", "1 2 3 4 5 6", "1 2 3 4 53", "0 2 3 4 5", "1 2 3 4 4", "1 2 x 4 5",
          "1 2 3 4 5x", "-1 2 3 4 5", "", "1,2,3,4,5", "0001 2 3 4 5 99999999999999999999"}) {
        SCOPED_TRACE(bad);
        // A good hand follows the bad line: had the run gone on, it would give a third line of
        // output.
        const SimRun r =
            run("score", std::string("1 2 3 4 5\n2 3 4 5 6\n") + bad + "\n7 8 9 10 11\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(lines(r.out).size(), 2u) << "the lines before it are answered";
        EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    }
}

TEST(SimDeal, TenDifferentCardsPerDealAndSeedsRepeat) {
    const SimRun a = run("deal --deals 200 --seed 9");
    // The same options in the other order must give the same deals.
    const SimRun b = run("deal --seed 9 --deals 200");
    const SimRun c = run("deal --deals 200 --seed 10");
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
    const auto all = lines(a.out);
    ASSERT_EQ(all.size(), 200u);
    for (const std::string& line : all) {
        const auto cards = numbers(line);
        ASSERT_EQ(cards.size(), 10u) << line;
        // A set drops repeats, so ten entries mean ten different cards.
        EXPECT_EQ(std::set<long>(cards.begin(), cards.end()).size(), 10u) << line;
        for (const long card : cards) {
            EXPECT_GE(card, 1);
            EXPECT_LE(card, 52);
        }
    }
    // Zero deals is a valid request with nothing to print, unlike -1, which is refused as a bad
    // argument.
    EXPECT_EQ(run("deal --deals 0").out, "");
}

TEST(SimPlay, SummaryForEachPolicy) {
    const std::vector<std::string> expected_keys{
        "hands",        "player_wins",      "partner_wins",        "ties", "folds", "matches_won",
        "matches_lost", "hands_per_second", "invariant_violations"};
    for (const char* policy : {"call", "random", "fold"}) {
        SCOPED_TRACE(policy);
        const SimRun r = run(std::string("play --hands 3000 --seed 4 --policy ") + policy);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> keys;
        auto v = summary(r.out, &keys);
        // The map sorts its keys, so their printed order is checked through the separate list.
        // This also catches a missing key, which the lookups below would read as 0, enough to pass
        // the check for no violations.
        EXPECT_EQ(keys, expected_keys);
        EXPECT_EQ(v["hands"], 3000);
        EXPECT_EQ(v["invariant_violations"], 0);
        // A hand ends in exactly one of these four ways, so the counts must add up to the hands
        // played.
        EXPECT_EQ(v["player_wins"] + v["partner_wins"] + v["ties"] + v["folds"], 3000);
        EXPECT_GT(v["hands_per_second"], 0);
        if (std::string(policy) == "fold") {
            EXPECT_EQ(v["folds"], 3000);
            EXPECT_EQ(v["matches_won"], 0);
            EXPECT_GT(v["matches_lost"], 0) << "folding at once costs her opening bet every hand";
        } else if (std::string(policy) == "call") {
            EXPECT_EQ(v["folds"], 0);
        } else {
            EXPECT_GT(v["folds"], 0);
            EXPECT_GT(v["player_wins"], 0);
        }
    }
}

// Every money line of the history adds up to the 1600 of a match, hands and
// events come in the order of the rules, and the counts agree with the summary.
TEST(SimPlay, HistoryFollowsTheHand) {
    const SimRun r = run("play --hands 400 --seed 11 --policy random --history");
    ASSERT_EQ(r.status, 0) << r.err;
    // The counts by first word are compared with the summary at the end, while previous holds the
    // kind of the line before, for the checks on order.
    std::map<std::string, int> seen;
    std::string previous;
    int ends = 0;
    for (const std::string& line : lines(r.out)) {
        if (line.find(": ") != std::string::npos)
            break;
        const std::string kind = line.substr(0, line.find(' '));
        ++seen[kind];
        if (kind == "deal") {
            const auto v = numbers(line, 1);
            ASSERT_EQ(v.size(), 12u) << line;
            // After the ten cards come the player's money and hers. No pot is open yet, so the two
            // alone make up 800 + 800.
            EXPECT_EQ(v[10] + v[11], 1600) << line;
            EXPECT_TRUE(previous.empty() || previous == "fold" || previous == "showdown" ||
                        previous == "match")
                << previous;
        } else if (kind == "ai" || kind == "my") {
            const auto v = numbers(line, 1);
            ASSERT_EQ(v.size(), 4u) << line;
            // The first number is the move itself; then come the pot, the player's money and hers.
            // During a hand the pot must be counted in to reach 1600.
            EXPECT_EQ(v[1] + v[2] + v[3], 1600) << line;
            // The player's line may show 0, but hers has to show one of the four amounts.
            EXPECT_TRUE(kind == "my"
                            ? (v[0] == 0 || v[0] == 1 || v[0] == 5 || v[0] == 10 || v[0] == 15)
                            : (v[0] == 1 || v[0] == 5 || v[0] == 10 || v[0] == 15))
                << line;
        } else if (kind == "discard") {
            std::istringstream s(line);
            std::string word, marks;
            s >> word >> marks;
            EXPECT_EQ(marks.find_first_not_of("01"), std::string::npos) << line;
            EXPECT_EQ(marks.size(), 5u) << line;
            EXPECT_EQ(numbers(line, 2).size(), 10u) << line;
            // The draw follows a move of the player, not one of hers.
            EXPECT_EQ(previous, "my");
        } else if (kind == "fold") {
            const auto v = numbers(line, 1);
            ASSERT_EQ(v.size(), 3u) << line;
            // The pot in v[0] is left out: it has already been paid into the money, and adding it
            // would count it twice.
            EXPECT_EQ(v[1] + v[2], 1600) << line;
            ++ends;
        } else if (kind == "showdown") {
            const auto v = numbers(line, 1);
            ASSERT_EQ(v.size(), 7u) << line;
            // As with a fold, the pot in v[4] is already part of the two sums of money.
            EXPECT_EQ(v[5] + v[6], 1600) << line;
            EXPECT_EQ(previous, "my");
            ++ends;
        } else if (kind == "match") {
            EXPECT_TRUE(line == "match won" || line == "match lost") << line;
            // A match ends only on the heels of a finished hand, so this line does not add to
            // ends.
            EXPECT_TRUE(previous == "fold" || previous == "showdown");
        } else {
            ADD_FAILURE() << "unknown line: " << line;
        }
        // Set after the checks, which need the kind of the line before this one.
        previous = kind;
    }
    std::vector<std::string> keys;
    auto v = summary(r.out, &keys);
    EXPECT_EQ(seen["deal"], 400);
    // As many ends as deals means that no hand was left unfinished, the last one included.
    EXPECT_EQ(ends, 400);
    EXPECT_EQ(seen["fold"], v["folds"]);
    EXPECT_EQ(seen["match"], v["matches_won"] + v["matches_lost"]);
    EXPECT_EQ(v["invariant_violations"], 0);
}

TEST(SimArguments, BadArgumentsGiveUsageAndStatus2) {
    // Options are tied to their command: --history, --policy, --save, --resume and --stop-after
    // are refused for deal. The shell turns '' into an empty argument, so that case tests an empty
    // file name and not a missing one.
    for (const char* args : {"",
                             "bogus",
                             "score extra",
                             "deal",
                             "deal --deals",
                             "deal --deals -1",
                             "deal --deals x",
                             "deal --deals 5 --history",
                             "play",
                             "play --hands 5 --policy smart",
                             "play --hands 5 extra",
                             "play --hands 5 --seed",
                             "play --hands 5 --seed -3",
                             "deal --deals 3 --policy call",
                             "play --hands 5 --stop-after -1",
                             "play --hands 5 --stop-after x",
                             "play --hands 5 --stop-after",
                             "play --hands 5 --save",
                             "play --hands 5 --save ''",
                             "play --hands 5 --resume",
                             "deal --deals 3 --save f",
                             "deal --deals 3 --resume f",
                             "deal --deals 3 --stop-after 2"}) {
        SCOPED_TRACE(args);
        const SimRun r = run(args);
        EXPECT_EQ(r.status, 2);
        // A refusal prints its single usage line on standard error, keeping standard output empty
        // for whoever reads the results. Asked for with --help, the usage goes to standard output
        // with status 0.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(lines(r.err).size(), 1u);
        EXPECT_EQ(r.err.rfind("usage: tessaro-sim", 0), 0u) << r.err;
    }
    const SimRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: tessaro-sim", 0), 0u);
}

}  // namespace
