#include "settings/locations.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace tessaro {
namespace {

constexpr const char* kSettingsName = "config.ini";

bool writable(const fs::path& p) {
    return ::access(p.c_str(), W_OK) == 0;
}

// A folder we may create and rename files in.
bool writable_folder(const fs::path& dir) {
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// A folder of the user's: $<variable> when it is an absolute path, else
// ~/<fallback>. Empty when no home folder can be found at all.
fs::path user_folder(const char* variable, const char* fallback) {
    if (const char* xdg = std::getenv(variable); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg);
    }
    fs::path home;
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] != '\0') {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        home = pw->pw_dir;
    }
    if (home.empty()) {
        return {};
    }
    return home / fallback;
}

fs::path config_home() {
    return user_folder("XDG_CONFIG_HOME", ".config");
}

fs::path kept_file(const fs::path& exe_dir, const SettingsLocation& settings, const char* variable,
                   const char* fallback, const char* name) {
    if (settings.seed.empty()) {
        return exe_dir / name;
    }
    const fs::path base = user_folder(variable, fallback);
    return base.empty() ? exe_dir / name : base / "tessaro" / name;
}

}  // namespace

SettingsLocation settings_file(const fs::path& exe_dir) {
    const fs::path local = exe_dir / kSettingsName;
    std::error_code ec;
    const fs::file_status st = fs::status(local, ec);
    const bool local_exists = fs::exists(st);
    // The writer replaces the file through a temporary file beside it, so the
    // folder has to be writable as well as the file itself.
    if (local_exists ? fs::is_regular_file(st) && writable(local) && writable_folder(exe_dir)
                     : writable_folder(exe_dir)) {
        return {local, {}};
    }

    const fs::path base = config_home();
    if (base.empty()) {
        return {local, {}};
    }
    // Nothing is made here: the first write makes the folder and the file.
    return {base / "tessaro" / kSettingsName, local};
}

fs::path kept_match_file(const fs::path& exe_dir, const SettingsLocation& settings) {
    return kept_file(exe_dir, settings, "XDG_STATE_HOME", ".local/state", "match.txt");
}

fs::path player_record_file(const fs::path& exe_dir, const SettingsLocation& settings) {
    return kept_file(exe_dir, settings, "XDG_DATA_HOME", ".local/share", "record.txt");
}

fs::path find_data_file(const fs::path& exe_dir, std::string_view name) {
    const fs::path places[] = {
        exe_dir / name,
        (exe_dir / ".." / "share" / "tessaro" / name).lexically_normal(),
    };
    std::string looked;
    for (const fs::path& p : places) {
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) {
            return p;
        }
        looked += looked.empty() ? "" : ", ";
        looked += p.string();
    }
    throw DataFileMissing("Cannot find " + std::string(name) + "; looked in " + looked);
}

}  // namespace tessaro
