#pragma once

#include "engine/game_state.h"
#include "engine/random.h"
#include "engine/table_view.h"

namespace tessaro {

// The rules of a match and a hand, acting on one TGameState and telling the
// window what to show through a TableView. Each public operation is one of
// the game's own named steps; the window's handlers call them.
class Game {
public:
    Game(TableView& view, RandomSource& random) : view_(view), random_(random) {}

    TGameState& state() { return state_; }
    const TGameState& state() const { return state_; }

    // Deal (ToolButton1Click): deals both hands and lets the partner open.
    void deal();
    // The player's betting move with step 0 (call), 1, 5, 10 or 15 (ToolButton6..10Click).
    void hod_my(int step);
    // Discard (ToolButton3Click): both exchanges, then the partner bets.
    void discard();
    // Fold (ToolButton5Click).
    void fold();
    // Marking click on the player's card slot 0..4 (aimage1Click..aimage5Click).
    void card_click(int slot);
    // Next picture (ToolButton4Click).
    void next_picture();
    // Double click on the partner picture (aimage21DblClick).
    void partner_double_click();
    // New Game command, the steps before the partner dialog opens (N2Click 1-3).
    void new_game();
    // OK in the partner dialog (Button1Click), after the dialog closed: starts a match
    // against partner girl (1..12); beaten_before shows the next-picture button.
    void start_match(int girl, bool beaten_before);
    // Enter in the hidden money console.
    void console_enter(std::string_view text);

    // The named operations the steps above are made of.
    void rasklad_my();
    void rasklad_ai();
    void diskard_my();
    void diskard_ai();
    void vskr_ai();
    void hod_ai();
    void proverka();
    void set_image();
    void vivod();
    void button_enabled();

private:
    TableView& view_;
    RandomSource& random_;
    TGameState state_;
};

}  // namespace tessaro
