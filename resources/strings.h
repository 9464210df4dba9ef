#pragma once

#include <string_view>

namespace tessaro {

// The string table, UTF-8. Text k of a language sits at 12000 + k + its
// offset (resources/languages.h: 0 English, 1000 Russian, 2000 German ...);
// text(id, lang) is the entry at id + lang, or "" when there is none. Blocks
// of English ids: 12001..12062 the game's texts, 12101..12117 the messages
// about files the game cannot use, 12201..12230 the kept match and the
// player's record, 12301..12325 what a screen reader says for the cards and
// pictures. A language other than English without a text of its own for an
// id shows the English one.
std::string_view string_at(int id);
inline std::string_view text(int id, int lang) {
    return string_at(id + lang);
}

}  // namespace tessaro
