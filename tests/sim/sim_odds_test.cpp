// tessaro-sim odds: the coach's chances for lines of cards and slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_run.h"

namespace {

using namespace sim_test;

// Splits at each single space: two spaces in a row give an empty word, a trailing space adds
// nothing, and an empty line gives no words. The size checks before indexing therefore also catch
// stray spacing in the output.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> all;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t end = line.find(' ', i);
        all.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
        if (end == std::string::npos)
            break;
        i = end + 1;
    }
    return all;
}

TEST(SimOdds, AnswersEachLine) {
    // The second line carries a tab, a double space, a trailing space and a carriage return, which
    // must all be accepted as plain spacing.
    const SimRun r = run("odds",
                         // Ace, king, seven, four of block 0 and a nine of block 2 given
                         // up: 1139, 504 and 378 in 2021 for nothing, a pair and a flush.
                         "1 13 7 4 35 5\n"
                         // Four aces and a king, nothing exchanged.
                         "\t52 1 14 27 40  0 \r\n"
                         // A pair of sevens, slots 3, 4 and 5 in any order.
                         "7 20 2 22 52 345\n"
                         "7 20 2 22 52 534\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> all = lines(r.out);
    ASSERT_EQ(all.size(), 4u) << r.out;
    // Eight chances, worst hand first: 1139/2021 = 0.563582 for nothing, 504/2021 = 0.249381 for a
    // pair and, at index 6, 378/2021 = 0.187036 for a flush.
    EXPECT_EQ(all[0], "0.563582 0.249381 0.000000 0.000000 0.000000 0.000000 0.187036 0.000000");
    EXPECT_EQ(all[1], "0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 1.000000");
    EXPECT_EQ(all[2], all[3]);
    const std::vector<std::string> sevens = words(all[2]);
    ASSERT_EQ(sevens.size(), 8u) << all[2];
    EXPECT_EQ(sevens[0], "0.000000") << "a pair kept is at least a pair";
    EXPECT_EQ(sevens[5], "0.000000") << "no street with a pair";
    EXPECT_EQ(sevens[7], "0.002414") << "both other sevens";
}

TEST(SimOdds, WinAddsANinthNumber) {
    const SimRun r = run("odds --win", "52 1 14 27 40 0\n1 13 7 4 35 5\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> all = lines(r.out);
    ASSERT_EQ(all.size(), 2u) << r.out;
    const std::vector<std::string> aces = words(all[0]), draw = words(all[1]);
    ASSERT_EQ(aces.size(), 9u);
    ASSERT_EQ(draw.size(), 9u);
    EXPECT_EQ(aces[8], "1.000000") << "nothing she holds beats four aces";
    const double win = std::stod(draw[8]);
    // Only a range is checked for the unfinished hand, while the second run below must repeat the
    // first output to the last digit, though no seed is passed.
    EXPECT_GT(win, 0.3);
    EXPECT_LT(win, 0.6);
    EXPECT_EQ(run("odds --win", "52 1 14 27 40 0\n1 13 7 4 35 5\n").out, r.out)
        << "the same numbers every run";
}

TEST(SimOdds, ABadLineIsToldAndTheOthersAnswered) {
    struct Case {
        const char* line;
        const char* says;
    };
    // An empty line is an error too, not skipped. "05" fails because 0 is accepted only on its
    // own, and "11" has valid digits but repeats a slot.
    for (const Case c :
         {Case{"1 2 3 4 5", "expected five card codes"}, Case{"1 2 3 4 5 6 7", "found more"},
          Case{"", "expected five card codes"}, Case{"1 2 3 4 53 1", "from 1 to 52"},
          Case{"0 2 3 4 5 1", "from 1 to 52"}, Case{"1 2 x 4 5 1", "from 1 to 52"},
          Case{"1 2 3 4 4 1", "same card"}, Case{"1 2 3 4 5 6", "digits 1 to 5"},
          Case{"1 2 3 4 5 05", "digits 1 to 5"}, Case{"1 2 3 4 5 -1", "digits 1 to 5"},
          Case{"1 2 3 4 5 11", "slot to exchange is given twice"}}) {
        SCOPED_TRACE(c.line);
        const SimRun r = run("odds", std::string("1 2 3 4 5 0\n") + c.line + "\n2 3 4 5 6 1\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(lines(r.out).size(), 2u) << "the lines around it are answered";
        EXPECT_NE(r.err.find("line 2: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // An unknown option gives status 2, distinct from the 1 of a bad input line.
    EXPECT_EQ(run("odds --lose", "").status, 2);
}

}  // namespace
