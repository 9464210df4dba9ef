#pragma once

#include "settings/settings_location.h"

#include <array>

namespace tessaro {

// The size the whole game is drawn at, in percent of its own size: kept as
// Zoom= in [Configuration]. Every window, font and picture follows, the
// pictures from their art at twice the size. Qt takes the scale once, before
// the application starts, so a new size is a new start of the program in the
// same process, which takes the match on the table up again from its kept
// file: nothing is lost but a redraw.
inline constexpr std::array<int, 3> kGameSizes{100, 150, 200};

// The kept size; 100 when it is missing or not one of kGameSizes.
int read_game_size(const SettingsLocation& settings);
// The size before or after `percent` in kGameSizes (`step` -1 or +1), or
// `percent` itself at either end.
int next_game_size(int percent, int step);

// Before the application is made: scales the whole program by `percent`, on
// top of whatever scale the desktop asked for (QT_SCALE_FACTOR). A new start
// keeps the desktop's own factor.
void apply_game_size(int percent);
// Once the application is made: the environment the game passes on (to a
// web browser it opens) holds the desktop's own scale again.
void give_back_desktop_scale();

// Asks for a new start once the event loop has ended: the caller quits it.
// take_up: a match is on the table, and the new start plays it on.
void request_new_start(bool take_up);
bool new_start_requested();
// Starts the program again in this process, without the splash. Returns
// only when that fails.
void start_again(int argc, char** argv);
// In a run begun by start_again() with a match on the table: true once, and
// the caller takes the kept match up.
bool take_up_after_new_start();

}  // namespace tessaro
