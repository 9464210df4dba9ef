#pragma once

namespace tessaro {

// The application-wide settings of the program: its title "Tessaro" (no
// display name, so that Qt appends nothing to window captions), the
// sans-serif 11-pixel font with Cyrillic, the program icon in its title-bar
// sizes; and no informational chatter from the sound back end on the
// terminal.
void prepare_application();

// The program icon in every size it comes in, for all its windows. Decoding
// the large sizes and handing them to the window system costs more than
// drawing the main window, so start-up adds them once the window is drawn.
void set_program_icon();

}  // namespace tessaro
