#pragma once

#include "engine/cards.h"
#include "engine/game_events.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

class QWidget;

namespace tessaro {

class Announcer;
struct TGameState;

// Tells the screen reader the player's hand and how each hand ended, from
// the game's events: his cards after the deal and after his exchange (Deal,
// PlayerExchange); the result in the words of the result box, both moneys
// and the end of the match after a showdown or a fold (Showdown, Fold,
// MatchEnd). So the end of a hand is heard whether or not the screen reader
// reads the box that shows it.
//
// The events come before that box, and the box runs an event loop of its
// own, in which the announcer would speak: the result would cut into the
// box while the screen reader reads it. So what the events say is kept
// here, and the window hands it to the announcer once the game's operation
// has returned, after every box of the move was closed (hand_over); the
// announcer says it with the rest of the move. The announcer itself keeps
// saying each part when it is told.
//
// An operation that failed hands nothing over: what it kept is handed over
// by the next one, which is how a Discard pressed again after a card picture
// could not be shown tells the hand it exchanged the first time. A new match
// or a new deal drops whatever an earlier hand left unsaid.
class TableAnnouncements : public GameListener {
  public:
    // lang: the language the texts are told in, asked at each hand-over.
    TableAnnouncements(Announcer& announcer, QWidget* context, std::function<int()> lang);

    void happened(const GameEvent& event) override;

    // Tells the announcer what the events since the last hand-over said.
    void hand_over();

    // A kept match was taken up (Continue): its hand, when one was dealt, and
    // the money, as the match was kept (no event tells them).
    void match_taken_up(const TGameState& state);

  private:
    struct Money {
        std::int32_t mine = 0;
        std::int32_t hers = 0;
    };

    void tell_cards(const Hand& cards, int lang);
    void tell_money(const Money& money, int lang);
    void tell_result(int lang);

    Announcer& announcer_;
    QWidget* context_;
    std::function<int()> lang_;
    std::optional<Hand> cards_;
    std::optional<Money> money_;
    std::optional<std::variant<event::Showdown, event::Fold>> ended_;
    std::optional<bool> match_won_;
};

}  // namespace tessaro
