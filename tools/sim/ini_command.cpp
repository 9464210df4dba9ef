/*
 * Runs a single get, get-int or set on a settings file and turns the outcome into an exit status.
 * The number of words is checked first, then the command word picks the branch. Reads answer on
 * standard output through print_line, while set is silent unless the write is refused.
 */
#include "ini_command.h"

#include "settings/ini_file.h"
#include "settings/ini_text.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage =
    "usage: tessaro-sim ini get|get-int FILE SECTION KEY DEFAULT | ini set FILE SECTION KEY "
    "VALUE\n";

int bad_arguments() {
    std::fputs(usage, stderr);
    return 2;
}

// The text goes out by length, as a string_view need not end in a null. Flushing here lets a
// failed write show in the exit status.
int print_line(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int ini_main(int argc, char** argv) {
    if (argc < 1) {
        return bad_arguments();
    }
    if (argc == 1 && std::string_view(argv[0]) == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc != 5) {
        return bad_arguments();
    }
    const std::string_view command = argv[0];
    tessaro::IniFile file(argv[1]);
    const std::string_view section = argv[2];
    const std::string_view key = argv[3];
    const std::string_view last = argv[4];
    if (command == "get") {
        return print_line(file.read_string(section, key, last));
    }
    if (command == "get-int") {
        // The default is parsed before the key is read, so one that is not a number gives status 2
        // even when the key exists.
        const auto fallback = tessaro::ini::parse_int(last);
        if (!fallback) {
            return bad_arguments();
        }
        return print_line(std::to_string(file.read_int(section, key, *fallback)));
    }
    if (command == "set") {
        try {
            file.write_string(section, key, last);
        } catch (const tessaro::IniWriteError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            // Another writer kept the file's lock for the whole wait: the
            // write may be tried again (sysexits' EX_TEMPFAIL).
            return e.cause() == tessaro::IniWriteError::Cause::busy ? 75 : 1;
        }
        return 0;
    }
    return bad_arguments();
}
