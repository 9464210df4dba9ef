/*
 * Turns calls on a view into lines of text, so a test can compare what a game did, and in which
 * order, as plain strings. The name tables at the top supply the words for enum values, and each
 * override appends one line to a shared list that a test can empty between steps. Three switches
 * make chosen calls throw instead of recording, and a depth counter ties showing cards to an open
 * set of card faces. The struct at the end wires a game to this view and to a scripted random
 * source.
 */
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"
#include "engine/random.h"
#include "engine/table_view.h"
#include "support/scripted_random.h"

namespace tessaro::testing {

inline const char* control_name(Control c) {
    // The enum value is the index, so the order here must follow Control; a missing name at the
    // end would leave a null pointer.
    static const char* const names[kControls] = {
        "ToolButton1", "ToolButton3", "ToolButton4", "ToolButton5",  "ToolButton6",
        "ToolButton7", "ToolButton8", "ToolButton9", "ToolButton10", "N11"};
    return names[static_cast<int>(c)];
}

inline const char* label_name(Label l) {
    static const char* const names[] = {"Label1",  "Label2",  "Label3",  "Label7",
                                        "Label10", "Label11", "Label12", "Label13"};
    return names[static_cast<int>(l)];
}

inline const char* view_name(CardView v) {
    static const char* const names[] = {"aimage1", "aimage2", "aimage3", "aimage4", "aimage5",
                                        "Image6",  "Image7",  "Image8",  "Image9",  "Image10"};
    return names[static_cast<int>(v)];
}

// Writes down every effect as one line of text, in order.
class RecordingView : public TableView {
  public:
    std::vector<std::string> effects;
    bool fail_open = false;    // open_cards throws, as a missing card file does
    bool fail_record = false;  // record_beaten throws, as a read-only settings file does
    // The default -1 switches this off. With 2, two cards are recorded, the count reaches 0, and
    // later calls throw until a test resets it.
    int fail_show_after = -1;  // show_card throws once this many cards were shown
    int open_depth = 0;

    // Effects recorded since the last call, and forgets them.
    std::vector<std::string> take() {
        // Swapping with an empty list hands over the lines and leaves effects empty for the next
        // step.
        std::vector<std::string> out;
        out.swap(effects);
        return out;
    }

    void open_cards() override {
        // Throws before the depth or the list changes, so a failed open leaves no line and needs
        // no matching close.
        if (fail_open) {
            throw std::runtime_error("Cannot open the card faces");
        }
        ++open_depth;
        effects.emplace_back("open");
    }
    void show_card(CardView v, int number) override {
        // Checked before the countdown, so a call out of order does not use up a card. A second
        // open without a close also fails here, with depth 2.
        if (open_depth != 1) {
            throw std::logic_error("card shown while the card faces are not open");
        }
        if (fail_show_after == 0) {
            throw std::runtime_error("Cannot fetch a card face");
        }
        if (fail_show_after > 0) {
            --fail_show_after;
        }
        effects.push_back(std::string("card ") + view_name(v) + " " + std::to_string(number));
    }
    void close_cards() noexcept override {
        --open_depth;
        effects.emplace_back("close");
    }
    void play_sound(int index) override { effects.push_back("sound " + std::to_string(index)); }
    void show_notice(std::string_view text) override {
        effects.push_back("notice " + std::string(text));
    }
    void message(std::string_view text) override {
        effects.push_back("message " + std::string(text));
    }
    void set_enabled(Control c, bool on) override {
        effects.push_back(std::string(on ? "enable " : "disable ") + control_name(c));
    }
    void set_visible(Control c, bool on) override {
        effects.push_back(std::string(on ? "show " : "hide ") + control_name(c));
    }
    void set_label(Label l, std::string_view text) override {
        effects.push_back(std::string("label ") + label_name(l) + " " + std::string(text));
    }
    void set_label_visible(Label l, bool on) override {
        effects.push_back(std::string(on ? "show " : "hide ") + label_name(l));
    }
    void set_card_cursor(bool hand) override {
        effects.push_back(hand ? "cursor hand" : "cursor default");
    }
    void show_partner(int girl, int stage) override {
        effects.push_back("partner " + std::to_string(girl) + " stage " + std::to_string(stage));
    }
    void record_beaten(int girl) override {
        // A failed write leaves no "beaten" line, so the list holds only writes that went through.
        if (fail_record) {
            throw std::runtime_error("Unable to write to /opt/tessaro/config.ini");
        }
        effects.push_back("beaten " + std::to_string(girl));
    }
};

// A game on a recording view with a scripted random source.
struct Table {
    // Members are built in this order: game takes view and random, and s binds to the state inside
    // game, so neither may move up.
    RecordingView view;
    ScriptedRandom random;
    Game game{view, random};
    TGameState& s = game.state();
};

}  // namespace tessaro::testing
