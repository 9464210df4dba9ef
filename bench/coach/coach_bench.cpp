// Speed of the coach on one thread, as the window's worker runs it: the
// exchange chances with all five cards marked (the most sets of new cards)
// and with a typical marking, one win chance, and the search for the best
// of the 32 markings. Each counts heap allocations, which must stay at zero.
#include <benchmark/benchmark.h>

#include "bench/support/counted_allocations.h"

#include <array>

#include "engine/coach.h"

namespace {

using namespace tessaro;

// Hands of four kinds: nothing, a pair, two pairs, four to a flush.
constexpr std::array<Hand, 4> kHands = {
    Hand{2, 16, 30, 44, 7},   // deuce, three, four, five, seven
    Hand{7, 20, 2, 22, 52},   // a pair of sevens, deuce, nine, king
    Hand{13, 26, 2, 15, 35},  // kings and deuces, a nine
    Hand{1, 13, 7, 4, 35},    // ace, king, seven, four of block 0 and a nine
};

// Runs call once a benchmark iteration, counting the allocations it makes.
template <typename Call>
void run(benchmark::State& state, Call&& call) {
    call(0);  // the tables are built on first use
    long allocations = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const long before = tessaro::bench::allocations.load();
        call(i++);
        allocations += tessaro::bench::allocations.load() - before;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocations_per_call"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_ExchangeAllFive(benchmark::State& state) {
    run(state, [](std::size_t i) {
        benchmark::DoNotOptimize(coach::exchange_chances(kHands[i % kHands.size()], 0x1F));
    });
}
BENCHMARK(BM_ExchangeAllFive)->Unit(benchmark::kMillisecond);

// Keeping the pair of sevens and exchanging the other three.
void BM_ExchangeThree(benchmark::State& state) {
    run(state,
        [](std::size_t) { benchmark::DoNotOptimize(coach::exchange_chances(kHands[1], 0x1C)); });
}
BENCHMARK(BM_ExchangeThree)->Unit(benchmark::kMillisecond);

void BM_WinChance(benchmark::State& state) {
    run(state, [](std::size_t) { benchmark::DoNotOptimize(coach::win_chance(kHands[1], 0x1C)); });
}
BENCHMARK(BM_WinChance)->Unit(benchmark::kMillisecond);

void BM_BestExchange(benchmark::State& state) {
    run(state, [](std::size_t i) {
        benchmark::DoNotOptimize(coach::best_exchange(kHands[i % kHands.size()]));
    });
}
BENCHMARK(BM_BestExchange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
