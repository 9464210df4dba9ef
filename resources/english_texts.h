#pragma once

#include <span>
#include <string_view>

namespace tessaro {

// The English string table, the source of every translation: each text's
// id, its text, and a note for translators on where it is shown. The PO
// template is made from it; the texts of the other languages are compiled
// from po/<code>.po into translated_texts().
struct SourceText {
    int id;
    std::string_view text;
    std::string_view note;
};

// Sorted by id.
std::span<const SourceText> english_texts();

// A text of another language, at its own id (the English id plus the
// language's offset). Sorted by id. Made by the build from the PO files.
struct TranslatedText {
    int id;
    std::string_view text;
};

std::span<const TranslatedText> translated_texts();

}  // namespace tessaro
