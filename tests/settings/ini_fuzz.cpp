#include "settings/ini_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Random bytes as a settings file: every lookup and every write must stay
// within bounds, a write must be read back (trimmed), and the same write made
// again must change nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string_view section : {"Configuration", "Win", ""}) {
        for (const std::string_view key : {"Backshirt", "Language", "Girl1"}) {
            if (const auto value = tessaro::ini::find_value(text, section, key)) {
                (void)tessaro::ini::parse_int(*value);
            }
        }
    }
    for (const std::string_view value : {"mira", " mira", "\tmira ", ""}) {
        const std::string written = tessaro::ini::with_value(text, "Win", "Girl1", value);
        std::string_view expected = value;
        while (!expected.empty() && (expected.front() == ' ' || expected.front() == '\t')) {
            expected.remove_prefix(1);
        }
        while (!expected.empty() && (expected.back() == ' ' || expected.back() == '\t')) {
            expected.remove_suffix(1);
        }
        if (tessaro::ini::find_value(written, "Win", "Girl1") != expected ||
            tessaro::ini::with_value(written, "Win", "Girl1", value) != written) {
            std::abort();
        }
    }
    return 0;
}
