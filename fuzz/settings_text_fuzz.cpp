// Random bytes as a settings file, and a write into it. Every lookup stays
// within bounds; a written value that the reader can return unchanged is
// read back exactly, less its outer blanks; every other setting reads as before the write; a
// second write of the same value changes nothing.

#include "settings/ini_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\v';
}

std::string_view trimmed(std::string_view value) {
    while (!value.empty() && is_blank(value.front())) {
        value.remove_prefix(1);
    }
    while (!value.empty() && is_blank(value.back())) {
        value.remove_suffix(1);
    }
    return value;
}

// A value the reader gives back as written, less its outer blanks: no outer
// pair of quotes, not longer than a read returns.
bool reads_back_trimmed(std::string_view value) {
    value = trimmed(value);
    if (value.size() > tessaro::ini::max_value_length) {
        return false;
    }
    return !(value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
             value.back() == value.front());
}

}  // namespace

// Input: the file's text, then (after the last 0 byte, when there is one)
// section, key and value separated by 1 bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.rfind('\0');
    const std::string_view text = split == std::string_view::npos ? input : input.substr(0, split);
    std::string_view section = "Win";
    std::string_view key = "Girl1";
    std::string_view value = "mira";
    if (split != std::string_view::npos) {
        std::string_view rest = input.substr(split + 1);
        std::vector<std::string_view> parts;
        for (std::size_t at;
             parts.size() < 2 && (at = rest.find('\1')) != std::string_view::npos;) {
            parts.push_back(rest.substr(0, at));
            rest.remove_prefix(at + 1);
        }
        if (parts.size() == 2) {
            section = parts[0];
            key = parts[1];
            value = rest;
        }
    }

    // Names other settings may have: the game's own and the ones of the write.
    const std::pair<std::string_view, std::string_view> others[] = {{"Configuration", "Backshirt"},
                                                                    {"Configuration", "Language"},
                                                                    {"Win", "Girl1"},
                                                                    {"Win", "Girl12"},
                                                                    {section, "Language"},
                                                                    {"Configuration", key}};
    std::vector<std::optional<std::string>> before;
    for (const auto& [s, k] : others) {
        before.push_back(tessaro::ini::find_value(text, s, k));
        if (before.back()) {
            require(before.back()->size() <= tessaro::ini::max_value_length);
            (void)tessaro::ini::parse_int(*before.back());
        }
    }
    if (!tessaro::ini::writable(section, key, value)) {
        return 0;
    }
    const std::string written = tessaro::ini::with_value(text, section, key, value);
    const std::optional<std::string> read = tessaro::ini::find_value(written, section, key);
    require(read.has_value());
    if (reads_back_trimmed(value)) {
        require(*read == trimmed(value));
    }
    for (std::size_t i = 0; i < std::size(others); ++i) {
        const auto& [s, k] = others[i];
        auto lower = [](std::string_view a) {
            std::string out(a);
            for (char& c : out) {
                c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            }
            return out;
        };
        if (lower(s) == lower(section) && lower(k) == lower(key)) {
            continue;
        }
        require(tessaro::ini::find_value(written, s, k) == before[i]);
    }
    require(tessaro::ini::with_value(written, section, key, value) == written);
    return 0;
}
