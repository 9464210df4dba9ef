#include "settings/ini_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Random bytes as a settings file: every lookup and every write must stay
// within bounds, and a write must be read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string_view section : {"Configuration", "Win", ""}) {
        for (const std::string_view key : {"Backshirt", "Language", "Girl1"}) {
            if (const auto value = tessaro::ini::find_value(text, section, key)) {
                (void)tessaro::ini::parse_int(*value);
            }
        }
    }
    const std::string written = tessaro::ini::with_value(text, "Win", "Girl1", "mira");
    if (tessaro::ini::find_value(written, "Win", "Girl1") != "mira") {
        std::abort();
    }
    return 0;
}
