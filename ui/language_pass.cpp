/*
 * Writes the captions of the menus, the tool bar and the table's labels in one language. It only
 * overwrites text on objects that already exist, so it can be run again with another offset
 * whenever the language changes. The menu and the tool bar take their strings from tx, the table
 * from text, and tool buttons are fitted to their new captions as they are set.
 */
#include "ui/language_pass.h"

#include "engine/table_view.h"
#include "resources/strings.h"
#include "resources/text_ids.h"
#include "ui/caption_fit.h"
#include "ui/game_size.h"
#include "ui/main_menu.h"
#include "ui/text.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <tuple>

namespace tessaro {

void put_in_language(MainMenu& menu, TableView& table, int lang) {
    const int l = lang;
    menu.N1->setTitle(tx(text_id::kGameMenu, l));
    menu.N2->setText(tx(text_id::kNewGame, l));
    menu.N11->setText(tx(text_id::kBackshirt, l));
    menu.N12->setText(tx(text_id::kContinue, l));
    menu.N13->setText(tx(text_id::kStatistics, l));
    menu.N14->setText(tx(text_id::kHistory, l));
    menu.N4->setText(tx(text_id::kExit, l));
    menu.Coach->setText(tx(text_id::kCoach, l));
    menu.Size->setTitle(tx(text_id::kSize, l));
    // menu.sizes must hold its actions in the order of kGameSizes and be at least as long: index 1
    // is labelled with 150.
    for (std::size_t k = 0; k < kGameSizes.size(); ++k) {
        menu.sizes[k]->setText(tx(text_id::kPercent, l).arg(kGameSizes[k]));
    }
    menu.Sound->setText(tx(text_id::kSound, l));
    menu.N8->setTitle(tx(text_id::kLanguageMenu, l));
    // The names of the languages are looked up in the language being shown, like the other items,
    // so they change along with the rest.
    menu.N9->setText(tx(text_id::kRussian, l));
    menu.N10->setText(tx(text_id::kEnglish, l));
    menu.N5->setTitle(tx(text_id::kAboutMenu, l));
    menu.N6->setText(tx(text_id::kHomePage, l));
    menu.N7->setText(tx(text_id::kAboutItem, l));
    // The count is part of the type. A row too many does not compile, but a row removed without
    // lowering the 9 leaves a null action that the loop would call. Caption and hint are both
    // plain ints, so swapping them goes unnoticed by the compiler.
    const std::array<std::tuple<QAction*, int, int>, 9> buttons{{
        {menu.ToolButton1, text_id::kDealCaption, text_id::kDealHint},
        {menu.ToolButton3, text_id::kDiscardCaption, text_id::kDiscardHint},
        {menu.ToolButton5, text_id::kFoldCaption, text_id::kFoldHint},
        {menu.ToolButton6, text_id::kCallCaption, text_id::kCallHint},
        {menu.ToolButton7, text_id::kRaise1Caption, text_id::kRaise1Hint},
        {menu.ToolButton8, text_id::kRaise5Caption, text_id::kRaise5Hint},
        {menu.ToolButton9, text_id::kRaise10Caption, text_id::kRaise10Hint},
        {menu.ToolButton10, text_id::kRaise15Caption, text_id::kRaise15Hint},
        {menu.ToolButton4, text_id::kView, text_id::kNextPicture},
    }};
    for (const auto& [button, caption, hint] : buttons) {
        button->setText(tx(caption, l));
        button->setToolTip(tx(hint, l));
        // The fitting comes after setText, as it has to work on the new caption. The action itself
        // has no width; widgetForAction finds the button the tool bar made for it, and yields null
        // for an action that is not on this bar.
        fit_caption(qobject_cast<QToolButton*>(menu.ToolBar1->widgetForAction(button)), 4);
    }
    // The labels are paired by name and not by position, so a new label needs its own line here or
    // it keeps its text when the language changes.
    table.set_label(Label::Label2, text(text_id::kMyRate, l));
    table.set_label(Label::Label3, text(text_id::kYourRate, l));
    table.set_label(Label::Label7, text(text_id::kGeneralRate, l));
    table.set_label(Label::Label10, text(text_id::kMyMoney, l));
    table.set_label(Label::Label11, text(text_id::kYourMoney, l));
    table.set_label(Label::Label1, text(text_id::kExchangeHint, l));
}

}  // namespace tessaro
