#include "resources/languages.h"

#include "resources/text_ids.h"

#include <array>

namespace tessaro {

namespace {

using namespace std::string_view_literals;

// Adding a language: a row here and po/<code>.po (see README).
constexpr std::array<Language, 15> kLanguages{{
    {"Russian"sv, 1000, text_id::kRussian, {}, "ru"sv},
    {"English"sv, 0, text_id::kEnglish, {}, "en"sv},
    {"German"sv, 2000, 0, "Deutsch"sv, "de"sv},
    {"French"sv, 3000, 0, "Français"sv, "fr"sv},
    {"Spanish"sv, 4000, 0, "Español"sv, "es"sv},
    {"Italian"sv, 5000, 0, "Italiano"sv, "it"sv},
    {"Portuguese"sv, 6000, 0, "Português (Brasil)"sv, "pt_BR"sv},
    {"Polish"sv, 7000, 0, "Polski"sv, "pl"sv},
    {"Ukrainian"sv, 8000, 0, "Українська"sv, "uk"sv},
    {"Chinese"sv, 9000, 0, "简体中文"sv, "zh_CN"sv},
    {"Japanese"sv, 10000, 0, "日本語"sv, "ja"sv},
    {"Korean"sv, 11000, 0, "한국어"sv, "ko"sv},
    {"Dutch"sv, 12000, 0, "Nederlands"sv, "nl"sv},
    {"Turkish"sv, 13000, 0, "Türkçe"sv, "tr"sv},
    {"Czech"sv, 14000, 0, "Čeština"sv, "cs"sv},
}};

// Picked by position: a row inserted above English would change what the fallbacks return.
constexpr const Language& kEnglish = kLanguages[1];

}  // namespace

std::span<const Language> languages() {
    return kLanguages;
}

const Language& language_of_word(std::string_view word) {
    for (const Language& language : kLanguages) {
        if (language.word == word) {
            return language;
        }
    }
    return kEnglish;
}

// An unknown offset looks like English here, so string_at compares the returned row's offset with
// the one it asked for.
const Language& language_of_offset(int offset) {
    for (const Language& language : kLanguages) {
        if (language.offset == offset) {
            return language;
        }
    }
    return kEnglish;
}

const Language* language_of_locale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"sv));
    if (locale.empty() || locale == "C"sv || locale == "POSIX"sv) {
        return nullptr;
    }
    const std::string_view language = locale.substr(0, locale.find('_'));
    for (const Language& row : kLanguages) {
        if (row.code == locale) {
            return &row;
        }
    }
    // Only the language matches: de_AT gives German, pt_PT the Portuguese
    // there is (that of Brazil), en_GB English, zh_SG the simplified
    // characters. Taiwan, Hong Kong and Macau write the traditional ones,
    // which the table does not have: there, as gettext does, English.
    for (const std::string_view traditional : {"zh_TW"sv, "zh_HK"sv, "zh_MO"sv}) {
        if (locale == traditional) {
            return nullptr;
        }
    }
    for (const Language& row : kLanguages) {
        if (row.code.substr(0, row.code.find('_')) == language) {
            return &row;
        }
    }
    return nullptr;
}

const Language& desktop_language(const char* (*getenv)(const char*)) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value != nullptr && *value != '\0') {
            const Language* language = language_of_locale(value);
            // A set variable ends the search even when unknown: LC_ALL=C with LANG=de_DE gives
            // English.
            return language != nullptr ? *language : kEnglish;
        }
    }
    return kEnglish;
}

}  // namespace tessaro
