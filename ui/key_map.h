#pragma once

#include <QKeySequence>
#include <QList>

class QAction;
class QWidget;

namespace tessaro {

// The keys of the game. The tool bar answers F1 to F9 from left to right and
// a letter for the moves a player names (Deal, eXchange, Fold, Call, View);
// the digits 1 to 5 mark the player's cards in the draw. None of them is a
// key the hidden console uses (F11, Enter and editing): while the console
// has the focus, letters and digits go into it.
enum class Command {
    Deal,
    Discard,
    Fold,
    Call,
    Raise1,
    Raise5,
    Raise10,
    Raise15,
    NextPicture,
    NewGame,
    Continue,  // the match kept from an earlier run
    Backshirt,
    Statistics,
    History,  // the hands of the match in progress
    Exit,
    Sound,    // the sounds on or off
    Larger,   // the next size of the game
    Smaller,  // the size before
    Menus,        // opens the Game menu; the arrows walk the menu bar
    Preview,      // partner dialog: preview the partner whose name has the focus
    ViewGallery,  // partner dialog: her next gallery picture
    Confirm,      // partner dialog: OK
};

QList<QKeySequence> keys_for(Command command);
// Marks or unmarks the player's card slot (0..4) in the draw.
QList<QKeySequence> mark_keys(int slot);

// Gives an action its keys. Menu items show the first one at their right.
void bind_keys(QAction* action, Command command);

}  // namespace tessaro
