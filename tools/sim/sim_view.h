#pragma once

#include <cstdint>
#include <string_view>

#include "engine/cards.h"
#include "engine/game_state.h"
#include "engine/table_view.h"
#include "output.h"

namespace tessaro::sim {

// The operation the simulator has just asked the engine for; the view uses it
// to tell the player's move from her answer that follows inside the same call.
// While a kept match is restored, the table is only shown again: no move is
// made and none is written to the history.
enum class Phase { idle, deal, move, discard, fold, restore };

// A table with no screen: it draws nothing, writes no settings, checks what
// the engine asks of it and, when asked to, writes the history of the hand as
// the engine plays it.
// Ten different cards, all in 1..52.
inline bool cards_sound(const TGameState& s) {
    std::uint64_t seen = 0;
    bool sound = true;
    for (const Hand* hand : {&s.cards_my, &s.cards_ai}) {
        for (const std::int32_t c : *hand) {
            const std::uint64_t bit = std::uint64_t{1} << (c & 63);
            sound = sound && is_card(c) && (seen & bit) == 0;
            seen |= bit;
        }
    }
    return sound;
}

// Both hands as fields of a history line.
inline void write_hands(Output& out, const TGameState& s) {
    for (const std::int32_t c : s.cards_my)
        out.field(c);
    for (const std::int32_t c : s.cards_ai)
        out.field(c);
}

class SimView : public TableView {
  public:
    explicit SimView(Output* history) : history_(history) {}

    // The record whose rules are checked; set once the game exists.
    void watch(const TGameState& state) { state_ = &state; }

    Phase phase = Phase::idle;
    std::int64_t violations = 0;

    void open_cards() override { ++open_; }
    void show_card(CardView, int number) override {
        const bool face = number >= 1 && number <= 52;
        const bool back = number >= 54 && number <= 65;
        if (open_ != 1 || !(face || back)) {
            ++violations;
        }
    }
    void close_cards() noexcept override { --open_; }
    void play_sound(int index) override {
        if (index < 0 || index > 4) {
            ++violations;
        }
    }
    void show_notice(std::string_view) override {}
    void message(std::string_view) override {}
    void set_enabled(Control control, bool enabled) override {
        if (phase == Phase::restore) {
            return;
        }
        if (control == Control::ToolButton5) {
            // The betting buttons come on after each of her bets and go off
            // after each of his, once the money has moved.
            if (enabled) {
                partner_bet();
            } else if (phase == Phase::move) {
                player_bet();
            }
        } else if (control == Control::ToolButton1 && !enabled && phase == Phase::deal) {
            dealt();
        }
    }
    void set_visible(Control, bool) override {}
    void set_label(Label, std::string_view) override {}
    void set_label_visible(Label, bool) override {}
    void set_card_cursor(bool hand) override {
        if (!hand && phase == Phase::discard) {
            exchanged();
        }
    }
    void show_partner(int girl, int stage) override {
        if (girl < 1 || girl > 12 || stage < 1 || stage > 5) {
            ++violations;
        }
    }
    void record_beaten(int) override {}

    bool cards_closed() const { return open_ == 0; }
    // Money plus pot as it must stay for the rest of the hand.
    void expect_total(std::int64_t total) { total_ = total; }
    void check_hand();

  private:
    void dealt();
    void partner_bet();
    void player_bet();
    void exchanged();

    const TGameState* state_ = nullptr;
    Output* history_;
    int open_ = 0;
    std::int64_t total_ = 0;
};

}  // namespace tessaro::sim
