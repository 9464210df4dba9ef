/*
 * Turns PO text into messages and strings back into PO notation. parse() walks the text line by
 * line and keeps its state in a few locals: part is the kind of string read last, target is where
 * a continuation line is appended, and current is the message being filled. A keyword or comment
 * that cannot belong to current makes finish() check it and move it to the result. Each quoted
 * piece goes through unquoted(), which understands all the escapes that quoted() writes. The first
 * error throws, so a caller gets either every message or none.
 */
#include "po_file.h"

namespace tessaro::po {

namespace {

// A carriage return is dropped only at the end, which is where files with CRLF line ends have it.
// The result is a view into the caller's text.
std::string_view trimmed(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// "..." with C escapes, as PO files hold them.
std::string unquoted(std::string_view text, int line) {
    // The length test refuses a lone double quote, which would otherwise count as both the opening
    // and the closing one.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        throw ParseError{line, "a string must stand in double quotes"};
    }
    text = text.substr(1, text.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            throw ParseError{line, "a double quote inside a string must be escaped"};
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // Catches a closing quote that is itself escaped: in "a\" the outer quotes are taken off
        // first, which leaves a and a backslash with nothing after it.
        if (++i == text.size()) {
            throw ParseError{line, "a string ends in a lone backslash"};
        }
        switch (text[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                // Octal and hexadecimal escapes end up here too and are refused.
                throw ParseError{line, std::string("unknown escape \\") + text[i]};
        }
    }
    return out;
}

}  // namespace

std::vector<Message> parse(std::string_view text) {
    std::vector<Message> messages;
    Message current;
    bool fuzzy_next = false;
    std::string* target = nullptr;  // the string a continuation line adds to
    enum class Part { none, context, source, plural_source, translation } part = Part::none;
    bool have_source = false;
    bool have_translation = false;
    int number = 0;

    // Closes the message in progress, and does nothing when none has begun. A message counts from
    // its msgid on, so a context alone is an error, as is a msgid that never got its msgstr.
    const auto finish = [&] {
        if (have_source) {
            if (!have_translation) {
                throw ParseError{current.line, "a msgid without its msgstr"};
            }
            messages.push_back(std::move(current));
        } else if (current.context) {
            throw ParseError{number, "a msgctxt without its msgid"};
        }
        // After the move current has unspecified contents and target may still point into it, so
        // both are reset. A string line that comes next is then refused.
        current = Message{};
        have_source = have_translation = false;
        target = nullptr;
        part = Part::none;
    };

    std::size_t start = 0;
    // The last line may lack a line break, hence the <=. For "a\n", of size 2, the passes start at
    // 0 and 2, the second sees an empty line, and start becomes 3, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (line.empty()) {
            continue;
        }
        if (line.front() == '#') {
            // Obsolete entries are skipped before the test below, so they neither close a message
            // nor set the fuzzy flag.
            if (line.starts_with("#~")) {
                continue;
            }
            // A comment after a message's strings begins the next message.
            if (part == Part::translation) {
                finish();
            }
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) {
                // The flag comes before the message it describes, so it waits here until the next
                // msgid takes and clears it; finish() leaves it alone.
                fuzzy_next = true;
            }
            continue;
        }
        if (line.front() == '"') {
            if (target == nullptr) {
                throw ParseError{number, "a string that continues nothing"};
            }
            *target += unquoted(line, number);
            continue;
        }
        const std::size_t blank = line.find_first_of(" \t");
        // A keyword with nothing after it leaves rest empty, which unquoted() refuses as a string
        // without quotes.
        const std::string_view keyword = line.substr(0, blank);
        const std::string_view rest =
            blank == std::string_view::npos ? std::string_view{} : trimmed(line.substr(blank));
        if (keyword == "msgctxt") {
            if (part != Part::none) {
                finish();
            }
            current.context = unquoted(rest, number);
            target = &*current.context;
            part = Part::context;
        } else if (keyword == "msgid") {
            // Part::context is left out on purpose: a msgid right after its msgctxt belongs to the
            // same message.
            if (part == Part::source || part == Part::translation || part == Part::plural_source) {
                finish();
            }
            current.source = unquoted(rest, number);
            current.line = number;
            current.fuzzy = fuzzy_next;
            fuzzy_next = false;
            have_source = true;
            target = &current.source;
            part = Part::source;
        } else if (keyword == "msgid_plural" && part == Part::source) {
            current.plural = true;
            // The plural source is not kept, but its continuation lines still need a target that
            // outlives this pass of the loop, hence the static.
            static std::string ignored;
            ignored = unquoted(rest, number);
            target = &ignored;
            part = Part::plural_source;
        } else if ((keyword == "msgstr" && part == Part::source) ||
                   (keyword.starts_with("msgstr[") &&
                    (part == Part::plural_source || part == Part::translation))) {
            std::string value = unquoted(rest, number);
            // Only the first form of a plural is kept; the others are parsed for errors and
            // dropped. A second plain msgstr never gets here, as it is accepted only straight
            // after the msgid.
            if (keyword == "msgstr" || keyword == "msgstr[0]") {
                current.translation = std::move(value);
                target = &current.translation;
            } else {
                static std::string ignored;
                ignored = std::move(value);
                target = &ignored;
            }
            have_translation = true;
            part = Part::translation;
        } else {
            throw ParseError{number, "unexpected " + std::string(keyword)};
        }
    }
    // No keyword follows the last message, so it is closed here.
    finish();
    return messages;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\n':
                out += "\\n";
                if (i + 1 < text.size()) {
                    out += "\"\n\"";
                }
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    out += '"';
    // By gettext custom a text of several lines starts with an empty string, so that its lines
    // stand below each other: "a\nb" becomes "", "a\n" and "b" on three lines. A text whose only
    // line break is at its end stays on one line.
    if (text.find('\n') != std::string_view::npos && text.find('\n') + 1 < text.size()) {
        out = "\"\"\n" + out;
    }
    return out;
}

}  // namespace tessaro::po
