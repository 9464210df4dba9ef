#pragma once

class QApplication;

namespace tessaro {

// The application-wide settings of the program: its title "Tessaro" (no
// display name, so that Qt appends nothing to window captions), the
// sans-serif 11-pixel font with Cyrillic and the program icon; and no
// informational chatter from the sound back end on the terminal.
void prepare_application(QApplication& application);

}  // namespace tessaro
