#pragma once

#include <string_view>

namespace tessaro {

// The string table: English texts at 12001..12062, Russian at 13001..13062,
// UTF-8. text(id, lang) is the entry at id + lang, or "" when there is none.
// A second block holds the messages about files the game cannot use: English
// at 12101..12117, Russian at 13101..13117. A third holds the texts of the
// saved match and the player's record: English at 12201..12229, Russian at
// 13201..13229.
std::string_view string_at(int id);
inline std::string_view text(int id, int lang) {
    return string_at(id + lang);
}

}  // namespace tessaro
