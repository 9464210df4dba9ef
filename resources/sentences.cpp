/*
 * Joins sentences with the stop of the chosen language, adding a mark only where the text does not
 * already end with one.
 */
#include "resources/sentences.h"

#include "resources/strings.h"
#include "resources/text_ids.h"

#include <array>

namespace tessaro {
namespace {

// The stop, ". " or "。", split into its mark and the blank after it.
struct Stop {
    std::string_view mark;
    std::string_view blank;
};

Stop stop_of(int lang) {
    std::string_view stop = text(text_id::kSentenceStop, lang);
    // Without a stop in the table, the Latin one is used.
    if (stop.empty()) {
        stop = ". ";
    }
    // ". " splits into "." and " "; "。" is all mark, with an empty blank.
    const std::size_t end = stop.find_last_not_of(' ');
    if (end == std::string_view::npos) {
        return {".", stop};
    }
    return {stop.substr(0, end + 1), stop.substr(end + 1)};
}

}  // namespace

// Compares the very end only, so a text with a blank after its stop does not count as ended.
bool ends_sentence(std::string_view text) {
    static constexpr std::array<std::string_view, 10> kEnds{
        ".", "!", "?", ":", "\u2026", "\u3002", "\uff01", "\uff1f", "\uff1a", "\uff0e"};
    for (std::string_view end : kEnds) {
        if (text.ends_with(end)) {
            return true;
        }
    }
    return false;
}

void append_sentence(std::string& out, std::string_view next, int lang) {
    if (next.empty()) {
        return;
    }
    if (!out.empty()) {
        const Stop stop = stop_of(lang);
        // "A" and "B" give "A. B", while "A!" and "B" give "A! B".
        if (!ends_sentence(out)) {
            out.append(stop.mark);
        }
        out.append(stop.blank);
    }
    out.append(next);
}

void end_sentence(std::string& out, int lang) {
    if (!out.empty() && !ends_sentence(out)) {
        out.append(stop_of(lang).mark);
    }
}

}  // namespace tessaro
