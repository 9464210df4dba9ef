/*
 * Reads the stored language word through IniFile and returns its table entry; when none is stored,
 * desktop_language chooses, reading environment variables through std::getenv.
 */
#include "ui/start_language.h"

#include "settings/ini_file.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace tessaro {

const Language& start_language(const SettingsLocation& settings) {
    const std::optional<std::string> word =
        IniFile(settings).find_string("Configuration", "Language");
    if (word) {
        return language_of_word(*word);
    }
    return desktop_language([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace tessaro
