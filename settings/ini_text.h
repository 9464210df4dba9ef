#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The settings file's text, as bytes in memory: lookup, integer conversion and
// the edit that one write makes. IniFile does the file handling around these;
// they are apart so that they can be tested and fuzzed without files.
namespace tessaro::ini {

// Longest text value a read returns; a longer one is cut here.
inline constexpr std::size_t max_value_length = 2047;

// The value of `key` in section `section`, as a read returns it (trimmed, one
// outer pair of matching quotes removed, cut to max_value_length), or nothing
// when the section or key is missing. Names match whole, ASCII case ignored;
// only the first section of a name and the first such key in it count.
std::optional<std::string> find_value(std::string_view text, std::string_view section,
                                      std::string_view key);

// A signed 32-bit integer from a value: an optional sign and decimal digits,
// or hexadecimal digits after exactly one of 0x, 0X, x, X, $ (no sign).
// Anything else, including blanks anywhere, gives nothing.
std::optional<std::int32_t> parse_int(std::string_view value);

// Whether section, key and value can be written so that a read finds exactly
// them again: no line breaks anywhere; names without outer blanks; a key that
// holds no "=" and does not start with "[" or ";"; a section without "]".
bool writable(std::string_view section, std::string_view key, std::string_view value);

// The text after setting `key` of `section` to `value` (which must be
// writable). Every byte outside the changed entry is kept, and so are the
// blanks after its "=" unless `value` starts with a blank of its own. Writing
// the same value again gives the same bytes.
std::string with_value(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value);

}  // namespace tessaro::ini
