#pragma once

#include "settings/ini_file.h"
#include "settings/settings_location.h"

namespace tessaro {

// The settings file of `location` for a window's handler: while a write waits
// for another copy of the game to let go of the file, the windows go on
// drawing themselves (pending events other than the player's input are
// processed), and no click or key reaches a handler before the write is over.
IniFile responsive_settings(const SettingsLocation& location);

// What such a write calls between its attempts to take the lock.
void process_events_but_input();

}  // namespace tessaro
