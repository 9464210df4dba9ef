#pragma once

#include <string_view>

namespace tessaro {

// The card views of the main window: the player's aimage1..aimage5 and the
// partner's Image6..Image10, left to right.
enum class CardView {
    aimage1,
    aimage2,
    aimage3,
    aimage4,
    aimage5,
    Image6,
    Image7,
    Image8,
    Image9,
    Image10
};

inline CardView player_view(int slot) {
    return static_cast<CardView>(slot);
}  // slot 0..4
inline CardView partner_view(int slot) {
    return static_cast<CardView>(5 + slot);
}  // slot 0..4

// Controls whose enabled state or visibility the rules change.
enum class Control {
    ToolButton1,   // Deal
    ToolButton3,   // Discard
    ToolButton4,   // next picture
    ToolButton5,   // Fold
    ToolButton6,   // Call
    ToolButton7,   // raise by 1
    ToolButton8,   // raise by 5
    ToolButton9,   // raise by 10
    ToolButton10,  // raise by 15
    N11,           // the Backshirt menu item
    count,         // not a control: how many there are (a new one goes above)
};
inline constexpr int kControls = static_cast<int>(Control::count);

// Labels the rules write.
enum class Label {
    Label1,   // exchange hint (its text is set by the window's language pass; the rules show/hide
              // it)
    Label2,   // partner's last step
    Label3,   // player's last step
    Label7,   // pot
    Label10,  // partner's money
    Label11,  // player's money
    Label12,  // partner's combination name
    Label13,  // player's combination name
};

// Everything the rules do to the outside world. The main window implements
// it; tests implement it with a recorder. Any method may throw (a card
// picture that cannot be fetched, a settings file that cannot be written):
// the exception leaves the operation at that point.
class TableView {
  public:
    virtual ~TableView() = default;

    // Card-face library: open (throws when it cannot be opened or is damaged),
    // show picture number n (face 1..52, back 54..65) in a view, close.
    // close_cards() never throws and is called after every successful open.
    virtual void open_cards() = 0;
    virtual void show_card(CardView view, int number) = 0;
    virtual void close_cards() noexcept = 0;

    virtual void play_sound(int index) = 0;               // resources/sound_names.h
    virtual void show_notice(std::string_view text) = 0;  // the move notice's upper line
    virtual void message(
        std::string_view text) = 0;  // modal; returns when closed. Lines joined by '\n'
    virtual void set_enabled(Control control, bool enabled) = 0;
    virtual void set_visible(Control control, bool visible) = 0;
    virtual void set_label(Label label, std::string_view text) = 0;
    virtual void set_label_visible(Label label, bool visible) = 0;
    virtual void set_card_cursor(bool hand) = 0;  // hand pointer on aimage1..5 during the draw
    virtual void show_partner(int girl,
                              int stage) = 0;  // stage picture 1..5 of partner 1..12 in aimage21
    // Writes the beaten-partner marker under [Win] Girl<girl>; throws on a failed write.
    virtual void record_beaten(int girl) = 0;
};

}  // namespace tessaro
