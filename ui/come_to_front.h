#pragma once

class QWidget;

namespace tessaro {

class Announcer;
struct ActivationTokens;

// For the player who started the game a second time: shows the main window
// if it is minimized or hidden and raises it, and raises the box or dialog
// that is open over it, if any, so that the player sees what holds the game;
// activates the front one, with the second copy's `tokens` for the desktop's
// focus-stealing prevention, and says through the screen reader
// that this is the game's window, in language `lang`.
void come_to_front(QWidget& main_window, Announcer& announcer, int lang,
                   const ActivationTokens& tokens);

}  // namespace tessaro
