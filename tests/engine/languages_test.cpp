/*
 * Checks how a language is chosen and how the game's texts come out in it. A language is found by
 * its word in the settings, by a locale name, or through environment variables read from a fake
 * lookup, so the machine's own settings have no effect. The text functions then take the language
 * as its offset, 0 for English, which is added to a source text's id to find the translation.
 * Expected strings are spelled out in full, so a changed word, separator or stop fails here.
 */
#include <gtest/gtest.h>

#include "resources/card_names.h"
#include "resources/english_texts.h"
#include "resources/languages.h"
#include "resources/sentences.h"
#include "resources/strings.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

namespace tessaro {
namespace {

TEST(Languages, EveryRowIsOneOfItsKind) {
    std::set<std::string_view> words, codes;
    std::set<int> offsets;
    // insert().second is false for a value already in the set, so a duplicate is reported at its
    // second row. Two rows with one offset would share the ids of their translations. The last
    // check compares two bools: a row with both a caption id and an own name fails, and so does a
    // row with neither.
    for (const Language& language : languages()) {
        EXPECT_TRUE(words.insert(language.word).second) << language.word;
        EXPECT_TRUE(codes.insert(language.code).second) << language.code;
        EXPECT_TRUE(offsets.insert(language.offset).second) << language.word;
        EXPECT_EQ(language.offset % 1000, 0) << language.word;
        // A caption of its own, or one from the table in every language.
        EXPECT_NE(language.caption_id == 0, language.own_name.empty()) << language.word;
    }
    EXPECT_EQ(language_of_word("Russian").offset, 1000);
    EXPECT_EQ(language_of_word("English").offset, 0);
    // The order of rows is fixed apart from the offsets: Russian at 1000 stands before English at
    // 0.
    EXPECT_EQ(languages()[0].word, "Russian");  // the Language menu as it always was
    EXPECT_EQ(languages()[1].word, "English");
}

// The word has to match exactly. Another case, a trailing blank or a code in place of the word all
// end in English, so the lookup has no failure for a caller to handle.
TEST(Languages, WordsFromTheSettingsFile) {
    for (const auto& [word, code] : std::map<std::string_view, std::string_view>{
             {"Russian", "ru"},
             {"German", "de"},
             {"French", "fr"},
             {"Portuguese", "pt_BR"},
             {"Ukrainian", "uk"},
             {"Chinese", "zh_CN"},
             {"Japanese", "ja"},
             {"Korean", "ko"},
             {"Dutch", "nl"},
             {"Turkish", "tr"},
             {"Czech", "cs"},
             {"English", "en"},
             // What earlier versions and hand edits leave: English.
             {"russian", "en"},
             {"", "en"},
             {"Russian ", "en"},
             {"Klingon", "en"},
             {"de", "en"},
         }) {
        // The quotes in the message make an empty word or a trailing blank visible.
        EXPECT_EQ(language_of_word(word).code, code) << '"' << word << '"';
    }
}

// What follows the dot or the @ does not change the result. The territory does not either for
// German, French or Portuguese, where pt_PT gives pt_BR, but it decides for Chinese. An unknown
// locale gives null instead of English, which leaves the fallback to the caller.
TEST(Languages, LocalesAsGettextReadsThem) {
    for (const auto& [locale, code] : std::map<std::string_view, std::string_view>{
             {"de_DE.UTF-8", "de"},
             {"de_AT.utf8", "de"},
             {"de", "de"},
             {"fr_CA.UTF-8", "fr"},
             {"pt_BR.UTF-8", "pt_BR"},
             {"pt_PT.UTF-8", "pt_BR"},
             {"uk_UA.UTF-8", "uk"},
             {"ru_RU.KOI8-R", "ru"},
             {"pl_PL.UTF-8@euro", "pl"},
             {"en_GB.UTF-8", "en"},
             {"it_IT@euro", "it"},
             {"es_MX", "es"},
             // Chinese in the simplified characters: the mainland and Singapore.
             {"zh_CN.UTF-8", "zh_CN"},
             {"zh_SG.UTF-8", "zh_CN"},
             {"zh_CN.GB18030", "zh_CN"},
             {"zh", "zh_CN"},
             {"ja_JP.UTF-8", "ja"},
             {"ja_JP.eucJP", "ja"},
             {"ko_KR.UTF-8", "ko"},
             {"nl_NL.UTF-8", "nl"},
             {"nl_BE.UTF-8", "nl"},
             {"tr_TR.UTF-8", "tr"},
             {"cs_CZ.UTF-8", "cs"},
         }) {
        const Language* found = language_of_locale(locale);
        // An ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(found, nullptr) << locale;
        EXPECT_EQ(found->code, code) << locale;
    }
    // Taiwan, Hong Kong and Macau write the traditional characters.
    for (std::string_view none : {"C", "C.UTF-8", "POSIX", "", "th_TH.UTF-8", ".UTF-8",
                                  "zh_TW.UTF-8", "zh_HK.UTF-8", "zh_MO", "zh_TW.Big5"}) {
        EXPECT_EQ(language_of_locale(none), nullptr) << '"' << none << '"';
    }
}

// Takes the place of getenv: get is static, so its address can be passed as a plain function, and
// the variables are therefore static too.
struct Environment {
    static inline std::map<std::string, std::string> values;
    // Null means the variable is not set, while a variable set to nothing gives "", and the test
    // needs that difference. The pointer belongs to the map's string and is good until that entry
    // changes or goes.
    static const char* get(const char* name) {
        const auto found = values.find(name);
        return found == values.end() ? nullptr : found->second.c_str();
    }
};

// LC_ALL goes before LC_MESSAGES, and that before LANG: with de, fr and pl set in LANG,
// LC_MESSAGES and LC_ALL the result is pl. Once a variable has decided, a locale without a
// language gives English and the next variable is not tried, as zh_TW over zh_CN shows.
TEST(Languages, TheDesktopsLanguageFollowsGettextsOrder) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string_view code;
    };
    for (const Case& c : {
             Case{{}, "en"},
             Case{{{"LANG", "de_DE.UTF-8"}}, "de"},
             Case{{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr"},
             Case{{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "pl_PL"}}, "pl"},
             // An empty variable is no setting; the first one set decides, even as "C".
             Case{{{"LANG", "uk_UA.UTF-8"}, {"LC_ALL", ""}}, "uk"},
             Case{{{"LANG", "uk_UA.UTF-8"}, {"LC_ALL", "C"}}, "en"},
             Case{{{"LANG", "ja_JP.UTF-8"}}, "ja"},
             Case{{{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "zh_TW.UTF-8"}}, "en"},
             Case{{{"LANG", "th_TH.UTF-8"}}, "en"},
         }) {
        // The whole map is replaced, so no variable of the case before stays set.
        Environment::values = c.environment;
        EXPECT_EQ(desktop_language(&Environment::get).code, c.code);
    }
    // The map is static and outlives the test, so the last case is cleared away.
    Environment::values.clear();
}

// Every text of the game in every language, from the compiled PO files; the
// spoken card names sound like cards in each.
TEST(Languages, EveryLanguageHasEveryText) {
    for (const Language& language : languages()) {
        // English is the source itself: its card names would be compared with themselves below and
        // fail.
        if (language.offset == 0) {
            continue;
        }
        const auto own = translated_texts();
        for (const SourceText& source : english_texts()) {
            // One table holds the translations of all the languages, keyed by the shifted id:
            // source text 7 in Russian is sought as 1007. The binary search needs that table
            // sorted by id, and the probe's text stays empty because the comparison looks at ids
            // alone.
            const int id = source.id + language.offset;
            EXPECT_TRUE(std::binary_search(
                own.begin(), own.end(), TranslatedText{id, {}},
                [](const TranslatedText& a, const TranslatedText& b) { return a.id < b.id; }))
                << language.word << " has no text " << source.id << " \"" << source.text << '"';
        }
        EXPECT_EQ(text(12063, language.offset), "") << language.word;
        // A '%' in the finished name would be a format mark left unfilled, and a name equal to the
        // English one would be a missing translation.
        for (int card = 1; card <= 52; ++card) {
            const std::string name = card_name(card, language.offset);
            EXPECT_EQ(name.find('%'), std::string::npos) << language.word << ' ' << name;
            EXPECT_NE(name, card_name(card, 0)) << language.word;
        }
    }
}

TEST(Languages, SpokenNamesInEnglishAndRussianAreAsTheyWere) {
    // Cards count from 1, thirteen to a suit from the ace up, in the order clubs, diamonds,
    // hearts, spades. So 51 is (51 - 1) / 13 = 3, spades, with remainder 11, the queen.
    const int hand[5] = {1, 26, 39, 52, 10};
    EXPECT_EQ(card_name(51, 0), "Queen of Spades");
    EXPECT_EQ(card_name(51, 1000), "дама пик");
    EXPECT_EQ(hand_name(hand, 0),
              "Your cards: Ace of Clubs, King of Diamonds, King of Hearts, King of Spades, "
              "Ten of Clubs");
    EXPECT_EQ(hand_name(hand, 1000),
              "Твои карты: туз треф, король бубен, король червей, король пик, десятка треф");
    EXPECT_EQ(marked_card_name(2, 1000), "закрытая карта, отмечена для обмена: двойка треф");
    EXPECT_EQ(marked_card_name(2, 0), "card back, marked for exchange: Two of Clubs");
    EXPECT_EQ(partner_picture_name("Anna", 2, 0), "Anna, stage 2 of 5");
    EXPECT_EQ(partner_picture_name("Anna", 5, 1000), "Anna, стадия 5 из 5");
    EXPECT_EQ(back_choice_name(3, 0), "card back 3 of 12");
    EXPECT_EQ(back_choice_name(12, 1000), "рубашка карты 12 из 12");
    // Numbers just outside 1 to 52 give an empty name, not an error.
    EXPECT_EQ(card_name(0, 0), "");
    EXPECT_EQ(card_name(53, 1000), "");
}

// The list of card names, parted as the language writes a list: all the
// cards, or those whose flag is set, in the order of the cards.
TEST(Languages, CardListJoinsTheNamesOfTheChosenCards) {
    const std::array<int, 5> hand{1, 26, 39, 52, 10};
    constexpr bool y = true;
    constexpr bool n = false;
    // The flags go by position in the hand, not by card number: the third flag picks 39, the king
    // of hearts.
    struct Case {
        std::array<bool, 5> which;
        int lang;
        std::string expected;
    };
    const Case cases[] = {
        {{y, y, y, y, y},
         0,
         "Ace of Clubs, King of Diamonds, King of Hearts, King of Spades, Ten of Clubs"},
        {{y, n, n, n, y}, 0, "Ace of Clubs, Ten of Clubs"},
        {{n, n, y, n, n}, 1000, "король червей"},
        {{n, y, n, y, n}, 1000, "король бубен, король пик"},
        {{n, n, n, n, n}, 0, ""},
        // Chinese and Japanese part the names with 、 and no blank.
        {{y, n, n, n, y}, 9000, "梅花A、梅花10"},
        {{y, n, n, n, y}, 10000, "クラブのエース、クラブの10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(card_list(hand, c.lang, c.which), c.expected);
    }
    // Leaving the flags out means all the cards, whereas five false flags in the cases above mean
    // none.
    EXPECT_EQ(card_list(hand, 0), cases[0].expected);
    EXPECT_EQ(card_list(std::span<const int>(hand).first(2), 1000), "туз треф, король бубен");
    EXPECT_EQ(card_list({}, 0), "");
    // The hand's sentence is made of the same list.
    const int codes[5] = {1, 26, 39, 52, 10};
    EXPECT_EQ(hand_name(codes, 0), "Your cards: " + cases[0].expected);
    // Flags must match the cards in number. Two flags for five cards throw, so a short set is
    // never taken for a choice of the first two.
    const std::array<bool, 2> too_few{y, y};
    EXPECT_THROW(card_list(hand, 0, too_few), std::invalid_argument);
}

// Sentences joined into one line: the language's stop and its blank, only
// the blank after a sentence that ends already, nothing before the first.
TEST(Languages, SentencesAreStoppedAsTheLanguageWrites) {
    struct Case {
        std::string out;
        std::string_view next;
        int lang;
        std::string joined;
    };
    // "Your Money 785" ends in a digit and gets a stop and a blank, while "Count of the cards:"
    // ends already and gets the blank alone. An empty next sentence adds nothing, not even a stop.
    const Case cases[] = {
        {"Your Money 785", "My Money 783", 0, "Your Money 785. My Money 783"},
        {"You Win!", "Beside you Pair", 0, "You Win! Beside you Pair"},
        {"Count of the cards:", "48", 0, "Count of the cards: 48"},
        {"", "Hand 1", 0, "Hand 1"},
        {"Hand 1", "", 0, "Hand 1"},
        {"Ты выиграл !", "Подсчет карт", 1000, "Ты выиграл ! Подсчет карт"},
        // Chinese and Japanese stop with 。 and write no blank after a stop.
        {"你的筹码 785", "我的筹码 783", 9000, "你的筹码 785。我的筹码 783"},
        {"你赢了！", "你的牌是 一对", 9000, "你赢了！你的牌是 一对"},
        {"第 1 手", "底池 30", 10000, "第 1 手。底池 30"},
    };
    // Taken by value, since append_sentence changes its first argument in place and the cases are
    // const.
    for (Case c : cases) {
        append_sentence(c.out, c.next, c.lang);
        EXPECT_EQ(c.out, c.joined) << c.lang;
    }
    // Ending a line adds the stop without a blank. A text that ends already, or is empty, stays as
    // it is.
    struct Ended {
        std::string out;
        int lang;
        std::string ended;
    };
    const Ended ends[] = {
        {"Pot 30", 0, "Pot 30."},       {"You Win!", 0, "You Win!"},    {"", 0, ""},
        {"底池 30", 9000, "底池 30。"}, {"你赢了！", 9000, "你赢了！"},
    };
    for (Ended e : ends) {
        end_sentence(e.out, e.lang);
        EXPECT_EQ(e.out, e.ended) << e.lang;
    }
}

}  // namespace
}  // namespace tessaro
