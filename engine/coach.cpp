#include "engine/coach.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "engine/scoring.h"
#include "resources/text_ids.h"

namespace tessaro::coach {

namespace {

constexpr std::array<int, kNameCount> kNameIds = {
    0,
    text_id::kPair,
    text_id::kTwoPair,
    text_id::kThreeOfAKind,
    text_id::kFullHouse,
    text_id::kStraight,
    text_id::kFlush,
    text_id::kFourOfAKind,
};

constexpr int kKeyScale = 70;  // above every card-value sum (at most 69)
constexpr int kHighestScore = 614;
constexpr int kStandKey = 200 * kKeyScale;

constexpr std::uint64_t bit_of(int code) {
    return std::uint64_t{1} << code;
}

void check(const Hand& hand, unsigned marking) {
    std::uint64_t seen = 0;
    for (const std::int32_t code : hand) {
        if (!is_card(code) || (seen & bit_of(code)) != 0) {
            throw std::invalid_argument("coach: a hand is five different card codes 1..52");
        }
        seen |= bit_of(code);
    }
    if (marking > 31) {
        throw std::invalid_argument("coach: a marking is a mask of five slots, 0..31");
    }
}

// Sorts the first `count` of at most five numbers, by insertion. (GCC's
// std::sort, inlined with link-time optimisation, warns of its 16-element
// threshold as if these arrays could be that long.)
template <typename Number>
void sort_first(std::array<Number, 5>& numbers, std::size_t count) {
    for (std::size_t i = 1; i < count && i < numbers.size(); ++i) {
        const Number moving = numbers[i];
        std::size_t j = i;
        for (; j > 0 && numbers[j - 1] > moving; --j) {
            numbers[j] = numbers[j - 1];
        }
        numbers[j] = moving;
    }
}

constexpr std::int64_t choose(int n, int k) {
    if (k < 0 || k > n) {
        return 0;
    }
    std::int64_t result = 1;
    for (int i = 1; i <= k; ++i) {
        result = result * (n - k + i) / i;
    }
    return result;
}

// ---- Hands grown a card at a time ----
//
// Up to four cards, a hand counts only by its ranks: it is one of the
// multisets of k rank indexes (0 the deuce .. 12 the ace), C(12 + k, k) of
// them. Each is numbered by its ranks in ascending order, r0 <= r1 <= ...:
// r_i + i runs strictly upwards, so the sum of C(r_i + i, i + 1) numbers it as
// a combination. The numbers of all sizes 0 to 4 follow each other in one
// range of states. Adding a card goes from state to state by table; the
// fifth card goes straight to the hand's showdown key, by one table for
// cards of more than one block and one for five of one block.
constexpr int kRanks = 13;
constexpr std::array<int, 5> kFirstState = {0, 1, 14, 105, 560};
constexpr int kGrowingStates = 560;  // of 0 to 3 cards
constexpr int kFourCardStates = 1820;

struct CardFacts {
    std::uint8_t rank = 0;  // 0 the deuce .. 12 the ace
    std::uint8_t block_bit = 0;
};

constexpr std::array<CardFacts, 53> kCards = [] {
    std::array<CardFacts, 53> cards{};
    for (int code = 1; code <= kCardCount; ++code) {
        cards[static_cast<std::size_t>(code)] = {static_cast<std::uint8_t>(rank_value(code) - 2),
                                                 static_cast<std::uint8_t>(1u << block_of(code))};
    }
    return cards;
}();

struct Machine {
    std::array<std::uint16_t, kGrowingStates * kRanks> next{};
    std::array<std::uint16_t, kFourCardStates * kRanks> plain{};
    std::array<std::uint16_t, kFourCardStates * kRanks> flush{};
    // The name index of the same five cards.
    std::array<std::uint8_t, kFourCardStates * kRanks> plain_name{};
    std::array<std::uint8_t, kFourCardStates * kRanks> flush_name{};
};

int state_of(const std::array<int, 5>& sorted, int size) {
    int index = kFirstState[static_cast<std::size_t>(size)];
    for (int i = 0; i < size; ++i) {
        index += static_cast<int>(choose(sorted[static_cast<std::size_t>(i)] + i, i + 1));
    }
    return index;
}

// The showdown key of five ranks (ascending), as the game's own scoring
// gives it: plain with the cards in more than one block, or all in one.
int key_of_ranks(const std::array<int, 5>& sorted, bool one_block) {
    Hand hand{};
    for (std::size_t k = 0; k < 5; ++k) {
        // A repeated rank takes the next block.
        int block = 0;
        for (std::size_t j = 0; j < k; ++j) {
            block += sorted[j] == sorted[k];
        }
        const int position = sorted[k] == 12 ? 0 : sorted[k] + 1;
        hand[k] = 13 * block + position + 1;
    }
    const bool all_in_block_0 = std::all_of(hand.begin(), hand.end(),
                                            [](std::int32_t code) { return block_of(code) == 0; });
    if (all_in_block_0 && !one_block) {
        hand[0] += 13;
    }
    return hand_score(hand) * kKeyScale + dostoinstvo(hand);
}

void grow_states(Machine& machine, std::array<int, 5>& ranks, int size, int lowest) {
    const int from = state_of(ranks, size);
    for (int r = 0; r < kRanks; ++r) {
        std::array<int, 5> more = ranks;
        more[static_cast<std::size_t>(size)] = r;
        sort_first(more, static_cast<std::size_t>(size) + 1);
        const auto at = static_cast<std::size_t>(from * kRanks + r);
        if (size < 4) {
            machine.next[at] = static_cast<std::uint16_t>(state_of(more, size + 1));
        } else if (more[0] != more[4]) {  // five of one rank never happens
            const std::size_t final_at = at - std::size_t{kGrowingStates * kRanks};
            machine.plain[final_at] = static_cast<std::uint16_t>(key_of_ranks(more, false));
            if (std::adjacent_find(more.begin(), more.end()) == more.end()) {
                machine.flush[final_at] = static_cast<std::uint16_t>(key_of_ranks(more, true));
            }
        }
    }
    if (size == 4) {
        return;
    }
    for (int r = lowest; r < kRanks; ++r) {
        ranks[static_cast<std::size_t>(size)] = r;
        grow_states(machine, ranks, size + 1, r);
    }
}

void build(Machine& machine) {
    std::array<int, 5> ranks{};
    grow_states(machine, ranks, 0, 0);
    for (std::size_t at = 0; at < machine.plain.size(); ++at) {
        machine.plain_name[at] =
            static_cast<std::uint8_t>(name_index(machine.plain[at] / kKeyScale));
        machine.flush_name[at] =
            static_cast<std::uint8_t>(name_index(machine.flush[at] / kKeyScale));
    }
}

// Built once, by the first caller, while any others wait; in static storage,
// as it is too large for the stack of every thread.
const Machine& machine() {
    static const Machine* const built = [] {
        static Machine tables;
        build(tables);
        return &tables;
    }();
    return *built;
}

// Cards in hand so far: the state of their ranks, and the block bit that all
// of them share (0 once two blocks are in).
struct Growing {
    unsigned state = 0;
    unsigned blocks = 0xF;
};

Growing grown(const Machine& m, Growing g, int code) {
    const CardFacts card = kCards[static_cast<std::size_t>(code)];
    return {m.next[g.state * kRanks + card.rank], g.blocks & card.block_bit};
}

// The key of the four cards of g and one more.
int finished(const Machine& m, Growing g, int code) {
    const CardFacts card = kCards[static_cast<std::size_t>(code)];
    const std::size_t at = (g.state - kGrowingStates) * kRanks + card.rank;
    return (g.blocks & card.block_bit) != 0 ? m.flush[at] : m.plain[at];
}

template <typename Codes>
int key_of(const Machine& m, const Codes& codes) {
    Growing g;
    for (std::size_t k = 0; k < 4; ++k) {
        g = grown(m, g, codes[k]);
    }
    return finished(m, g, codes[4]);
}

// ---- The exchange ----
//
// Why each set of new cards weighs what it does. The game refills the
// marked slots in passes: it draws a card for every marked slot and throws
// the whole pass away as soon as one card is 0, repeats a card already in
// his hand (kept or new, in an earlier slot or, when the pass reaches it, a
// kept card in a later one) or lies in her hand. So once her hand is fixed,
// every way of putting different cards into the marked slots that avoids his
// kept cards and her five is equally likely. The cards he gave up are in
// neither hand any more: they may come back. With m slots marked there are
// 52 - (5 - m) - 5 = 42 + m cards to choose from, and C(42 + m, m) sets of
// them, whatever her hand is.
//
// He does not know her hand: it was dealt after his, any five of the 47
// cards he did not hold, each set alike. A set of new cards can only come
// when her hand avoids every one of its cards that he has never seen; the
// cards he gave up come back whatever she holds. A set with u cards he has
// not seen is open in C(47 - u, 5) of her C(47, 5) hands, and within each of
// them it is one of C(42 + m, m). So its chance is
//
//     C(47 - u, 5) / (C(47, 5) * C(42 + m, m)),
//
// which makes a card he gave up a little likelier to come back than any one
// unseen card: she cannot be holding it.

// The cards that can come, those he gave up first.
struct Pool {
    std::array<CardFacts, 52> cards{};
    std::array<std::uint8_t, 52> codes{};
    int given_up = 0;
    int size = 0;
};

// tally[u][name]: the sets of new cards with u unseen cards, by the name of
// the hand they make.
using Tally = std::array<std::array<std::uint64_t, kNameCount>, 6>;

void count_sets(const Machine& m, const Pool& pool, int from, int left, Growing hand, int unseen,
                Tally& tally) {
    if (left == 1) {
        const std::size_t base = (hand.state - kGrowingStates) * kRanks;
        const auto count = [&](int begin, int end, std::array<std::uint64_t, kNameCount>& row) {
            for (int i = begin; i < end; ++i) {
                const CardFacts card = pool.cards[static_cast<std::size_t>(i)];
                const std::size_t at = base + card.rank;
                ++row[(hand.blocks & card.block_bit) != 0 ? m.flush_name[at] : m.plain_name[at]];
            }
        };
        count(from, pool.given_up, tally[static_cast<std::size_t>(unseen)]);
        count(std::max(from, pool.given_up), pool.size,
              tally[static_cast<std::size_t>(unseen + 1)]);
        return;
    }
    for (int i = from; i <= pool.size - left; ++i) {
        const auto at = static_cast<std::size_t>(i);
        count_sets(m, pool, i + 1, left - 1, grown(m, hand, pool.codes[at]),
                   unseen + (i >= pool.given_up), tally);
    }
}

// ---- The win chance ----

// splitmix64: the coach's own numbers, the same on every machine.
class Numbers {
  public:
    explicit Numbers(std::uint64_t seed) : state_(seed) {}

    // A card code 1..52 not among taken, each alike (multiply and reject).
    int card_outside(std::uint64_t taken) {
        for (;;) {
            const int code = below52() + 1;
            if ((taken & bit_of(code)) == 0) {
                return code;
            }
        }
    }

  private:
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    int below52() {
        constexpr std::uint32_t kRange = 52;
        constexpr std::uint32_t kThreshold = (0u - kRange) % kRange;
        for (;;) {
            const std::uint64_t m = (next() >> 32) * kRange;
            if (static_cast<std::uint32_t>(m) >= kThreshold) {
                return static_cast<int>(m >> 32);
            }
        }
    }

    std::uint64_t state_;
};

std::uint64_t seed_of(const Hand& hand) {
    std::array<std::int32_t, 5> sorted = hand;
    sort_first(sorted, sorted.size());
    std::uint64_t seed = 0x7E55A40C0AC4ULL;
    for (const std::int32_t code : sorted) {
        seed = seed * 64 + static_cast<std::uint64_t>(code);
    }
    return seed;
}

struct Marked {
    Growing kept;
    int kept_count = 0;
    std::uint64_t kept_mask = 0;
    int key = 0;  // of the hand itself, when nothing is exchanged
};

// Plays kWinSamples deals from the draw on, for every marking asked:
// wins[i] counts the deals that markings[i] wins.
//
// Each deal draws, in this order and whatever the markings: her hand, five
// cards outside it for him and, when she exchanges, her new cards. His new
// cards are the first of his five that he does not keep: any set of the
// cards outside her hand and his kept ones alike, as his exchange gives
// them. Hers are the first of hers (drawn outside the cards she keeps, five
// more than she needs) that are not in his hand after the exchange, as her
// exchange gives them. So one deal serves every marking.
void play_deals(const Hand& hand, const std::array<unsigned, 32>& markings, int count,
                std::array<std::int64_t, 32>& wins) {
    const Machine& m = machine();
    std::uint64_t his_mask = 0;
    for (const std::int32_t code : hand) {
        his_mask |= bit_of(code);
    }
    std::array<Marked, 32> asked{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        Marked& a = asked[i];
        for (std::size_t k = 0; k < 5; ++k) {
            if ((markings[i] & (1u << k)) == 0) {
                if (a.kept_count++ < 4) {
                    a.kept = grown(m, a.kept, hand[k]);
                }
                a.kept_mask |= bit_of(hand[k]);
            }
        }
        a.key = key_of(m, hand);
    }

    Numbers numbers(seed_of(hand));
    for (int deal = 0; deal < kWinSamples; ++deal) {
        std::array<std::uint8_t, 5> hers{};
        std::uint64_t taken = his_mask;
        for (std::uint8_t& code : hers) {
            code = static_cast<std::uint8_t>(numbers.card_outside(taken));
            taken |= bit_of(code);
        }
        const std::uint64_t her_mask = taken & ~his_mask;

        std::array<std::uint8_t, 5> his_draws{};
        taken = her_mask;
        for (std::uint8_t& code : his_draws) {
            code = static_cast<std::uint8_t>(numbers.card_outside(taken));
            taken |= bit_of(code);
        }

        // Her draw: nothing to do on 200 or more, or when she keeps all five.
        const int her_key = key_of(m, hers);
        Growing her_kept;
        int her_kept_count = 5;
        std::array<std::uint8_t, 10> her_draws{};
        // Her hand when none of her first new cards went to him.
        std::uint64_t her_first_mask = 0;
        int her_first_key = her_key;
        if (her_key < kStandKey) {
            std::uint64_t counts = 0;
            for (const std::uint8_t code : hers) {
                counts += std::uint64_t{1} << (4 * kCards[code].rank);
            }
            her_kept_count = 0;
            std::uint64_t kept_mask = 0;
            for (const std::uint8_t code : hers) {
                if (((counts >> (4 * kCards[code].rank)) & 0xE) != 0) {
                    if (her_kept_count++ < 4) {
                        her_kept = grown(m, her_kept, code);
                    }
                    kept_mask |= bit_of(code);
                }
            }
            if (her_kept_count < 5) {
                taken = kept_mask;
                for (int k = 0; k < 10 - her_kept_count; ++k) {
                    const int code = numbers.card_outside(taken);
                    her_draws[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(code);
                    taken |= bit_of(code);
                }
                Growing g = her_kept;
                for (int k = her_kept_count; k < 5; ++k) {
                    const std::uint8_t code =
                        her_draws[static_cast<std::size_t>(k - her_kept_count)];
                    her_first_mask |= bit_of(code);
                    if (k < 4) {
                        g = grown(m, g, code);
                    } else {
                        her_first_key = finished(m, g, code);
                    }
                }
            }
        }

        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
            const Marked& a = asked[i];
            int his_key = a.key;
            std::uint64_t his_after = a.kept_mask;
            if (a.kept_count < 5) {
                Growing g = a.kept;
                for (std::size_t k = 0, have = static_cast<std::size_t>(a.kept_count);; ++k) {
                    const std::uint8_t code = his_draws[k];
                    if ((a.kept_mask & bit_of(code)) != 0) {
                        continue;
                    }
                    his_after |= bit_of(code);
                    if (have == 4) {
                        his_key = finished(m, g, code);
                        break;
                    }
                    g = grown(m, g, code);
                    ++have;
                }
            }
            int against = her_first_key;
            if ((her_first_mask & his_after) != 0) {
                Growing g = her_kept;
                for (std::size_t k = 0, have = static_cast<std::size_t>(her_kept_count);; ++k) {
                    const std::uint8_t code = her_draws[k];
                    if ((his_after & bit_of(code)) != 0) {
                        continue;
                    }
                    if (have == 4) {
                        against = finished(m, g, code);
                        break;
                    }
                    g = grown(m, g, code);
                    ++have;
                }
            }
            wins[i] += his_key > against;
        }
    }
}

std::array<std::int64_t, 32> all_wins(const Hand& hand) {
    check(hand, 0);
    std::array<unsigned, 32> markings{};
    for (unsigned mask = 0; mask < 32; ++mask) {
        markings[mask] = mask;
    }
    std::array<std::int64_t, 32> wins{};
    play_deals(hand, markings, 32, wins);
    return wins;
}

}  // namespace

int name_index(int score) {
    const int id = combination_name(score);
    for (std::size_t i = 1; i < kNameIds.size(); ++i) {
        if (kNameIds[i] == id) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int name_text_id(int index) {
    return index >= 0 && index < kNameCount ? kNameIds[static_cast<std::size_t>(index)] : 0;
}

int showdown_key(const Hand& hand) {
    check(hand, 0);
    return key_of(machine(), hand);
}

Chances exchange_chances(const Hand& hand, unsigned marking) {
    check(hand, marking);
    Chances chances{};
    const int marked = std::popcount(marking);
    if (marked == 0) {
        chances[static_cast<std::size_t>(name_index(hand_score(hand)))] = 1.0;
        return chances;
    }
    const Machine& m = machine();
    Growing kept;
    std::uint64_t kept_mask = 0;
    std::uint64_t given_up = 0;
    for (std::size_t k = 0; k < 5; ++k) {
        if ((marking & (1u << k)) == 0) {
            kept = grown(m, kept, hand[k]);
            kept_mask |= bit_of(hand[k]);
        } else {
            given_up |= bit_of(hand[k]);
        }
    }
    Pool pool;
    for (const bool unseen : {false, true}) {
        for (int code = 1; code <= kCardCount; ++code) {
            if ((kept_mask & bit_of(code)) == 0 && ((given_up & bit_of(code)) == 0) == unseen) {
                const auto at = static_cast<std::size_t>(pool.size++);
                pool.codes[at] = static_cast<std::uint8_t>(code);
                pool.cards[at] = kCards[static_cast<std::size_t>(code)];
            }
        }
        if (!unseen) {
            pool.given_up = pool.size;
        }
    }
    Tally tally{};
    count_sets(m, pool, 0, marked, kept, 0, tally);

    const double all =
        static_cast<double>(choose(47, 5)) * static_cast<double>(choose(42 + marked, marked));
    for (std::size_t name = 0; name < chances.size(); ++name) {
        std::uint64_t weighted = 0;
        for (int u = 0; u <= marked; ++u) {
            weighted += tally[static_cast<std::size_t>(u)][name] *
                        static_cast<std::uint64_t>(choose(47 - u, 5));
        }
        chances[name] = static_cast<double>(weighted) / all;
    }
    return chances;
}

double win_chance(const Hand& hand, unsigned marking) {
    check(hand, marking);
    std::array<unsigned, 32> markings{};
    markings[0] = marking;
    std::array<std::int64_t, 32> wins{};
    play_deals(hand, markings, 1, wins);
    return static_cast<double>(wins[0]) / kWinSamples;
}

std::array<double, 32> win_chances(const Hand& hand) {
    const std::array<std::int64_t, 32> wins = all_wins(hand);
    std::array<double, 32> chances{};
    for (std::size_t mask = 0; mask < 32; ++mask) {
        chances[mask] = static_cast<double>(wins[mask]) / kWinSamples;
    }
    return chances;
}

BestExchange best_exchange(const std::array<double, 32>& wins) {
    // The chances are shares of one number of deals, so equal chances are
    // equal counts.
    const auto better = [&wins](unsigned a, unsigned b) {
        if (wins[a] != wins[b]) {
            return wins[a] > wins[b];
        }
        if (std::popcount(a) != std::popcount(b)) {
            return std::popcount(a) < std::popcount(b);
        }
        return a < b;
    };
    unsigned best = 0;
    for (unsigned mask = 1; mask < 32; ++mask) {
        if (better(mask, best)) {
            best = mask;
        }
    }
    return {best, wins[best]};
}

BestExchange best_exchange(const Hand& hand) {
    return best_exchange(win_chances(hand));
}

}  // namespace tessaro::coach
