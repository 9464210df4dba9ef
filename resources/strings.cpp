#include "resources/strings.h"

#include "resources/english_texts.h"
#include "resources/languages.h"

#include <algorithm>

namespace tessaro {

namespace {

constexpr int kEnglishBase = 12000;
constexpr int kLanguageSpan = 1000;

template <typename Row>
std::string_view find(std::span<const Row> rows, int id) {
    const auto found = std::lower_bound(rows.begin(), rows.end(), id,
                                        [](const Row& row, int key) { return row.id < key; });
    return found != rows.end() && found->id == id ? found->text : std::string_view{};
}

}  // namespace

std::string_view string_at(int id) {
    if (id <= kEnglishBase) {
        return {};
    }
    if (id < kEnglishBase + kLanguageSpan) {
        return find(english_texts(), id);
    }
    // Another language: its own text, or the English one where its
    // translation has none (a text added since, or one left fuzzy).
    const int offset = (id - kEnglishBase) / kLanguageSpan * kLanguageSpan;
    if (language_of_offset(offset).offset != offset) {
        return {};
    }
    const std::string_view own = find(translated_texts(), id);
    if (!own.empty()) {
        return own;
    }
    return find(english_texts(), id - offset);
}

}  // namespace tessaro
