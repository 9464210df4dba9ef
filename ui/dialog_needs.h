#pragma once

#include "settings/settings_location.h"

#include <filesystem>
#include <functional>

class QWidget;

namespace tessaro {

class Announcer;

// What a dialog of the game is given by whoever makes it (desktop.h), so
// that none of them reaches into the main window for it.
struct DialogNeeds {
    QWidget& owner;                    // the window the dialog belongs to and is shown over
    const SettingsLocation& settings;  // config.ini for the whole run
    std::function<int()> lang;         // the offset of the language being shown now
    Announcer& announcer;              // tells the screen reader what just happened
    std::function<std::filesystem::path()> card_file;  // the card-face library
    std::function<int()> picture_scale;                // 2 on a high-density screen, else 1
};

}  // namespace tessaro
