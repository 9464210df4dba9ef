/*
 * Checks the card codes, the order of ranks and the scoring of five-card hands in two ways:
 * against a second, slower scorer written out here, and against tables of expected numbers. The
 * second scorer runs beside pars, street, flash and dostoinstvo on the whole deck's hands, which
 * also yields the set of totals that can occur. The tables then fix values by hand, so a mistake
 * shared by both scorers can still show. Both rank_order and rank_value feed the second scorer, so
 * failures of the CardModel tests, which pin these two on their own, are best looked at first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/cards.h"
#include "engine/scoring.h"
#include "every_hand.h"
#include "resources/strings.h"

namespace tessaro {
namespace {

using testing::card;
using testing::Codes;

TEST(CardModel, RankValueBlockAndSameRank) {
    struct Case {
        int code, value, block, position;
    };
    // Codes 1 to 52 form four blocks of 13, each opening with its ace. Code 46 is 45 places after
    // code 1, and 45 = 3 * 13 + 6, which gives block 3, position 6, value 7. An ace stands at
    // position 0 but counts 14, as codes 1, 14 and 27 show.
    for (const Case c :
         {Case{1, 14, 0, 0}, Case{2, 2, 0, 1}, Case{13, 13, 0, 12}, Case{14, 14, 1, 0},
          Case{27, 14, 2, 0}, Case{46, 7, 3, 6}, Case{52, 13, 3, 12}}) {
        EXPECT_EQ(rank_value(c.code), c.value) << c.code;
        EXPECT_EQ(block_of(c.code), c.block) << c.code;
        EXPECT_EQ(position_of(c.code), c.position) << c.code;
    }
    EXPECT_TRUE(same_rank(7, 46));
    EXPECT_TRUE(same_rank(46, 7));
    EXPECT_TRUE(same_rank(1, 40));
    EXPECT_TRUE(same_rank(20, 20));
    // Neighbouring codes across a block's edge: 13 is a king, 14 the ace of the next block.
    EXPECT_FALSE(same_rank(13, 14));
    // 53 lies past the deck, yet 53 - 1 is a multiple of 13, so a bare remainder test would take
    // it for an ace.
    EXPECT_FALSE(same_rank(1, 53));
}

TEST(CardModel, RankOrderRunsDeucesToAcesByBlock) {
    // Index 4 * g + b holds the card of rank group g in block b. Index 47 is 4 * 11 + 3, the king
    // of block 3, hence code 52; the aces fill 48 to 51.
    EXPECT_EQ(rank_order[0], 2);
    EXPECT_EQ(rank_order[47], 52);
    EXPECT_EQ(rank_order[48], 1);
    EXPECT_EQ(rank_order[51], 40);
    // A sorted copy equal to 1..52 proves that no card is missing or listed twice.
    std::array<std::int32_t, 52> sorted = rank_order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
    }
    // Strictly rising by value, then by block. Together with the check above this leaves only one
    // possible table.
    for (std::size_t i = 1; i < 52; ++i) {
        const int a = rank_order[i - 1], b = rank_order[i];
        EXPECT_TRUE(rank_value(a) < rank_value(b) ||
                    (rank_value(a) == rank_value(b) && block_of(a) < block_of(b)))
            << i;
    }
}

// The scoring rules read literally: pars walks the groups of rank_order and
// marks through a per-card call, street sorts by rank_order and counts steps.
struct Literal {
    int pars = 0, street = 0, flash = 0, sum = 0;
    // A marked slot k holds k + 1 and an unmarked one 0, so a mark on the first slot can be told
    // from no mark.
    Hand keep{};
};

// Scores h and marks the cards of ai, which may be the same hand. The codes in h must be five from
// 1 to 52: the street part collects them by searching rank_order, and a code not found there would
// leave s shorter than the five entries read from it.
Literal literal_scores(const Hand& h, const Hand& ai) {
    Literal out;
    auto por_ai = [&](int c) {
        for (int k = 0; k < 5; ++k) {
            if (same_rank(ai[static_cast<std::size_t>(k)], c)) {
                out.keep[static_cast<std::size_t>(k)] = k + 1;
            }
        }
    };
    int pairs = 0, three = 0, four = 0;
    for (int g = 0; g < 13; ++g) {
        // The group's first card is from block 0, where the code equals the rank's value, except
        // for the ace: code 1 counts 14.
        int v = rank_order[static_cast<std::size_t>(4 * g)];
        if (v == 1)
            v = 14;
        int count = 0;
        for (int b = 0; b < 4; ++b) {
            for (const int c : h) {
                if (c == rank_order[static_cast<std::size_t>(4 * g + b)]) {
                    // The first card of a rank is not reported, because one card makes no pair.
                    // The second marks all slots of ai with that rank at once, so a third or
                    // fourth only writes the same marks again.
                    if (count > 0)
                        por_ai(c);
                    ++count;
                }
            }
        }
        // Pairs add up, while three and four are set once, since five cards have room for only one
        // of either. Kings and deuces give 33 + 22 = 55; three fives with two aces give 95 + 34 =
        // 129.
        if (count == 2)
            pairs += 20 + v;
        if (count == 3)
            three = 90 + v;
        if (count == 4)
            four = 600 + v;
    }
    out.pars = pairs + three + four;
    std::vector<int> s;
    // Walking rank_order leaves s sorted by rank, then block, with the aces last.
    for (const int code : rank_order) {
        for (const int c : h) {
            if (c == code)
                s.push_back(c);
        }
    }
    // Counts the cards in a run: one, plus one for each step of a single rank between sorted
    // neighbours.
    int n = 1;
    for (int i = 0; i < 4; ++i) {
        if (rank_value(s[static_cast<std::size_t>(i + 1)]) ==
            rank_value(s[static_cast<std::size_t>(i)]) + 1)
            ++n;
    }
    // The run may pass through the ace: holding both a deuce and an ace counts as one more step.
    // King to four sorts as 2 3 4 13 14, three steps and this one, so n is 5. Queen, king, ace, 2,
    // 4 reaches only 4. A hand with a pair also stops at 4 or less.
    if (rank_value(s[0]) == 2 && rank_value(s[4]) == 14)
        ++n;
    out.street = n == 5 ? 200 : 0;
    const int b0 = block_of(h[0]);
    out.flash = std::all_of(h.begin(), h.end(), [&](int c) { return block_of(c) == b0; }) ? 400 : 0;
    for (const int c : h)
        out.sum += rank_value(c);
    return out;
}

// Every one of the 2,598,960 hands scores as the literal rules say, marks her
// own cards as they say, and only the scores of the game's table ever occur.
TEST(Scoring, EveryHandMatchesTheLiteralRules) {
    std::set<int> occurring;
    long hands = 0;
    testing::for_every_hand([&](const Codes& c) {
        const Hand h{c[0], c[1], c[2], c[3], c[4]};
        const Literal want = literal_scores(h, h);
        // Zeroed for each hand, so that marks from the hand before cannot reach this comparison.
        Hand keep{};
        const int p = pars(h, h, keep);
        // A failed ASSERT leaves only this call of the lambda, before the insert and the count, so
        // the checks on hands below fails as well.
        ASSERT_EQ(p, want.pars) << c;
        ASSERT_EQ(pars(h), want.pars) << c;
        ASSERT_EQ(keep, want.keep) << c;
        ASSERT_EQ(street(h), want.street) << c;
        ASSERT_EQ(flash(h), want.flash) << c;
        ASSERT_EQ(dostoinstvo(h), want.sum) << c;
        // The three scores can be added without mixing up hands: a street or a flash needs five
        // different ranks, so pars is 0 there.
        occurring.insert(want.pars + want.street + want.flash);
        ++hands;
    });
    EXPECT_EQ(hands, 2598960);
    // Nothing, a street, a flash, and both together. The comparison is of whole sets, so a total
    // that never turns up fails just like an unexpected one.
    std::set<int> expected{0, 200, 400, 600};
    // One pair, 20 + 2 to 20 + 14.
    for (int s = 22; s <= 34; ++s)
        expected.insert(s);
    // Two pairs, from 40 + 2 + 3 to 40 + 13 + 14.
    for (int s = 45; s <= 67; ++s)
        expected.insert(s);
    for (int s = 92; s <= 104; ++s)
        expected.insert(s);
    // Three and a pair, from 92 + 23 to 104 + 33.
    for (int s = 115; s <= 137; ++s)
        expected.insert(s);
    for (int s = 602; s <= 614; ++s)
        expected.insert(s);
    EXPECT_EQ(occurring, expected);
}

// Expected results for one hand; name is the string number of the combination, 0 when there is
// none.
struct Example {
    const char* what;
    Hand hand;
    int pars, street, flash, sum, name;
};

TEST(Scoring, WorkedExamples) {
    const Example examples[] = {
        {"pair of sevens",
         {card(7, 0), card(7, 2), card(2, 1), card(9, 3), card(13, 0)},
         27,
         0,
         0,
         38,
         12031},
        {"pair of aces",
         {card(14, 0), card(14, 3), card(2, 1), card(5, 0), card(9, 2)},
         34,
         0,
         0,
         44,
         12031},
        {"kings and deuces",
         {card(13, 0), card(13, 1), card(2, 2), card(2, 3), card(5, 0)},
         55,
         0,
         0,
         35,
         12032},
        {"queens and threes",
         {card(12, 0), card(12, 1), card(3, 2), card(3, 3), card(9, 0)},
         55,
         0,
         0,
         39,
         12032},
        {"aces and deuces",
         {card(14, 0), card(14, 1), card(2, 2), card(2, 3), card(9, 0)},
         56,
         0,
         0,
         41,
         12032},
        {"kings and queens",
         {card(13, 0), card(13, 1), card(12, 2), card(12, 3), card(9, 0)},
         65,
         0,
         0,
         59,
         12032},
        {"three jacks",
         {card(11, 0), card(11, 1), card(11, 2), card(2, 3), card(9, 0)},
         101,
         0,
         0,
         44,
         12033},
        {"three deuces, two aces",
         {card(2, 0), card(2, 1), card(2, 2), card(14, 3), card(14, 0)},
         126,
         0,
         0,
         34,
         12034},
        {"three fives, two aces",
         {card(5, 0), card(5, 1), card(5, 2), card(14, 3), card(14, 0)},
         129,
         0,
         0,
         43,
         12034},
        {"three sixes, two deuces",
         {card(6, 0), card(6, 1), card(6, 2), card(2, 3), card(2, 0)},
         118,
         0,
         0,
         22,
         12034},
        {"three aces, two kings",
         {card(14, 0), card(14, 1), card(14, 2), card(13, 3), card(13, 0)},
         137,
         0,
         0,
         68,
         12034},
        {"four nines",
         {card(9, 0), card(9, 1), card(9, 2), card(9, 3), card(13, 0)},
         609,
         0,
         0,
         49,
         12037},
        {"four deuces and a three",
         {card(2, 0), card(2, 1), card(2, 2), card(2, 3), card(3, 0)},
         602,
         0,
         0,
         11,
         12037},
        {"four aces and a king",
         {card(14, 0), card(14, 1), card(14, 2), card(14, 3), card(13, 0)},
         614,
         0,
         0,
         69,
         12037},
        {"2 to 6",
         {card(2, 0), card(3, 1), card(4, 2), card(5, 3), card(6, 0)},
         0,
         200,
         0,
         20,
         12035},
        {"10 to ace",
         {card(10, 0), card(11, 1), card(12, 2), card(13, 3), card(14, 0)},
         0,
         200,
         0,
         60,
         12035},
        {"ace to 5",
         {card(14, 0), card(2, 1), card(3, 2), card(4, 3), card(5, 0)},
         0,
         200,
         0,
         28,
         12035},
        {"jack to deuce",
         {card(11, 0), card(12, 1), card(13, 2), card(14, 3), card(2, 0)},
         0,
         200,
         0,
         52,
         12035},
        {"queen to three",
         {card(12, 0), card(13, 1), card(14, 2), card(2, 3), card(3, 0)},
         0,
         200,
         0,
         44,
         12035},
        {"king to four",
         {card(13, 0), card(14, 1), card(2, 2), card(3, 3), card(4, 0)},
         0,
         200,
         0,
         36,
         12035},
        {"king to four, one block",
         {card(13, 2), card(14, 2), card(2, 2), card(3, 2), card(4, 2)},
         0,
         200,
         400,
         36,
         12037},
        {"10 to ace, one block",
         {card(10, 3), card(11, 3), card(12, 3), card(13, 3), card(14, 3)},
         0,
         200,
         400,
         60,
         12037},
        {"queen-king-ace-2-4",
         {card(12, 0), card(13, 1), card(14, 2), card(2, 3), card(4, 0)},
         0,
         0,
         0,
         45,
         0},
        {"2-3-4-5-7", {card(2, 0), card(3, 1), card(4, 2), card(5, 3), card(7, 0)}, 0, 0, 0, 21, 0},
        {"flush",
         {card(2, 1), card(5, 1), card(9, 1), card(12, 1), card(14, 1)},
         0,
         0,
         400,
         42,
         12036},
        {"ace king queen jack nine",
         {card(14, 0), card(13, 1), card(12, 2), card(11, 3), card(9, 0)},
         0,
         0,
         0,
         59,
         0},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.what);
        Hand h = e.hand;
        // next_permutation visits the orders that follow the current one, so only a sorted start
        // covers all 120.
        std::sort(h.begin(), h.end());
        do {
            EXPECT_EQ(pars(h), e.pars);
            EXPECT_EQ(street(h), e.street);
            EXPECT_EQ(flash(h), e.flash);
            EXPECT_EQ(dostoinstvo(h), e.sum);
        } while (std::next_permutation(h.begin(), h.end()));
        // A street in one block totals 600 and shares name 12037 with four of a kind.
        EXPECT_EQ(combination_name(hand_score(e.hand)), e.name);
    }
}

TEST(Scoring, CombinationNameBands) {
    struct Case {
        int score, name;
    };
    // Values on both sides of the band edges. Some bands are wider than the scores that occur: 1
    // and 68 get a name, though no hand scores below 22 with a pair or above 67 with two.
    for (const Case c :
         {Case{0, 0},   {1, 12031},   {22, 12031},  {34, 12031},  {35, 0},      {44, 0},
          {45, 12032},  {67, 12032},  {68, 12032},  {69, 0},      {91, 0},      {92, 12033},
          {104, 12033}, {105, 0},     {114, 0},     {115, 12034}, {137, 12034}, {138, 0},
          {199, 0},     {200, 12035}, {399, 12035}, {400, 12036}, {599, 12036}, {600, 12037},
          {614, 12037}, {-5, 0}}) {
        EXPECT_EQ(combination_name(c.score), c.name) << c.score;
    }
    EXPECT_EQ(text(combination_name(34), 0), "Pair");
    EXPECT_EQ(text(combination_name(600), 1000), "Каре!");
}

TEST(Scoring, KeepMarksFollowRanksHeldTwice) {
    struct Case {
        const char* what;
        Hand scored, partner, keep;
    };
    const Hand pair_hand{card(9, 0), card(4, 1), card(9, 2), card(12, 3), card(2, 0)};
    const Case cases[] = {
        {"three kings, two fives",
         {card(13, 0), card(5, 1), card(13, 2), card(13, 3), card(5, 0)},
         {},
         {1, 2, 3, 4, 5}},
        {"one pair", pair_hand, pair_hand, {1, 0, 3, 0, 0}},
        {"two pairs",
         {card(9, 0), card(4, 1), card(9, 2), card(4, 3), card(2, 0)},
         {},
         {1, 2, 3, 4, 0}},
        {"no pair",
         {card(9, 0), card(4, 1), card(8, 2), card(12, 3), card(2, 0)},
         {},
         {0, 0, 0, 0, 0}},
        {"straight",
         {card(2, 0), card(3, 1), card(4, 2), card(5, 3), card(6, 0)},
         {},
         {0, 0, 0, 0, 0}},
        // Scoring the player's hand marks her cards of the ranks he holds twice.
        {"his pair of kings marks her king",
         {card(13, 0), card(13, 1), card(2, 2), card(3, 3), card(5, 0)},
         {card(4, 0), card(13, 2), card(6, 1), card(7, 1), card(8, 1)},
         {0, 2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An all-zero partner in the table means the hand marks its own cards; it cannot be a real
        // hand, as codes start at 1.
        const Hand partner = c.partner == Hand{} ? c.scored : c.partner;
        Hand keep{};
        pars(c.scored, partner, keep);
        EXPECT_EQ(keep, c.keep);
    }
}

}  // namespace
}  // namespace tessaro
