/*
 * Checks the table of the program's texts, read either by id and language through text or by a
 * single number through string_at. Language 0 is English and 1000 is Russian; string_at finds the
 * English texts from 12000 up and the Russian from 13000 up. The tests compare chosen texts
 * exactly, then walk the number ranges to see that both languages fill the same places and leave
 * the same gaps. Adding or removing a text therefore means changing the limits here too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "resources/strings.h"

namespace tessaro {
namespace {

TEST(Strings, TextsByIdAndLanguage) {
    struct Case {
        int id, lang;
        std::string_view text;
    };
    // The comparison is exact, down to odd wording and the blank at the end of 12044. An unused
    // number, an unknown language such as 500 and a negative id all give an empty text.
    for (const Case c : {
             Case{12001, 0, "Game"},
             {12001, 1000, "Игра"},
             {12029, 0, "Overwind not necessary You cards and click on button Discard"},
             {12029, 1000, "Переверните не нужные Вам карты и кликните на кнопку Смена карт"},
             {12040, 0, "I have won"},
             {12040, 1000, "Я выиграла"},
             {12042, 1000, "Ничья ! Ставка возвращена..."},
             {12044, 0, "The Yahoo! I have won! "},
             {12045, 0, "Yes! You are a rights... This really picture!"},
             {12051, 0, "English"},
             {12057, 0, "Count of the cards"},
             {12062, 0, "Next picture"},
             {12062, 1000, "Следующая картинка"},
             {12052, 0, ""},
             {12056, 1000, ""},
             {12063, 0, ""},
             {12063, 1000, ""},
             {12000, 0, ""},
             {12001, 500, ""},
             {0, 0, ""},
             {-12001, 0, ""},
         }) {
        EXPECT_EQ(text(c.id, c.lang), c.text) << c.id << '+' << c.lang;
    }
}

TEST(Strings, BothLanguagesHaveTheSameNumbers) {
    int present = 0;
    for (int k = 1; k <= 62; ++k) {
        const bool english = !string_at(12000 + k).empty();
        const bool russian = !string_at(13000 + k).empty();
        EXPECT_EQ(english, russian) << k;
        // Numbers 52 to 56 are a gap inside the block, so 51 + 6 = 57 texts are present.
        EXPECT_EQ(english, k <= 51 || k >= 57) << k;
        present += english;
    }
    EXPECT_EQ(present, 57);
    // Some numbers share one text, so a text does not identify its number.
    EXPECT_EQ(string_at(12010), string_at(12011));
    EXPECT_EQ(string_at(12005), string_at(12007));
}

// The messages about files sit in a block of their own, after a gap, and
// every one of them is there in both languages.
TEST(Strings, FileMessagesFormABlockOfTheirOwnInBothLanguages) {
    struct Case {
        int id, lang;
        std::string_view text;
    };
    // The block runs from 12101 to 12117; 12100 and 12118, just outside it, must be empty.
    for (const Case c : {
             Case{12105, 0,
                  "The settings file is larger than 1 MiB, so the game does not rewrite it.\n"
                  "Move it aside or remove it; the game then starts a new one."},
             {12106, 1000,
              "Другая запущенная копия игры сейчас записывает файл настроек.\n"
              "Дождитесь, пока она закончит, или закройте её и попробуйте снова."},
             {12117, 0, "%1, unavailable"},
             {12117, 1000, "%1, недоступна"},
             {12100, 0, ""},
             {12118, 0, ""},
             {12118, 1000, ""},
             {12101, 500, ""},
         }) {
        EXPECT_EQ(text(c.id, c.lang), c.text) << c.id << '+' << c.lang;
    }
    for (int k = 63; k <= 100; ++k) {
        EXPECT_EQ(string_at(12000 + k), "") << k;
        EXPECT_EQ(string_at(13000 + k), "") << k;
    }
    // The next block runs from 12201 to 12230, with the numbers on either side empty. 13231 with
    // language 0 looks past the end of the Russian half directly.
    for (const Case c : {Case{12201, 0, "Continue"},
                         {12201, 1000, "Продолжить партию"},
                         {12229, 1000, "&Нет"},
                         {12200, 0, ""},
                         {12230, 0, "the file cannot be read"},
                         {12231, 0, ""},
                         {13231, 0, ""}}) {
        EXPECT_EQ(text(c.id, c.lang), c.text) << c.id << '+' << c.lang;
    }
    for (int k = 118; k <= 200; ++k) {
        EXPECT_EQ(string_at(12000 + k), "") << k;
        EXPECT_EQ(string_at(13000 + k), "") << k;
    }
    // The notices, and the texts of the saved match and the record.
    for (int k = 101; k <= 230; k = k == 117 ? 201 : k + 1) {
        // After 117 the loop jumps to 201, skipping the gap checked above: 17 + 30 = 47 numbers
        // are compared.
        const std::string_view english = string_at(12000 + k);
        const std::string_view russian = string_at(13000 + k);
        EXPECT_FALSE(english.empty()) << k;
        EXPECT_FALSE(russian.empty()) << k;
        // Equal texts would mean that one language was copied into the other's place untranslated.
        EXPECT_NE(english, russian) << k;
        // The same blanks to fill in, the same number of lines.
        for (const std::string_view mark : {"%1", "%2"}) {
            // Only the presence of a mark is compared, not its place or how often it occurs, so a
            // translation may put %2 before %1.
            EXPECT_EQ(english.find(mark) != english.npos, russian.find(mark) != russian.npos)
                << k << ' ' << mark;
        }
        EXPECT_EQ(std::count(english.begin(), english.end(), '\n'),
                  std::count(russian.begin(), russian.end(), '\n'))
            << k;
    }
}

}  // namespace
}  // namespace tessaro
