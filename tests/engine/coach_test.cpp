#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/cards.h"
#include "engine/coach.h"
#include "engine/scoring.h"
#include "engine/seeded_random.h"
#include "every_hand.h"
#include "resources/text_ids.h"

namespace tessaro {
namespace {

using coach::Chances;
using testing::card;
using testing::Codes;

constexpr double choose(int n, int k) {
    double result = 1;
    for (int i = 1; i <= k; ++i) {
        result = result * (n - k + i) / i;
    }
    return result;
}

// The name index of a hand, from the game's own combination names.
int name_of(const Hand& hand) {
    const int id = combination_name(hand_score(hand));
    return id == 0 ? 0 : id - text_id::kPair + 1;
}

// The showdown as the game settles it: true when a beats b.
bool beats(const Hand& a, const Hand& b) {
    const int sa = hand_score(a), sb = hand_score(b);
    return sa != sb ? sa > sb : dostoinstvo(a) > dostoinstvo(b);
}

std::vector<std::int32_t> cards_outside(std::uint64_t taken) {
    std::vector<std::int32_t> cards;
    for (int code = 1; code <= kCardCount; ++code) {
        if ((taken >> code & 1u) == 0) {
            cards.push_back(code);
        }
    }
    return cards;
}

std::uint64_t mask_of(const Hand& hand) {
    std::uint64_t mask = 0;
    for (const std::int32_t code : hand) {
        mask |= std::uint64_t{1} << code;
    }
    return mask;
}

// Calls f with every set of k cards of from (ascending).
template <typename F>
void each_set(const std::vector<std::int32_t>& from, int k, F&& f) {
    std::vector<std::size_t> at(static_cast<std::size_t>(k));
    std::vector<std::int32_t> set(static_cast<std::size_t>(k));
    const auto walk = [&](auto&& self, std::size_t depth, std::size_t start) -> void {
        if (depth == at.size()) {
            f(set);
            return;
        }
        for (std::size_t i = start; i + (at.size() - depth) <= from.size(); ++i) {
            set[depth] = from[i];
            self(self, depth + 1, i + 1);
        }
    };
    walk(walk, 0, 0);
}

void expect_chances(const Chances& got, const Chances& want, double within = 1e-12) {
    double sum = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], want[i], within) << "name " << i;
        sum += got[i];
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
}

TEST(CoachNames, EachScoreHasTheNameTheGameWrites) {
    struct Case {
        int score, index;
    };
    for (const Case c : {Case{0, 0}, Case{22, 1}, Case{34, 1}, Case{45, 2}, Case{67, 2},
                         Case{92, 3}, Case{104, 3}, Case{115, 4}, Case{137, 4}, Case{200, 5},
                         Case{400, 6}, Case{600, 7}, Case{602, 7}, Case{614, 7}}) {
        EXPECT_EQ(coach::name_index(c.score), c.index) << c.score;
        EXPECT_EQ(coach::name_text_id(c.index), combination_name(c.score)) << c.score;
    }
    EXPECT_EQ(coach::name_text_id(0), 0);
    EXPECT_EQ(coach::name_text_id(1), text_id::kPair);
    EXPECT_EQ(coach::name_text_id(7), text_id::kFourOfAKind);
}

// Every hand: the key orders it as the showdown does, score first and the
// card-value sum after.
TEST(CoachShowdownKey, EveryHandIsScoreThenSum) {
    testing::for_every_hand([](const Codes& c) {
        const Hand h{c[4], c[2], c[0], c[3], c[1]};
        ASSERT_EQ(coach::showdown_key(h), hand_score(h) * 70 + dostoinstvo(h)) << c;
    });
}

TEST(CoachInput, RefusesWhatIsNotAHandOrAMarking) {
    const Hand good{1, 2, 3, 4, 5};
    for (const Hand bad :
         {Hand{0, 2, 3, 4, 5}, Hand{1, 2, 3, 4, 53}, Hand{1, 2, 3, 2, 5}, Hand{-1, 2, 3, 4, 5}}) {
        EXPECT_THROW(coach::exchange_chances(bad, 0), std::invalid_argument);
        EXPECT_THROW(coach::win_chance(bad, 0), std::invalid_argument);
        EXPECT_THROW(coach::best_exchange(bad), std::invalid_argument);
        EXPECT_THROW(coach::showdown_key(bad), std::invalid_argument);
    }
    EXPECT_THROW(coach::exchange_chances(good, 32), std::invalid_argument);
    EXPECT_THROW(coach::win_chance(good, 32), std::invalid_argument);
}

TEST(CoachExchange, NothingExchangedIsTheHandItself) {
    for (const Hand h : {
             Hand{card(2, 0), card(3, 1), card(4, 2), card(5, 3), card(7, 0)},       // nothing
             Hand{card(7, 0), card(7, 1), card(2, 0), card(9, 1), card(13, 3)},      // pair
             Hand{card(13, 0), card(13, 1), card(2, 0), card(2, 1), card(9, 2)},     // two pair
             Hand{card(11, 0), card(11, 1), card(11, 2), card(2, 0), card(9, 2)},    // three
             Hand{card(2, 0), card(2, 1), card(2, 2), card(14, 0), card(14, 1)},     // full house
             Hand{card(13, 0), card(14, 1), card(2, 2), card(3, 3), card(4, 0)},     // street
             Hand{card(2, 1), card(5, 1), card(9, 1), card(11, 1), card(13, 1)},     // flash
             Hand{card(14, 0), card(14, 1), card(14, 2), card(14, 3), card(13, 0)},  // poker
         }) {
        Chances want{};
        want[static_cast<std::size_t>(name_of(h))] = 1.0;
        expect_chances(coach::exchange_chances(h, 0), want, 0.0);
    }
}

// Chances counted by hand. A set of new cards holding u cards he has never
// seen can come only when her hand (any 5 of the 47 he did not hold) avoids
// those u, which C(47 - u, 5) of her hands do; each of her hands leaves
// C(42 + m, m) sets for m marked slots, all alike. So a set weighs
// C(47 - u, 5) / (C(47, 5) C(42 + m, m)).
TEST(CoachExchange, ChancesCountedByHand) {
    const double c47 = choose(47, 5), c46 = choose(46, 5), c45 = choose(45, 5), c44 = choose(44, 5),
                 c43 = choose(43, 5), c42 = choose(42, 5);

    // Four kings kept: whatever comes, four of a kind.
    {
        const Hand h{card(13, 0), card(13, 1), card(13, 2), card(13, 3), card(2, 0)};
        expect_chances(coach::exchange_chances(h, 0x10), {0, 0, 0, 0, 0, 0, 0, 1});
    }

    // Ace, king, seven and four of block 0 kept, a nine of block 2 given up.
    // 48 cards can come: 9 of block 0 make a flush, 12 aces, kings, sevens
    // and fours of other blocks a pair, 26 others nothing (no run is open),
    // and the nine itself nothing. One unseen card weighs C(46,5)/(C(47,5) 43)
    // = 42/2021, the nine 1/43 = 47/2021.
    {
        const Hand h{card(14, 0), card(13, 0), card(7, 0), card(4, 0), card(9, 2)};
        expect_chances(coach::exchange_chances(h, 0x10),
                       {1139.0 / 2021, 504.0 / 2021, 0, 0, 0, 0, 378.0 / 2021, 0});
    }

    // Sevens of blocks 0 and 1 kept; deuce, nine and king given up. The three
    // new cards come from 50: the other two sevens, 3 unseen cards and the
    // given-up one of the deuces, nines and kings, 4 unseen of each of the
    // nine other ranks. Counted by the number u of unseen new cards
    // (weights C(44,5), C(45,5), C(46,5), C(47,5) for u = 3, 2, 1, 0, over
    // C(47,5) C(45,3)):
    // - Poker!: both sevens and any third card: 45 unseen (u 3), 3 given up (u 2).
    // - Full House: a seven (2 ways) and a pair of another rank: 9 ranks x 6
    //   unseen pairs, 3 ranks x 3 unseen pairs (u 3: 2 x 63 = 126), 3 ranks x 3
    //   pairs with the given-up card (u 2: 18); or three of another rank: 9 x 4
    //   plus 3 x 1 unseen (u 3: 39), 3 x 3 with the given-up card (u 2: 9).
    //   u 3: 165, u 2: 27.
    // - Three-tuple: a seven (2 ways) and two cards of two other ranks: both
    //   unseen C(45,2) - 63 = 927 (u 3), one given up 3 x 42 = 126 (u 2), both
    //   given up 3 (u 1): u 3: 1854, u 2: 252, u 1: 6.
    // - Two Pair: a pair of another rank and a card of a third: pair from the
    //   9 ranks (6 ways) with an unseen card (41) u 3: 2214, with a given-up
    //   card (3) u 2: 162; pair from the 3 given-up ranks unseen (3 ways) with
    //   an unseen card (42) u 3: 378, with a given-up card (2) u 2: 18; pair
    //   with the given-up card (3 ways) and an unseen card u 2: 378, a
    //   given-up card u 1: 18. u 3: 2592, u 2: 558, u 1: 18.
    // - Pair alone: three cards of three other ranks: all given up 1 (u 0);
    //   two given up and an unseen card of the third ranks 3 x 39 (u 1: 117);
    //   one given up and two unseen 3 x (C(42,2) - 60) (u 2: 2403); none
    //   given up 11559 (u 3).
    // The counts of each u add up to C(47,3) 16215, 3 C(47,2) 3243, 3 x 47
    // and 1.
    {
        const Hand h{card(7, 0), card(7, 1), card(2, 0), card(9, 1), card(13, 3)};
        const double all = c47 * choose(45, 3);
        expect_chances(
            coach::exchange_chances(h, 0x1C),
            {0, (11559 * c44 + 2403 * c45 + 117 * c46 + 1 * c47) / all,
             (2592 * c44 + 558 * c45 + 18 * c46) / all, (1854 * c44 + 252 * c45 + 6 * c46) / all,
             (165 * c44 + 27 * c45) / all, 0, 0, (45 * c44 + 3 * c45) / all});
    }

    // All five exchanged from deuce and seven of block 0, three of block 1,
    // four of block 2 and five of block 3: any 5 of the 52 can come, a set
    // with j of his own cards weighing C(42 + j, 5) / C(47,5)^2. Poker!:
    // four of one of his five ranks hold that card of his, and with a kicker
    // of his other four cards j is 2 (5 x 4 = 20), else 1 (5 x 44); four of
    // another rank with one of his cards j 1 (8 x 5), else 0 (8 x 43). A
    // straight flush of block 0 holds his deuce in 5 runs and his seven in 5
    // others (none both), of blocks 1, 2, 3 his card in 5 runs: j 1 in 25 of
    // the 52, j 0 in 27.
    {
        const Hand h{card(2, 0), card(3, 1), card(4, 2), card(5, 3), card(7, 0)};
        const Chances chances = coach::exchange_chances(h, 0x1F);
        EXPECT_NEAR(chances[7], (20 * c44 + (220 + 40 + 25) * c43 + (344 + 27) * c42) / (c47 * c47),
                    1e-15);
        double sum = 0;
        for (const double p : chances) {
            sum += p;
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
    }
}

// Her hands enumerated one by one, and for each the sets of new cards it
// leaves him, all alike. With one card marked, each of her hands leaves the
// 43 cards of the 48 outside his kept four that are not hers.
Chances one_card_by_her_hands(const Hand& hand, int slot) {
    const std::uint64_t his = mask_of(hand);
    const std::vector<std::int32_t> pool =
        cards_outside(his & ~(std::uint64_t{1} << hand[static_cast<std::size_t>(slot)]));
    Hand with = hand;
    std::array<int, 53> name_with{};
    for (const std::int32_t code : pool) {
        with[static_cast<std::size_t>(slot)] = code;
        name_with[static_cast<std::size_t>(code)] = name_of(with);
    }
    std::array<std::int64_t, 8> count{};
    std::int64_t hands = 0;
    each_set(cards_outside(his), 5, [&](const std::vector<std::int32_t>& hers) {
        ++hands;
        std::uint64_t her_mask = 0;
        for (const std::int32_t code : hers) {
            her_mask |= std::uint64_t{1} << code;
        }
        int left = 0;
        for (const std::int32_t code : pool) {
            if ((her_mask >> code & 1u) == 0) {
                ++count[static_cast<std::size_t>(name_with[static_cast<std::size_t>(code)])];
                ++left;
            }
        }
        EXPECT_EQ(left, 43);
    });
    Chances chances{};
    for (std::size_t i = 0; i < chances.size(); ++i) {
        chances[i] = static_cast<double>(count[i]) / (static_cast<double>(hands) * 43);
    }
    return chances;
}

// The same for two or three marked cards: for each of her hands, the sets
// that avoid her five are all sets less those holding one of her cards,
// counted by inclusion and exclusion over the cards of hers they hold.
Chances some_cards_by_her_hands(const Hand& hand, unsigned marking) {
    const int m = std::popcount(marking);
    std::uint64_t kept_mask = 0;
    std::vector<std::int32_t> kept;
    for (std::size_t k = 0; k < 5; ++k) {
        if ((marking >> k & 1u) == 0) {
            kept.push_back(hand[k]);
            kept_mask |= std::uint64_t{1} << hand[k];
        }
    }
    using Count = std::array<std::int64_t, 8>;
    const auto two = [](std::int32_t a, std::int32_t b) { return std::size_t(a * 53 + b); };
    const auto three = [](std::int32_t a, std::int32_t b, std::int32_t c) {
        return std::size_t((a * 53 + b) * 53 + c);
    };
    // The sets by name: all, holding one given card, holding two (of three);
    // and the name of each set itself.
    Count all{};
    std::vector<Count> holding_one(53), holding_two(53 * 53);
    std::vector<std::uint8_t> name_of_set(53 * 53 * 53);
    each_set(cards_outside(kept_mask), m, [&](const std::vector<std::int32_t>& set) {
        Hand h{};
        std::copy(kept.begin(), kept.end(), h.begin());
        std::copy(set.begin(), set.end(), h.begin() + static_cast<long>(kept.size()));
        const auto name = static_cast<std::size_t>(name_of(h));
        ++all[name];
        for (const std::int32_t code : set) {
            ++holding_one[static_cast<std::size_t>(code)][name];
        }
        if (m == 2) {
            name_of_set[two(set[0], set[1])] = static_cast<std::uint8_t>(name);
        } else {
            ++holding_two[two(set[0], set[1])][name];
            ++holding_two[two(set[0], set[2])][name];
            ++holding_two[two(set[1], set[2])][name];
            name_of_set[three(set[0], set[1], set[2])] = static_cast<std::uint8_t>(name);
        }
    });
    Count count{};
    std::int64_t hands = 0;
    const auto per_hand = static_cast<std::int64_t>(choose(42 + m, m));
    each_set(cards_outside(mask_of(hand)), 5, [&](const std::vector<std::int32_t>& h) {
        ++hands;
        Count left = all;
        for (std::size_t i = 0; i < 5; ++i) {
            for (std::size_t n = 0; n < 8; ++n) {
                left[n] -= holding_one[static_cast<std::size_t>(h[i])][n];
            }
            for (std::size_t j = i + 1; j < 5; ++j) {
                if (m == 2) {
                    ++left[name_of_set[two(h[i], h[j])]];
                    continue;
                }
                for (std::size_t n = 0; n < 8; ++n) {
                    left[n] += holding_two[two(h[i], h[j])][n];
                }
                for (std::size_t k = j + 1; k < 5; ++k) {
                    --left[name_of_set[three(h[i], h[j], h[k])]];
                }
            }
        }
        std::int64_t sets = 0;
        for (std::size_t n = 0; n < 8; ++n) {
            count[n] += left[n];
            sets += left[n];
        }
        EXPECT_EQ(sets, per_hand);
    });
    Chances chances{};
    for (std::size_t i = 0; i < chances.size(); ++i) {
        chances[i] = static_cast<double>(count[i]) /
                     (static_cast<double>(hands) * static_cast<double>(per_hand));
    }
    return chances;
}

TEST(CoachExchange, AgreesWithHerHandsOneByOneForOneCard) {
    struct Case {
        Hand hand;
        int slot;
    };
    for (const Case c : {
             // Four to a flush.
             Case{{card(14, 0), card(13, 0), card(7, 0), card(4, 0), card(9, 2)}, 4},
             // Five to eight open at both ends, the king given up.
             Case{{card(5, 0), card(13, 1), card(6, 1), card(7, 2), card(8, 3)}, 1},
             // Jack, queen, king, ace and a deuce would run through the ace.
             Case{{card(11, 0), card(12, 1), card(13, 2), card(14, 3), card(9, 0)}, 4},
             // Two pairs and the fifth card given up.
             Case{{card(13, 0), card(13, 1), card(2, 0), card(2, 1), card(9, 2)}, 4},
             // Four to a straight flush of block 3, a pair broken.
             Case{{card(9, 3), card(10, 3), card(11, 3), card(12, 3), card(12, 0)}, 4},
         }) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot + 1);
        expect_chances(coach::exchange_chances(c.hand, 1u << c.slot),
                       one_card_by_her_hands(c.hand, c.slot));
    }
}

TEST(CoachExchange, AgreesWithHerHandsOneByOneForMoreCards) {
    struct Marked {
        Hand hand;
        unsigned marking;
    };
    for (const Marked c : {
             // Three jacks, two cards given up.
             Marked{{card(11, 0), card(2, 1), card(11, 1), card(9, 2), card(11, 2)}, 0x0A},
             // Nine and ten of block 1 kept.
             Marked{{card(9, 1), card(3, 0), card(10, 1), card(14, 2), card(6, 3)}, 0x1A},
             // King, ace and deuce of block 2 kept: runs through the ace.
             Marked{{card(13, 2), card(14, 2), card(2, 2), card(7, 0), card(8, 1)}, 0x18},
         }) {
        SCOPED_TRACE(::testing::Message() << "marking " << c.marking);
        expect_chances(coach::exchange_chances(c.hand, c.marking),
                       some_cards_by_her_hands(c.hand, c.marking));
    }
}

// The draw as the game makes it: passes over the five slots, a draw of 0..52
// at every slot, and the pass thrown away at the first card that is 0,
// repeats an earlier slot or lies in the other hand.
void fill_in_passes(SeededRandom& random, Hand& hand, unsigned to_fill, const Hand* other) {
    for (bool refused = true; refused;) {
        refused = false;
        for (std::size_t k = 0; k < 5 && !refused; ++k) {
            const int drawn = random.below(53);
            if (to_fill >> k & 1u) {
                hand[k] = drawn;
            }
            refused = hand[k] == 0 ||
                      std::find(hand.begin(), hand.begin() + static_cast<long>(k), hand[k]) !=
                          hand.begin() + static_cast<long>(k) ||
                      (other != nullptr &&
                       std::find(other->begin(), other->end(), hand[k]) != other->end());
        }
    }
}

// Her hand dealt against his, his exchange, her draw and the showdown, as
// the game plays them; whether he won.
bool play_out(SeededRandom& random, const Hand& his_dealt, unsigned marking, Hand& his) {
    his = his_dealt;
    Hand hers{};
    fill_in_passes(random, hers, 0x1F, &his);
    fill_in_passes(random, his, marking, &hers);
    if (hand_score(hers) < 200) {
        Hand keep{};
        pars(hers, hers, keep);
        unsigned redraw = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            if (keep[k] != static_cast<std::int32_t>(k + 1)) {
                redraw |= 1u << k;
            }
        }
        fill_in_passes(random, hers, redraw, &his);
    }
    return beats(his, hers);
}

// All five exchanged: the game's own passes, a million times, fall within
// four of their standard errors of the exact chances.
TEST(CoachExchange, AgreesWithTheGamesPassesPlayedOut) {
    const Hand dealt{card(2, 0), card(3, 1), card(4, 2), card(5, 3), card(7, 0)};
    const Chances exact = coach::exchange_chances(dealt, 0x1F);
    SeededRandom random(20240611);
    constexpr int kPlays = 1'000'000;
    std::array<int, 8> count{};
    for (int i = 0; i < kPlays; ++i) {
        Hand his{};
        play_out(random, dealt, 0x1F, his);
        ++count[static_cast<std::size_t>(name_of(his))];
    }
    for (std::size_t i = 0; i < count.size(); ++i) {
        const double p = exact[i];
        EXPECT_NEAR(static_cast<double>(count[i]) / kPlays, p,
                    4 * std::sqrt(p * (1 - p) / kPlays) + 1e-6)
            << "name " << i;
    }
}

TEST(CoachExchange, EveryMarkingAddsUpToOne) {
    for (const Hand h : {Hand{card(14, 0), card(13, 0), card(7, 0), card(4, 0), card(9, 2)},
                         Hand{card(10, 1), card(10, 2), card(11, 1), card(12, 1), card(13, 1)}}) {
        for (unsigned marking = 0; marking < 32; ++marking) {
            const Chances chances = coach::exchange_chances(h, marking);
            double sum = 0;
            for (const double p : chances) {
                EXPECT_GE(p, 0.0);
                sum += p;
            }
            EXPECT_NEAR(sum, 1.0, 1e-12) << marking;
        }
    }
}

// ---- The win chance ----

TEST(CoachWin, ClearHandsKeepAll) {
    // Nothing beats four aces, nor ties with them, and any kicker does: the
    // kicker's exchange wins as surely, and the tie goes to keeping all.
    const Hand aces{card(9, 1), card(14, 0), card(14, 1), card(14, 2), card(14, 3)};
    EXPECT_EQ(coach::win_chance(aces, 0), 1.0);
    EXPECT_EQ(coach::win_chance(aces, 0x01), 1.0);
    const coach::BestExchange best = coach::best_exchange(aces);
    EXPECT_EQ(best.marking, 0u);
    EXPECT_EQ(best.win, 1.0);

    // A made street, a made flash and a straight flush keep their cards.
    for (const Hand h : {Hand{card(5, 0), card(6, 1), card(7, 2), card(8, 3), card(9, 0)},
                         Hand{card(2, 1), card(5, 1), card(9, 1), card(11, 1), card(13, 1)},
                         Hand{card(9, 3), card(10, 3), card(11, 3), card(12, 3), card(13, 3)}}) {
        const coach::BestExchange kept = coach::best_exchange(h);
        EXPECT_EQ(kept.marking, 0u) << h[0];
        EXPECT_GT(kept.win, 0.9) << h[0];
        EXPECT_EQ(kept.win, coach::win_chance(h, 0));
    }
}

// Equal chances go to fewer cards exchanged, then to the lower mask.
TEST(CoachWin, BestOfEqualChances) {
    std::array<double, 32> wins{};
    wins.fill(0.25);
    EXPECT_EQ(coach::best_exchange(wins).marking, 0u);
    wins.fill(0.0);
    wins[0x03] = wins[0x05] = wins[0x10] = wins[0x1F] = 0.5;
    EXPECT_EQ(coach::best_exchange(wins).marking, 0x10u);
    wins[0x10] = 0.25;
    EXPECT_EQ(coach::best_exchange(wins).marking, 0x03u);
    wins[0x1F] = 0.75;
    const coach::BestExchange best = coach::best_exchange(wins);
    EXPECT_EQ(best.marking, 0x1Fu);
    EXPECT_EQ(best.win, 0.75);
}

// The same hand in another order, its marking moved along, gives the very
// same numbers; one marking asked alone gives what the table of all gives.
TEST(CoachWin, SameNumbersWhoeverAsks) {
    const Hand h{card(7, 0), card(7, 1), card(2, 0), card(9, 1), card(13, 3)};
    const Hand turned{h[4], h[3], h[2], h[1], h[0]};
    const std::array<double, 32> all = coach::win_chances(h);
    const std::array<double, 32> all_turned = coach::win_chances(turned);
    for (unsigned marking = 0; marking < 32; ++marking) {
        unsigned moved = 0;
        for (unsigned k = 0; k < 5; ++k) {
            moved |= (marking >> k & 1u) << (4 - k);
        }
        EXPECT_EQ(all[marking], all_turned[moved]) << marking;
    }
    for (const unsigned marking : {0u, 0x1Cu, 0x1Fu}) {
        EXPECT_EQ(coach::win_chance(h, marking), all[marking]) << marking;
    }
    const coach::BestExchange best = coach::best_exchange(h);
    EXPECT_EQ(best.marking, coach::best_exchange(all).marking);
    EXPECT_EQ(best.win, all[best.marking]);
    for (unsigned marking = 0; marking < 32; ++marking) {
        EXPECT_LE(all[marking], best.win) << marking;
    }
}

// His hand kept whole, worked out exactly: every hand she can be dealt; she
// stands or keeps her paired cards, and her draw is then counted over every
// set of new cards, once for each set of kept cards.
double exact_win_keeping_all(const Hand& his) {
    const std::uint64_t his_mask = mask_of(his);
    std::map<std::uint64_t, double> by_kept;  // by the cards she keeps
    double won = 0;
    std::int64_t hands = 0;
    each_set(cards_outside(his_mask), 5, [&](const std::vector<std::int32_t>& dealt) {
        ++hands;
        const Hand hers{dealt[0], dealt[1], dealt[2], dealt[3], dealt[4]};
        Hand keep{};
        const bool exchanges = hand_score(hers) < 200;
        if (exchanges) {
            pars(hers, hers, keep);
        }
        Hand after{};
        std::size_t kept = 0;
        std::uint64_t kept_mask = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            if (!exchanges || keep[k] == static_cast<std::int32_t>(k + 1)) {
                after[kept++] = hers[k];
                kept_mask |= std::uint64_t{1} << hers[k];
            }
        }
        if (kept == 5) {
            won += beats(his, hers);
            return;
        }
        auto found = by_kept.find(kept_mask);
        if (found == by_kept.end()) {
            std::int64_t sets = 0, wins = 0;
            each_set(cards_outside(his_mask | kept_mask), static_cast<int>(5 - kept),
                     [&](const std::vector<std::int32_t>& drawn) {
                         std::copy(drawn.begin(), drawn.end(),
                                   after.begin() + static_cast<long>(kept));
                         ++sets;
                         wins += beats(his, after);
                     });
            found =
                by_kept.emplace(kept_mask, static_cast<double>(wins) / static_cast<double>(sets))
                    .first;
        }
        won += found->second;
    });
    return won / static_cast<double>(hands);
}

// The estimate lies within the 0.005 its header promises of the exact
// chance, for hands kept whole.
TEST(CoachWin, EstimateAgreesWithTheExactChanceKeepingAll) {
    for (const Hand h : {Hand{card(7, 0), card(7, 1), card(2, 0), card(9, 1), card(13, 3)},
                         Hand{card(14, 0), card(12, 1), card(9, 2), card(6, 3), card(3, 0)},
                         Hand{card(13, 0), card(13, 1), card(2, 0), card(2, 1), card(9, 2)}}) {
        const double exact = exact_win_keeping_all(h);
        EXPECT_NEAR(coach::win_chance(h, 0), exact, 0.005) << h[0];
    }
}

// With cards exchanged: the game played out eight times as often, its own
// error added to the estimate's.
TEST(CoachWin, EstimateAgreesWithTheGamePlayedOut) {
    struct Case {
        Hand hand;
        unsigned marking;
    };
    for (const Case c : {
             Case{{card(7, 0), card(7, 1), card(2, 0), card(9, 1), card(13, 3)}, 0x1C},
             Case{{card(14, 0), card(13, 0), card(7, 0), card(4, 0), card(9, 2)}, 0x10},
             Case{{card(2, 0), card(3, 1), card(4, 2), card(5, 3), card(7, 0)}, 0x1F},
         }) {
        SeededRandom random(77);
        const int plays = 8 * coach::kWinSamples;
        int won = 0;
        for (int i = 0; i < plays; ++i) {
            Hand his{};
            won += play_out(random, c.hand, c.marking, his);
        }
        const double played = static_cast<double>(won) / plays;
        EXPECT_NEAR(coach::win_chance(c.hand, c.marking), played, 0.005 + 0.0016)
            << "marking " << c.marking;
    }
}

}  // namespace
}  // namespace tessaro
