#include <gtest/gtest.h>

#include "resources/strings.h"

namespace tessaro {
namespace {

TEST(Strings, TextsByIdAndLanguage) {
    struct Case {
        int id, lang;
        std::string_view text;
    };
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
        EXPECT_EQ(english, k <= 51 || k >= 57) << k;
        present += english;
    }
    EXPECT_EQ(present, 57);
    EXPECT_EQ(string_at(12010), string_at(12011));
    EXPECT_EQ(string_at(12005), string_at(12007));
}

}  // namespace
}  // namespace tessaro
