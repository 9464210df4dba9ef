/*
 * Finds, converts and replaces single values in the text of an INI file, working on byte offsets
 * so that what lies outside the edited entry can be copied unchanged. Lookup and edit share one
 * scan: locate() walks the text through line_at() and parse_line() and stops at the first match.
 * find_value() then cuts the value out at the offsets found, and with_value() splices a new one in
 * there. No state is kept between calls, and the views and offsets passed around hold only while
 * the caller's text stays unchanged.
 */
#include "settings/ini_text.h"

#include <limits>

namespace tessaro::ini {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr std::string_view new_line = "\r\n";

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\v';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && is_blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Bytes outside A to Z compare exactly, whatever the locale, so accented letters in UTF-8 names
// are case-sensitive.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// One line of the file, as byte offsets into the whole text.
struct Line {
    std::size_t begin = 0;
    std::size_t content_end = 0;  // where the line break starts
    std::size_t end = 0;          // after the line break
    bool has_break() const { return end > content_end; }
};

// A line ends at CR LF, LF or a lone CR; the last one may have no break.
Line line_at(std::string_view text, std::size_t pos) {
    Line line;
    line.begin = pos;
    std::size_t i = pos;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') {
        ++i;
    }
    line.content_end = i;
    if (i < text.size()) {
        // CR LF counts as one break: in "a=1\r\nb=2" the first line has content_end 3 and end 5. A
        // line begun inside the text always ends past its begin, which is what lets the loop in
        // locate() finish.
        i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    }
    line.end = i;
    return line;
}

// Without skipping the mark, a "[" on the first line would not be the line's first character and
// that section would not be found.
std::size_t text_start(std::string_view text) {
    return text.starts_with(byte_order_mark) ? byte_order_mark.size() : 0;
}

enum class Kind { other, section, comment, entry };

struct Parsed {
    Kind kind = Kind::other;
    std::string_view name;         // section name or key, trimmed
    std::size_t after_equals = 0;  // entries: offset just after the "=" in the text
    std::size_t value_begin = 0;   // entries: offset of the trimmed value in the text
    std::size_t value_end = 0;
};

Parsed parse_line(std::string_view text, const Line& line) {
    const std::string_view raw = text.substr(line.begin, line.content_end - line.begin);
    const std::string_view body = trim(raw);
    Parsed p;
    if (body.empty()) {
        return p;
    }
    if (body.front() == '[') {
        std::string_view name = body.substr(1);
        // Without a "]" find() gives npos and the rest of the line is the name, so "[Video" still
        // opens Video. Text after the "]" is ignored.
        name = name.substr(0, name.find(']'));
        p.kind = Kind::section;
        p.name = trim(name);
        return p;
    }
    if (body.front() == ';') {
        p.kind = Kind::comment;
        return p;
    }
    // The first "=" splits the line, so a value may hold further ones. Sections and comments have
    // already returned, so "; a=1" is no entry.
    const std::size_t eq = raw.find('=');
    if (eq == std::string_view::npos) {
        return p;
    }
    p.kind = Kind::entry;
    p.name = trim(raw.substr(0, eq));
    std::size_t vb = eq + 1;
    std::size_t ve = raw.size();
    // For "key =  5 " on a line beginning at offset 100, eq is 4, vb stops at 7 and ve at 8,
    // giving after_equals 105, value_begin 107 and value_end 108. An all-blank value ends with vb
    // equal to ve, an empty range.
    while (vb < ve && is_blank(raw[vb])) {
        ++vb;
    }
    while (ve > vb && is_blank(raw[ve - 1])) {
        --ve;
    }
    p.after_equals = line.begin + eq + 1;
    p.value_begin = line.begin + vb;
    p.value_end = line.begin + ve;
    return p;
}

// Where a key is, or would go, in the first section of its name.
struct Location {
    bool section_found = false;
    bool key_found = false;
    Line entry;  // the key's line when found
    Parsed entry_parsed;
    std::size_t insert_at = 0;  // after the section's last entry line, or the section line
    bool insert_has_break = false;
};

Location locate(std::string_view text, std::string_view section, std::string_view key) {
    Location loc;
    bool inside = false;
    for (std::size_t pos = text_start(text); pos < text.size();) {
        const Line line = line_at(text, pos);
        pos = line.end;
        const Parsed p = parse_line(text, line);
        if (p.kind == Kind::section) {
            // Any further section line ends the search, even one repeating the name, so entries
            // under a second header of that name are not seen.
            if (inside) {
                break;
            }
            if (same_name(p.name, section)) {
                inside = true;
                loc.section_found = true;
                loc.insert_at = line.end;
                loc.insert_has_break = line.has_break();
            }
        } else if (inside && p.kind == Kind::entry) {
            if (same_name(p.name, key)) {
                loc.key_found = true;
                loc.entry = line;
                loc.entry_parsed = p;
                break;
            }
            // Only entries move the insertion point: a new key goes right after the last one,
            // ahead of the blank lines and comments that close the section.
            loc.insert_at = line.end;
            loc.insert_has_break = line.has_break();
        }
    }
    return loc;
}

bool has_line_break(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::optional<std::string> find_value(std::string_view text, std::string_view section,
                                      std::string_view key) {
    const Location loc = locate(text, section, key);
    if (!loc.key_found) {
        return std::nullopt;
    }
    std::string_view value = text.substr(loc.entry_parsed.value_begin,
                                         loc.entry_parsed.value_end - loc.entry_parsed.value_begin);
    // The size test keeps a lone quote character from being taken for a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value.substr(0, max_value_length));
}

std::optional<std::int32_t> parse_int(std::string_view value) {
    constexpr std::int64_t int_max = std::numeric_limits<std::int32_t>::max();
    std::string_view digits = value;
    int base = 10;
    bool negative = false;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        base = 16;
        digits.remove_prefix(2);
    } else if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X' || digits[0] == '$')) {
        base = 16;
        digits.remove_prefix(1);
    } else if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::int64_t limit = negative ? int_max + 1 : int_max;
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        int d = 0;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        magnitude = magnitude * base + d;
        // Testing after each digit keeps magnitude at 2147483648 or less before the next
        // multiplication, so the 64-bit value cannot overflow however long the input is.
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

bool writable(std::string_view section, std::string_view key, std::string_view value) {
    if (has_line_break(section) || has_line_break(key) || has_line_break(value)) {
        return false;
    }
    if (trim(section) != section || trim(key) != key) {
        return false;
    }
    // Either character would end the name early on reading: key "a=b" with value 1 would come back
    // as key "a" with value "b=1".
    if (section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos) {
        return false;
    }
    // An empty key passes, since parse_line() reads "=5" as an entry with an empty name.
    return key.empty() || (key.front() != '[' && key.front() != ';');
}

std::string with_value(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value) {
    const Location loc = locate(text, section, key);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    if (loc.key_found) {
        const Line& line = loc.entry;
        // The blanks between "=" and the old value are the file's own spacing
        // and stay, unless the new value brings blanks of its own: then those
        // replace them, so that writing the value again gives the same bytes.
        const bool own_blanks = !value.empty() && is_blank(value.front());
        // With "k =  1" in the file, value "2" gives "k =  2", while " 2" gives "k = 2".
        out.append(text.substr(
            0, own_blanks ? loc.entry_parsed.after_equals : loc.entry_parsed.value_begin));
        out.append(value);
        // The entry keeps its own kind of line break, so a file with LF endings is not converted.
        if (line.has_break()) {
            out.append(text.substr(line.content_end, line.end - line.content_end));
        } else {
            out.append(new_line);
        }
        out.append(text.substr(line.end));
    } else if (loc.section_found) {
        out.append(text.substr(0, loc.insert_at));
        // Happens when the section's last line ends the text without a break; the new key would
        // otherwise be glued onto that line.
        if (!loc.insert_has_break) {
            out.append(new_line);
        }
        out.append(key).append("=").append(value).append(new_line);
        out.append(text.substr(loc.insert_at));
    } else {
        out.append(text);
        // An empty text, or one holding just the byte order mark, gets no leading break. The size
        // test also keeps back() from being called on an empty view.
        if (text.size() > text_start(text) && text.back() != '\r' && text.back() != '\n') {
            out.append(new_line);
        }
        out.append("[").append(section).append("]").append(new_line);
        out.append(key).append("=").append(value).append(new_line);
    }
    return out;
}

}  // namespace tessaro::ini
