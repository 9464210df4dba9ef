/*
 * Builds the main window's menu bar and tool bar out of QActions, stores a pointer to each in
 * MainMenu and connects them to copies of the functions in MainMenuHandlers. Both builders fill
 * the same MainMenu, so its pointers stay null until the matching builder has run. Captions start
 * out empty, apart from the languages' own names. Keys are bound after the actions exist, and for
 * the tool buttons by their position in buttons(). Sizes chosen by key go through the menu's own
 * size items, so mark and handler stay together.
 */
#include "ui/main_menu.h"

#include "resources/languages.h"
#include "ui/game_size.h"
#include "ui/key_map.h"
#include "ui/picture.h"
#include "ui/text.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <stdexcept>
#include <utility>

namespace tessaro {

namespace {

// 5 pixels more than the 36-pixel buttons in it.
constexpr int kToolBarHeight = 41;

// A menu item that runs handler, owned by the menu, named name.
QAction* item(QMenu* menu, const char* name, const std::function<void()>& handler,
              const QIcon& icon = {}) {
    // The menu is also the context of the connection, which ends with it. Unlike tool_button(),
    // this connects without testing handler: an empty std::function would throw
    // std::bad_function_call when the item is chosen.
    QAction* action = menu->addAction(icon, QString(), menu, handler);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Adds one button to bar and returns its action. A negative image leaves it without an icon; an
// empty handler leaves it unconnected, so that the caller can connect it with an argument of its
// own.
QAction* tool_button(QToolBar* bar, const char* name, int image, int scale,
                     const std::function<void()>& handler) {
    const QString object_name = QString::fromLatin1(name);
    // The window's own action, as the menu items are the menus'.
    auto* action = new QAction(bar->window());
    action->setObjectName(object_name);
    if (image >= 0) {
        action->setIcon(media_icon(scale, QStringLiteral(":/media/tool%1.png").arg(image),
                                   QStringLiteral(":/media/tool%1-grey.png").arg(image)));
    }
    if (handler) {
        QObject::connect(action, &QAction::triggered, bar, handler);
    }
    bar->addAction(action);
    // The bar makes the button while adding the action, so there is no widget to ask for before
    // that. Action and button share one object name; a search by name must give the type too.
    QWidget* button = bar->widgetForAction(action);
    button->setObjectName(object_name);
    button->setFixedSize(70, 36);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return action;
}

}  // namespace

// The order is a contract with the keys table in build_tool_bar(), which is matched to it by
// index.
std::array<QAction*, 9> MainMenu::buttons() const {
    return {ToolButton1, ToolButton3, ToolButton5,  ToolButton6, ToolButton7,
            ToolButton8, ToolButton9, ToolButton10, ToolButton4};
}

// There is no default case, so a compiler can warn of an enumerator left out. Control::count and
// values outside the enumeration end in the throw.
QAction* MainMenu::action_for(Control control) const {
    switch (control) {
        case Control::ToolButton1:
            return ToolButton1;
        case Control::ToolButton3:
            return ToolButton3;
        case Control::ToolButton4:
            return ToolButton4;
        case Control::ToolButton5:
            return ToolButton5;
        case Control::ToolButton6:
            return ToolButton6;
        case Control::ToolButton7:
            return ToolButton7;
        case Control::ToolButton8:
            return ToolButton8;
        case Control::ToolButton9:
            return ToolButton9;
        case Control::ToolButton10:
            return ToolButton10;
        case Control::N11:
            return N11;
        case Control::count:
            break;
    }
    throw std::invalid_argument("unknown control");
}

void build_menus(QMainWindow& window, MainMenu& menu, int picture_scale,
                 const MainMenuHandlers& handlers) {
    QMenuBar* bar = window.menuBar();
    menu.N1 = bar->addMenu(QString());
    menu.N1->setObjectName(QStringLiteral("N1"));
    menu.N2 = item(menu.N1, "N2", handlers.new_game);
    menu.N12 = item(menu.N1, "N12", handlers.continue_match);
    menu.N11 = item(menu.N1, "N11", handlers.backshirt);
    menu.N13 = item(menu.N1, "N13", handlers.statistics);
    menu.N14 = item(menu.N1, "N14", handlers.history);
    menu.N1->addSeparator();
    menu.Coach = menu.N1->addAction(QString());
    menu.Coach->setObjectName(QStringLiteral("Coach"));
    menu.Coach->setCheckable(true);
    // toggled also fires when code changes the mark with setChecked(), so the handler runs then
    // too; Sound behaves the same way.
    QObject::connect(menu.Coach, &QAction::toggled, menu.N1, handlers.coach);
    menu.Size = menu.N1->addMenu(QString());
    menu.Size->setObjectName(QStringLiteral("Size"));
    // The group is exclusive by default: checking one size clears the others.
    auto* sizes = new QActionGroup(menu.Size);
    for (std::size_t k = 0; k < kGameSizes.size(); ++k) {
        const int percent = kGameSizes[k];
        QAction* size = menu.Size->addAction(QString());
        size->setObjectName(QStringLiteral("Size%1").arg(percent));
        size->setCheckable(true);
        sizes->addAction(size);
        // triggered, unlike toggled, stays silent on setChecked(), so the current size can be
        // marked without running the handler.
        QObject::connect(size, &QAction::triggered, menu.Size,
                         [on = handlers.size, percent] { on(percent); });
        menu.sizes[k] = size;
    }
    menu.Sound = menu.N1->addAction(QString());
    menu.Sound->setObjectName(QStringLiteral("Sound"));
    menu.Sound->setCheckable(true);
    QObject::connect(menu.Sound, &QAction::toggled, menu.N1, handlers.sound);
    menu.N1->addSeparator();
    menu.N4 = item(menu.N1, "N4", handlers.exit,
                   media_icon(picture_scale, QStringLiteral(":/media/menu1.png")));
    menu.N8 = bar->addMenu(QString());
    menu.N8->setObjectName(QStringLiteral("N8"));
    menu.N9 = item(menu.N8, "N9", handlers.russian);
    menu.N10 = item(menu.N8, "N10", handlers.english);
    for (const Language& language : languages()) {
        if (language.caption_id != 0) {
            continue;  // Russian and English: N9 and N10
        }
        // The lambda holds a reference to the table's entry, so the table must outlive the menu
        // and keep its entries in place.
        QAction* other = menu.N8->addAction(qs(language.own_name), menu.N8,
                                            [on = handlers.language, &language] { on(language); });
        other->setObjectName(QStringLiteral("Language_") + qs(language.code));
        menu.other_languages.push_back(other);
    }
    menu.N5 = bar->addMenu(QString());
    menu.N5->setObjectName(QStringLiteral("N5"));
    menu.N6 = item(menu.N5, "N6", handlers.home_page,
                   media_icon(picture_scale, QStringLiteral(":/media/menu2.png")));
    menu.N7 = item(menu.N5, "N7", handlers.about);
    bind_keys(menu.N2, Command::NewGame);
    bind_keys(menu.N11, Command::Backshirt);
    bind_keys(menu.N12, Command::Continue);
    bind_keys(menu.N13, Command::Statistics);
    bind_keys(menu.N14, Command::History);
    bind_keys(menu.N4, Command::Exit);
    bind_keys(menu.Sound, Command::Sound);
    // Ctrl++ and Ctrl+- step through the sizes; the items show no keys of their own.
    const std::array<std::pair<Command, int>, 2> steps{
        {{Command::Larger, +1}, {Command::Smaller, -1}}};
    for (const auto& [command, step] : steps) {
        auto* resize = new QAction(&window);
        resize->setShortcuts(keys_for(command));
        // The action sits in no menu; its shortcut works because it is added to the window.
        window.addAction(resize);
        // menu is captured by reference and must live as long as the window can trigger this.
        QObject::connect(resize, &QAction::triggered, &window, [&menu, step = step] {
            for (std::size_t k = 0; k < kGameSizes.size(); ++k) {
                const int percent = kGameSizes[k];
                if (menu.sizes[k]->isChecked() && next_game_size(percent, step) != percent) {
                    // For -1 the cast wraps round and the sum wraps back: k = 2 gives 1. At k = 0
                    // the index would be far out of range, so the test above must fail at either
                    // end of the sizes.
                    menu.sizes[k + static_cast<std::size_t>(step > 0 ? 1 : -1)]->trigger();
                    // The trigger has moved the mark. Without the return, a step up from the first
                    // size would find the second one checked and go on to the third.
                    return;
                }
            }
        });
    }
    // The captions have no mnemonics; F10 opens the menu bar as on other
    // desktops. An action of the window, not a shortcut: see screen_reader_keys.h.
    auto* open = new QAction(&window);
    open->setShortcuts(keys_for(Command::Menus));
    window.addAction(open);
    QObject::connect(open, &QAction::triggered, &window,
                     [bar, game = menu.N1] { bar->setActiveAction(game->menuAction()); });
}

// table must already be inside its window, because tool_button() gives the actions to
// bar->window(), which would otherwise be table itself.
void build_tool_bar(QWidget& table, MainMenu& menu, int picture_scale,
                    const MainMenuHandlers& handlers) {
    auto* bar = new QToolBar(&table);
    menu.ToolBar1 = bar;
    bar->setObjectName(QStringLiteral("ToolBar1"));
    // Placed by hand from the table's present size, so that must be set first: a height of 460
    // puts the top at 419.
    bar->setGeometry(0, table.height() - kToolBarHeight, table.width(), kToolBarHeight);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setStyleSheet(
        QStringLiteral("QToolBar { background: transparent; border: none; "
                       "spacing: 0px; padding: 0px; }"));
    bar->setFocusPolicy(Qt::NoFocus);

    const int scale = picture_scale;
    menu.ToolButton1 = tool_button(bar, "ToolButton1", 0, scale, handlers.deal);
    menu.ToolButton3 = tool_button(bar, "ToolButton3", 1, scale, handlers.discard);
    menu.ToolButton5 = tool_button(bar, "ToolButton5", 2, scale, handlers.fold);
    menu.ToolButton6 = tool_button(bar, "ToolButton6", 3, scale, {});
    menu.ToolButton7 = tool_button(bar, "ToolButton7", 4, scale, {});
    menu.ToolButton8 = tool_button(bar, "ToolButton8", 4, scale, {});
    menu.ToolButton9 = tool_button(bar, "ToolButton9", 4, scale, {});
    menu.ToolButton10 = tool_button(bar, "ToolButton10", 4, scale, {});
    // These five share one handler and differ in the step they pass: ToolButton9 calls bet(10).
    const std::array<std::pair<QAction*, int>, 5> steps{{{menu.ToolButton6, 0},
                                                         {menu.ToolButton7, 1},
                                                         {menu.ToolButton8, 5},
                                                         {menu.ToolButton9, 10},
                                                         {menu.ToolButton10, 15}}};
    for (const auto& [action, step] : steps) {
        QObject::connect(action, &QAction::triggered, bar,
                         [bet = handlers.bet, step = step] { bet(step); });
    }
    // A fixed gap before ToolButton4; having no action, it is absent from buttons().
    auto* separator = new QWidget(bar);
    separator->setObjectName(QStringLiteral("ToolButton2"));
    separator->setFixedSize(17, 36);
    bar->addWidget(separator);
    menu.ToolButton4 = tool_button(bar, "ToolButton4", 5, scale, handlers.next_picture);
    // Paired by index with buttons(): keys[4], Raise1, goes to ToolButton7. Change both orders
    // together.
    const std::array<Command, 9> keys{Command::Deal,    Command::Discard, Command::Fold,
                                      Command::Call,    Command::Raise1,  Command::Raise5,
                                      Command::Raise10, Command::Raise15, Command::NextPicture};
    const std::array<QAction*, 9> buttons = menu.buttons();
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        bind_keys(buttons[k], keys[k]);
        if (buttons[k] != menu.ToolButton4) {
            // A disabled action ignores its keys as well as clicks.
            buttons[k]->setEnabled(false);
        }
    }
    menu.ToolButton4->setVisible(false);
}

}  // namespace tessaro
