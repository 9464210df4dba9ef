#pragma once

#include <QByteArray>

class QWindow;

namespace tessaro {

// On X11, gives the focus to `window` as of the moment the player started
// the program, the "_TIME" of `startup_id` (DESKTOP_STARTUP_ID of the copy
// that asked), so that a window manager's focus-stealing prevention lets it
// through; the current time when there is no startup id. Qt's own activation
// uses the time of the last event this copy saw, older than the player's
// click, which the X server and window managers refuse. The launcher's
// startup feedback for `startup_id` is ended too: the copy it started shows
// no window of its own. Does nothing on other platforms.
void activate_on_x11(QWindow& window, const QByteArray& startup_id);

}  // namespace tessaro
