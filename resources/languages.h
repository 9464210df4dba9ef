#pragma once

#include <span>
#include <string_view>

namespace tessaro {

// The languages the game speaks, in the order of the Language menu. A
// language is an offset into the string table: text k of it sits at
// 12000 + k + offset. English and Russian keep their menu captions in the
// string table (ids 12051 and 12050, in the language being shown); every
// other language shows its own name, as players look for it.
struct Language {
    std::string_view word;      // its word in config.ini, key "Language"
    int offset;                 // added to a text's English id
    int caption_id;             // the menu caption's id, or 0 for `own_name`
    std::string_view own_name;  // the menu caption of a language without an id
    std::string_view code;      // its gettext code: the PO file's name, the locale
};

std::span<const Language> languages();

// The language stored as `word`; English for a word the table does not know
// (an empty one, a misspelt one, "russian" in small letters).
const Language& language_of_word(std::string_view word);
// The language of `offset`; English for one that is not in the table.
const Language& language_of_offset(int offset);
// The language of a POSIX locale name such as "de_DE.UTF-8", "pt_BR" or
// "uk_UA.utf8@euro": its language and territory first, then its language
// alone; nullptr for "C", "POSIX", "" and a language without a translation.
const Language* language_of_locale(std::string_view locale);
// The desktop's language, as gettext finds it: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty decides; English when it
// names no language of the table. `getenv` is the environment to read.
const Language& desktop_language(const char* (*getenv)(const char*));

}  // namespace tessaro
