#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/table_view.h"

namespace tessaro {

inline constexpr int kCardViews = 10;

// What the rules have last put on the table: enough to show the same table
// again after the program stopped.
struct TableShown {
    // The picture in each CardView: 0 none yet, 1..52 a face, 54..65 a back.
    std::array<std::int32_t, kCardViews> cards{};
    // Enabled state of each Control, by its number. At start the tool
    // buttons are off but the next-picture button (hidden instead), and the
    // Backshirt item is on.
    std::array<bool, kControls> enabled = [] {
        std::array<bool, kControls> on{};
        on[static_cast<std::size_t>(Control::N11)] = true;
        on[static_cast<std::size_t>(Control::ToolButton4)] = true;
        return on;
    }();
    bool next_picture_shown = false;  // ToolButton4 is hidden until a match is won
    bool hint_shown = false;          // Label1
    bool hand_cursor = false;
    std::int32_t partner_stage = 0;  // the picture of aimage21, 0 before any match
    // The numbers of the five labels of vivod (her bet, pot, her money, his
    // bet, his money), once it has written them.
    bool numbers_shown = false;
    std::array<std::int32_t, 5> numbers{};
    bool combinations_shown = false;  // Label12 and Label13 name the hands of the showdown

    bool operator==(const TableShown&) const = default;
};

// A TableView that passes everything on to the window's and keeps a
// TableShown of what went through it.
class ShownTable : public TableView {
  public:
    explicit ShownTable(TableView& view) : view_(view) {}

    const TableShown& shown() const { return shown_; }
    TableShown& shown() { return shown_; }

    void open_cards() override { view_.open_cards(); }
    void show_card(CardView view, int number) override {
        view_.show_card(view, number);
        shown_.cards[static_cast<std::size_t>(view)] = number;
    }
    void close_cards() noexcept override { view_.close_cards(); }
    void play_sound(int index) override { view_.play_sound(index); }
    void show_notice(std::string_view text) override { view_.show_notice(text); }
    void message(std::string_view text) override { view_.message(text); }
    void set_enabled(Control control, bool enabled) override {
        view_.set_enabled(control, enabled);
        shown_.enabled[static_cast<std::size_t>(control)] = enabled;
    }
    void set_visible(Control control, bool visible) override {
        view_.set_visible(control, visible);
        if (control == Control::ToolButton4) {
            shown_.next_picture_shown = visible;
        }
    }
    void set_label(Label label, std::string_view text) override { view_.set_label(label, text); }
    void set_label_visible(Label label, bool visible) override {
        view_.set_label_visible(label, visible);
        if (label == Label::Label1) {
            shown_.hint_shown = visible;
        }
    }
    void set_card_cursor(bool hand) override {
        view_.set_card_cursor(hand);
        shown_.hand_cursor = hand;
    }
    void show_partner(int girl, int stage) override {
        view_.show_partner(girl, stage);
        shown_.partner_stage = stage;
    }
    void record_beaten(int girl) override { view_.record_beaten(girl); }

  private:
    TableView& view_;
    TableShown shown_;
};

}  // namespace tessaro
