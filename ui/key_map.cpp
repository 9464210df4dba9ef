/*
 * Keeps the key assignments in one place: keys_for maps a command to its key sequences, and
 * bind_keys puts them on an action. The order within a list matters, since a menu item shows the
 * first sequence. The digits that mark cards have no command and are computed from the slot by
 * mark_keys.
 */
#include "ui/key_map.h"

#include <QAction>

namespace tessaro {

QList<QKeySequence> keys_for(Command command) {
    switch (command) {
        case Command::Deal:
            return {QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_D)};
        case Command::Discard:
            return {QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_X)};
        case Command::Fold:
            return {QKeySequence(Qt::Key_F3), QKeySequence(Qt::Key_F)};
        case Command::Call:
            return {QKeySequence(Qt::Key_F4), QKeySequence(Qt::Key_C)};
        case Command::Raise1:
            return {QKeySequence(Qt::Key_F5)};
        case Command::Raise5:
            return {QKeySequence(Qt::Key_F6)};
        case Command::Raise10:
            return {QKeySequence(Qt::Key_F7)};
        case Command::Raise15:
            return {QKeySequence(Qt::Key_F8)};
        case Command::NextPicture:
            return {QKeySequence(Qt::Key_F9), QKeySequence(Qt::Key_V)};
        case Command::NewGame:
            return {QKeySequence(Qt::CTRL | Qt::Key_N)};
        case Command::Continue:
            return {QKeySequence(Qt::CTRL | Qt::Key_R)};
        case Command::Statistics:
            return {QKeySequence(Qt::CTRL | Qt::Key_T)};
        case Command::History:
            return {QKeySequence(Qt::CTRL | Qt::Key_H)};
        case Command::Backshirt:
            return {QKeySequence(Qt::CTRL | Qt::Key_B)};
        case Command::Exit:
            return {QKeySequence(Qt::CTRL | Qt::Key_Q)};
        case Command::Sound:
            return {QKeySequence(Qt::CTRL | Qt::Key_M)};
        case Command::Larger:
            // Ctrl+= too: on most layouts "+" is a shifted key.
            return {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)};
        case Command::Smaller:
            return {QKeySequence(Qt::CTRL | Qt::Key_Minus)};
        case Command::Menus:
            return {QKeySequence(Qt::Key_F10)};
        case Command::Preview:
            return {QKeySequence(Qt::Key_P)};
        case Command::ViewGallery:
            // V also stands for NextPicture. Qt treats one sequence on two enabled shortcuts in
            // the same active window as ambiguous and triggers neither action normally, so these
            // two commands must stay in separate windows.
            return {QKeySequence(Qt::Key_V)};
        case Command::Confirm:
            // Qt has separate codes for the main Return key and the keypad's Enter, so both are
            // listed.
            return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
    }
    // Reached only with a value outside the enumeration; an empty list leaves the action without
    // shortcuts.
    return {};
}

QList<QKeySequence> mark_keys(int slot) {
    // Qt numbers its digit keys in sequence, so slot 0 gives Key_1 and slot 4 gives Key_5. The
    // slot is not checked: from 9 on the sum is no longer a digit.
    const auto digit = static_cast<Qt::Key>(Qt::Key_1 + slot);
    // A digit from the keypad comes with KeypadModifier, so it gets a sequence of its own.
    return {QKeySequence(digit), QKeySequence(Qt::KeypadModifier | digit)};
}

void bind_keys(QAction* action, Command command) {
    // setShortcuts replaces the whole list, so binding an action again leaves no old keys on it.
    action->setShortcuts(keys_for(command));
}

}  // namespace tessaro
