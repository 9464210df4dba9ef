#pragma once

#include <functional>

class QWidget;

namespace tessaro {

// Runs work once, from the event loop, right after the shown window has been
// exposed and drawn for the first time; or after a second at the latest, for
// a window that the desktop keeps hidden. Start-up work that the first
// picture of the window does not need waits here.
void after_first_paint(QWidget& window, std::function<void()> work);

}  // namespace tessaro
