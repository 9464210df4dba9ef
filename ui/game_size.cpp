/*
 * Scales the program through QT_SCALE_FACTOR and changes the scale by executing the program anew.
 * Two flags hold the request while this run winds down; environment variables, which survive
 * execv, carry the desktop's own factor and the wish to resume the match into the next start. The
 * order is apply_game_size before the application object, give_back_desktop_scale after it, then
 * request_new_start and, once the event loop has ended, start_again.
 */
#include "ui/game_size.h"

#include "settings/ini_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <strings.h>
#include <unistd.h>

namespace tessaro {

namespace {

// The desktop's own QT_SCALE_FACTOR, as it was when the game first started
// in this process ("" when there was none); a new start finds it here.
constexpr const char* kDesktopScale = "TESSARO_DESKTOP_SCALE";
// Set for a new start that takes the match on the table up again.
constexpr const char* kTakeUp = "TESSARO_TAKE_UP";

bool new_start = false;
bool take_up = false;

// The whole text must be one number above zero; "", "1.5x" and "-2" all count as 1. Writing the
// test as !(factor > 0.0) turns NaN down too, which factor <= 0.0 would let through.
double parse_factor(std::string_view text) {
    double factor = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), factor);
    if (error != std::errc{} || end != text.data() + text.size() || !(factor > 0.0)) {
        return 1.0;
    }
    return factor;
}

}  // namespace

int read_game_size(const SettingsLocation& settings) {
    const int percent = IniFile(settings).read_int("Configuration", "Zoom", 100);
    // A kept value between the sizes is not rounded to the nearest: 140 gives 100.
    return std::find(kGameSizes.begin(), kGameSizes.end(), percent) != kGameSizes.end() ? percent
                                                                                        : 100;
}

int next_game_size(int percent, int step) {
    const auto at = std::find(kGameSizes.begin(), kGameSizes.end(), percent);
    if (at == kGameSizes.end()) {
        return 100;
    }
    // The index is signed, so a step down from the first size gives -1 and is caught. From 150 a
    // step of +1 gives index 2, which is 200; from 200 it gives 3, and 200 stays.
    const auto index = (at - kGameSizes.begin()) + step;
    return index < 0 || index >= static_cast<long>(kGameSizes.size())
               ? percent
               : kGameSizes[static_cast<std::size_t>(index)];
}

void apply_game_size(int percent) {
    std::string desktop;
    // The kept copy goes before QT_SCALE_FACTOR, which this function overwrites. Scaling its own
    // result would compound: 1.5 at 150 percent is 2.25, and once more 3.375. An empty copy still
    // counts as kept and means the desktop set no factor.
    if (const char* kept = std::getenv(kDesktopScale)) {
        desktop = kept;
    } else {
        const char* asked = std::getenv("QT_SCALE_FACTOR");
        desktop = asked != nullptr ? asked : "";
        ::setenv(kDesktopScale, desktop.c_str(), 1);
    }
    if (percent == 100) {
        if (desktop.empty()) {
            ::unsetenv("QT_SCALE_FACTOR");
        } else {
            ::setenv("QT_SCALE_FACTOR", desktop.c_str(), 1);
        }
        return;
    }
    // A desktop factor of 1.25 at 200 percent gives 2.5.
    const double factor = parse_factor(desktop) * percent / 100.0;
    char text[32] = {};
    // to_chars writes a point as the decimal sign in any locale but no terminator, so one byte of
    // the buffer is held back for it.
    const auto [end, error] = std::to_chars(text, text + sizeof text - 1, factor);
    if (error == std::errc{}) {
        *end = '\0';
        ::setenv("QT_SCALE_FACTOR", text, 1);
    }
}

void give_back_desktop_scale() {
    const char* kept = std::getenv(kDesktopScale);
    if (kept == nullptr) {
        return;
    }
    if (*kept == '\0') {
        ::unsetenv("QT_SCALE_FACTOR");
    } else {
        ::setenv("QT_SCALE_FACTOR", kept, 1);
    }
}

void request_new_start(bool take_up_match) {
    new_start = true;
    take_up = take_up_match;
}

bool new_start_requested() {
    return new_start;
}

void start_again(int argc, char** argv) {
    // The variable is set or removed explicitly, since execv hands the present environment on to
    // the new start.
    if (take_up) {
        ::setenv(kTakeUp, "1", 1);
    } else {
        ::unsetenv(kTakeUp);
    }
    std::vector<char*> arguments;
    arguments.push_back(argc > 0 ? argv[0] : const_cast<char*>("tessaro"));
    static char no_splash[] = "-ns";
    bool splash_off = false;
    // Either spelling in any letter case counts, so a chain of new starts does not pile up further
    // -ns arguments.
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(argv[i]);
        splash_off =
            splash_off || strcasecmp(argv[i], "-ns") == 0 || strcasecmp(argv[i], "/ns") == 0;
    }
    if (!splash_off) {
        arguments.push_back(no_splash);
    }
    arguments.push_back(nullptr);
    ::execv("/proc/self/exe", arguments.data());
    std::perror("tessaro: the game could not start again at its new size");
}

bool take_up_after_new_start() {
    const char* asked = std::getenv(kTakeUp);
    // The answer is worked out before the variable is removed, because `asked` points into the
    // environment. Removing it makes a second call return false.
    const bool yes = asked != nullptr && std::string_view(asked) == "1";
    ::unsetenv(kTakeUp);
    return yes;
}

}  // namespace tessaro
