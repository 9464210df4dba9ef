#pragma once

#include "resources/languages.h"
#include "settings/settings_location.h"

namespace tessaro {

// The language a run starts in: the one stored in config.ini (a word the
// table does not know gives English); with none stored, the desktop's.
const Language& start_language(const SettingsLocation& settings);

}  // namespace tessaro
