#pragma once

namespace tessaro {

// Lets a screen reader that starts after the game read it.
//
// Qt's AT-SPI bridge asks the accessibility bus once, when the application
// starts, whether assistive technology is enabled (org.a11y.Status IsEnabled
// or ScreenReaderEnabled). Qt 6.4 never asks again: when Orca starts later
// and sets IsEnabled, the game stays off the bus and Orca cannot see it. On
// such a Qt the bridge is kept on wherever the accessibility bus runs, by
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON, which Qt reads for this purpose; a Qt
// that follows the later change is left to do so. A value the user already
// gave the variable, whatever it is, is kept.
//
// Call before the QApplication is made.
void prepare_accessibility_bridge();

// Whether the Qt of this version (its run-time "major.minor.patch") has to be
// kept on by the variable above.
bool bridge_misses_late_screen_readers(const char* qt_version);

}  // namespace tessaro
