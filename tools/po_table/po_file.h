#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro::po {

// One message of a gettext PO file. Obsolete messages (#~) are dropped.
struct Message {
    std::optional<std::string> context;  // msgctxt
    std::string source;                  // msgid
    std::string translation;             // msgstr, or msgstr[0] of a plural
    bool fuzzy = false;
    bool plural = false;
    int line = 0;  // where its msgid stands
};

struct ParseError {
    int line;
    std::string what;
};

// The messages of a PO file's text, the header (msgid "") among them.
// Throws ParseError on text that is not PO.
std::vector<Message> parse(std::string_view text);

// A string as a PO file writes it: quoted, with \n, \t, \" and \\ escaped,
// and split after each \n into lines of their own.
std::string quoted(std::string_view text);

}  // namespace tessaro::po
