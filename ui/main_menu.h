#pragma once

#include "engine/table_view.h"

#include <array>
#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace tessaro {

struct Language;

// What the items of the menus and the buttons of the tool bar do.
struct MainMenuHandlers {
    std::function<void()> new_game;                 // N2
    std::function<void()> continue_match;           // N12
    std::function<void()> backshirt;                // N11
    std::function<void()> statistics;               // N13
    std::function<void()> history;                  // N14
    std::function<void(bool)> coach;                // checked or not
    std::function<void(int percent)> size;          // one of the game's sizes
    std::function<void(bool)> sound;                // checked or not
    std::function<void()> exit;                     // N4
    std::function<void()> russian;                  // N9
    std::function<void()> english;                  // N10
    std::function<void(const Language&)> language;  // the languages after those two
    std::function<void()> home_page;                // N6
    std::function<void()> about;                    // N7
    std::function<void()> deal;                     // ToolButton1
    std::function<void()> discard;                  // ToolButton3
    std::function<void()> fold;                     // ToolButton5
    std::function<void(int step)> bet;   // ToolButton6..10: call (0), raise by 1, 5, 10, 15
    std::function<void()> next_picture;  // ToolButton4
};

// The menu bar and the tool bar of the main window, by the names of the
// game's own controls. Their texts are put in by put_in_language().
struct MainMenu {
    QMenu* N1 = nullptr;  // Game
    QAction* N2 = nullptr;
    QAction* N12 = nullptr;  // Continue
    QAction* N11 = nullptr;
    QAction* N13 = nullptr;  // Statistics
    QAction* N14 = nullptr;  // History
    QAction* Coach = nullptr;
    QMenu* Size = nullptr;
    std::array<QAction*, 3> sizes{};  // 100 %, 150 %, 200 %
    QAction* Sound = nullptr;
    QAction* N4 = nullptr;
    QMenu* N8 = nullptr;  // Language
    QAction* N9 = nullptr;
    QAction* N10 = nullptr;
    // The languages after Russian and English, in the table's order.
    std::vector<QAction*> other_languages;
    QMenu* N5 = nullptr;  // About
    QAction* N6 = nullptr;
    QAction* N7 = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QAction* ToolButton1 = nullptr;   // Deal
    QAction* ToolButton3 = nullptr;   // Discard
    QAction* ToolButton5 = nullptr;   // Fold
    QAction* ToolButton6 = nullptr;   // Call
    QAction* ToolButton7 = nullptr;   // raise by 1
    QAction* ToolButton8 = nullptr;   // raise by 5
    QAction* ToolButton9 = nullptr;   // raise by 10
    QAction* ToolButton10 = nullptr;  // raise by 15
    QAction* ToolButton4 = nullptr;   // next picture

    // The tool buttons from left to right.
    std::array<QAction*, 9> buttons() const;
    // The action of a control the rules enable, disable, show or hide.
    QAction* action_for(Control control) const;
};

// Builds the menu bar of window, each item with its keys; F10 opens it.
void build_menus(QMainWindow& window, MainMenu& menu, int picture_scale,
                 const MainMenuHandlers& handlers);
// Builds the tool bar along the foot of table. Every button but the next
// picture is disabled until a match starts; that one is hidden.
void build_tool_bar(QWidget& table, MainMenu& menu, int picture_scale,
                    const MainMenuHandlers& handlers);

}  // namespace tessaro
