#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/cards.h"
#include "engine/game_events.h"
#include "engine/game_state.h"
#include "engine/hand_history.h"
#include "engine/hand_result.h"
#include "engine/kept_match.h"
#include "engine/random.h"
#include "engine/shown_table.h"
#include "engine/table_view.h"
#include "engine/text_buffer.h"
#include "engine/titled_number.h"

namespace tessaro {

// The rules of a match and a hand, acting on one TGameState and telling the
// window what to show through a TableView, and every listener what happened
// (game_events.h). Each public operation is one of the game's own named
// steps; the window's handlers call them.
class Game {
  public:
    Game(TableView& view, RandomSource& random) : view_(view), random_(random) { listen(history_); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Listeners are told every event from now on, in the order they were
    // added; a listener stops before it is destroyed.
    void listen(GameListener& listener);
    void stop_listening(GameListener& listener);

    TGameState& state() { return state_; }
    const TGameState& state() const { return state_; }

    // The match as it stands, to be kept between runs. While a hand is being
    // settled (from its Showdown or Fold event until the operation returns),
    // the table is the one the hand leaves once the boxes about it are closed:
    // kept at the event, a stop while a box is up takes nothing back.
    KeptMatch kept() const;
    // The hands of the match so far.
    const HandHistory& history() const { return history_; }
    // Takes up a kept match: its state (the card back and the language stay
    // as they are) and the same table, shown again through the view.
    void restore(const KeptMatch& match);
    // A match is over once a hand left one side below zero; a new match
    // starts it again.
    bool match_over() const { return match_over_; }
    // How the last hand ended, once, after the Fold or the showdown that ended it.
    std::optional<HandResult> take_hand_result() {
        std::optional<HandResult> result = hand_result_;
        hand_result_.reset();
        return result;
    }

    // Deal (ToolButton1Click): deals both hands and lets the partner open.
    void deal();
    // The player's betting move with step 0 (call), 1, 5, 10 or 15 (ToolButton6..10Click).
    void hod_my(int step);
    // Discard (ToolButton3Click): both exchanges, then the partner bets. When
    // a card picture cannot be shown partway, the draw is closed to marking
    // but Discard stays enabled: pressed again, it shows the exchanged cards
    // and makes the exchanges still to come, then the partner bets.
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
    // The card back chosen in the card-back chooser (54..65): every card back
    // drawn from now on. Another number is refused (std::invalid_argument).
    void set_backshirt(int back);
    // The language chosen in the Language menu, by its offset into the
    // string table: every text from now on. An offset of no language is
    // refused (std::invalid_argument).
    void set_language(int offset);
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

    // pars over a hand, marking the partner's keep marks as it counts (por_ai).
    int pars(const Hand& hand);
    // Marks every card of the partner's hand that has the rank of card (keep_ai slot k := k).
    void por_ai(int card);

  private:
    // Keeps the card-face library open while it lives; nested sessions share one
    // opening, so a handler can open it before it changes anything.
    class CardsSession {
      public:
        explicit CardsSession(Game& game);
        ~CardsSession();
        CardsSession(const CardsSession&) = delete;
        CardsSession& operator=(const CardsSession&) = delete;

      private:
        Game& game_;
    };

    // From the event that settles a hand until its operation returns, or
    // leaves by an exception: kept() gives the table the hand leaves.
    class Settling {
      public:
        Settling(Game& game, const TableShown& table, std::int32_t view_step);
        ~Settling();
        Settling(const Settling&) = delete;
        Settling& operator=(const Settling&) = delete;

      private:
        Game& game_;
    };

    // Fills the slots of hand that are to be filled (all when to_fill is null)
    // in whole passes; a card is refused when it is 0, repeats an earlier slot,
    // or (when other is given) lies in the other hand.
    void fill_in_passes(Hand& hand, const std::array<bool, 5>* to_fill, const Hand* other);
    void show_faces(CardView first, const Hand& hand);
    void show_backs(CardView first);
    void set_betting_enabled(bool enabled);
    // Discard's closing of the draw: no more marking, no hint, default cursor.
    void close_draw();
    std::string_view say(int id) const;
    void tell(const GameEvent& event);

    // The table the showdown or the fold leaves, from the one shown as the
    // hand is settled (what proverka and fold do after their first box).
    TableShown table_after_showdown() const;
    TableShown table_after_fold() const;

    // Tells how the hand ended; her_end_tested: the ending tests her money too.
    void end_hand(HandResult::Outcome outcome, bool her_end_tested);
    void show_numbers(const std::array<std::int32_t, 5>& numbers);

    ShownTable view_;
    RandomSource& random_;
    TGameState state_;
    // A Discard that failed while showing the new cards (an unreadable card
    // picture): what it already exchanged stays exchanged, and the next press
    // of Discard finishes the rest instead of drawing again.
    DiscardProgress discard_{};
    bool match_over_ = false;
    std::optional<HandResult> hand_result_;
    // While a hand is settled: the table and picture step it leaves.
    std::optional<TableShown> settled_table_;
    std::int32_t settled_view_step_ = 0;
    int cards_depth_ = 0;
    TextBuffer text_;                      // messages
    std::array<TitledNumber, 5> numbers_;  // the five labels of vivod
    TitledNumber bet_notice_;
    HandHistory history_;
    std::vector<GameListener*> listeners_;
};

}  // namespace tessaro
