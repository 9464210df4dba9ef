// Speed of the rules: scoring one hand, and one whole hand played through the
// engine with the player always calling. Both count heap allocations, which
// must stay at zero per hand.
#include <benchmark/benchmark.h>

#include "bench/support/counted_allocations.h"

#include <vector>

#include "engine/game.h"
#include "engine/scoring.h"
#include "engine/seeded_random.h"

namespace {

using namespace tessaro;

// A table that shows nothing.
class BlankView : public TableView {
  public:
    void open_cards() override {}
    void show_card(CardView, int) override {}
    void close_cards() noexcept override {}
    void play_sound(int) override {}
    void show_notice(std::string_view) override {}
    void message(std::string_view) override {}
    void set_enabled(Control, bool) override {}
    void set_visible(Control, bool) override {}
    void set_label(Label, std::string_view) override {}
    void set_label_visible(Label, bool) override {}
    void set_card_cursor(bool) override {}
    void show_partner(int, int) override {}
    void record_beaten(int) override {}
};

std::vector<Hand> random_hands(std::size_t count) {
    SeededRandom random(42);
    std::vector<Hand> hands(count);
    for (Hand& h : hands) {
        for (std::size_t k = 0; k < 5; ++k) {
            bool fresh = false;
            while (!fresh) {
                h[k] = 1 + random.below(52);
                fresh = true;
                for (std::size_t j = 0; j < k; ++j)
                    fresh = fresh && h[j] != h[k];
            }
        }
    }
    return hands;
}

// pars, street, flash, dostoinstvo and the combination name of one hand.
void BM_ScoreHand(benchmark::State& state) {
    const std::vector<Hand> hands = random_hands(4096);
    std::size_t i = 0;
    const long before = tessaro::bench::allocations.load();
    for (auto _ : state) {
        const Hand& h = hands[i++ & 4095];
        const int p = pars(h);
        const int s = street(h);
        const int f = flash(h);
        const int sum = dostoinstvo(h);
        const int name = combination_name(p + s + f);
        benchmark::DoNotOptimize(p + s + f + sum + name);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocations_per_hand"] =
        benchmark::Counter(static_cast<double>(tessaro::bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScoreHand);

// Deal, four calls of the player with Discard between, and the showdown; a
// match that ends is started again.
void BM_WholeHand(benchmark::State& state) {
    BlankView view;
    SeededRandom random(7);
    Game game(view, random);
    const TGameState& s = game.state();
    game.start_match(1, false);
    const long before = tessaro::bench::allocations.load();
    for (auto _ : state) {
        if (s.money_my < 0 || s.money_ai < 0) {
            game.new_game();
            game.start_match(1, false);
        }
        game.deal();
        game.hod_my(0);
        game.hod_my(0);
        game.discard();
        game.hod_my(0);
        game.hod_my(0);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocations_per_hand"] =
        benchmark::Counter(static_cast<double>(tessaro::bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeHand);

}  // namespace

BENCHMARK_MAIN();
