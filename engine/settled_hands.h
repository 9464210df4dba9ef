#pragma once

#include <functional>
#include <optional>

#include "engine/cards.h"
#include "engine/game_events.h"
#include "engine/hand_result.h"

namespace tessaro {

// How each hand ended, for the player's record, from the events that settle
// it: the showdown or the fold, then the end of the match it may bring.
class SettledHands : public GameListener {
  public:
    SettledHands() = default;
    // `settled` is called at the event that settles each hand, with how it
    // ended (the end of the match it brings included).
    explicit SettledHands(std::function<void(const HandResult&)> settled)
        : on_settled_(std::move(settled)) {}

    void happened(const GameEvent& event) override;

    // A match taken up from a kept one, against girl, his hand as it was kept:
    // no event starts it.
    void taken_up(int girl, const Hand& mine);

    // How the last hand ended, once, after the event that settled it.
    std::optional<HandResult> take() {
        std::optional<HandResult> hand = hand_;
        hand_.reset();
        return hand;
    }
    // The partner of the match on the table.
    int partner() const { return girl_; }
    // The last hand ended the match; a new match, or one taken up, starts again.
    bool match_over() const { return match_over_; }

  private:
    void settled(HandResult hand);

    int girl_ = 1;
    Hand mine_{};  // his hand as last dealt or exchanged
    std::optional<HandResult> hand_;
    bool match_over_ = false;
    std::function<void(const HandResult&)> on_settled_;
};

}  // namespace tessaro
