#include "resources/card_names.h"

#include <array>

namespace tessaro {

namespace {

using namespace std::string_view_literals;

bool russian(int lang) {
    return lang == 1000;
}

// By position within a block of thirteen: the ace first, then the deuce to the king.
constexpr std::array<std::string_view, 13> kRanksEnglish{
    "Ace"sv,   "Two"sv,  "Three"sv, "Four"sv, "Five"sv,  "Six"sv, "Seven"sv,
    "Eight"sv, "Nine"sv, "Ten"sv,   "Jack"sv, "Queen"sv, "King"sv};
constexpr std::array<std::string_view, 13> kRanksRussian{
    "Туз"sv,       "Двойка"sv,  "Тройка"sv,  "Четвёрка"sv, "Пятёрка"sv, "Шестёрка"sv, "Семёрка"sv,
    "Восьмёрка"sv, "Девятка"sv, "Десятка"sv, "Валет"sv,    "Дама"sv,    "Король"sv};
// By block, in the order in which the card-face library draws them.
constexpr std::array<std::string_view, 4> kSuitsEnglish{"Clubs"sv, "Diamonds"sv, "Hearts"sv,
                                                        "Spades"sv};
constexpr std::array<std::string_view, 4> kSuitsRussian{"треф"sv, "бубен"sv, "червей"sv, "пик"sv};

}  // namespace

std::string card_name(int code, int lang) {
    if (code < 1 || code > 52) {
        return {};
    }
    const auto block = static_cast<std::size_t>((code - 1) / 13);
    const auto position = static_cast<std::size_t>((code - 1) % 13);
    std::string name;
    if (russian(lang)) {
        name.append(kRanksRussian[position]).append(" ").append(kSuitsRussian[block]);
    } else {
        name.append(kRanksEnglish[position]).append(" of ").append(kSuitsEnglish[block]);
    }
    return name;
}

std::string_view card_back_name(int lang) {
    return russian(lang) ? "рубашка карты"sv : "card back"sv;
}

std::string marked_card_name(int code, int lang) {
    std::string name(card_back_name(lang));
    name.append(russian(lang) ? ", отмечена для обмена: "sv : ", marked for exchange: "sv);
    name.append(card_name(code, lang));
    return name;
}

std::string hand_name(const int (&codes)[5], int lang) {
    std::string name(russian(lang) ? "Ваши карты: "sv : "Your cards: "sv);
    for (int k = 0; k < 5; ++k) {
        if (k > 0) {
            name.append(", "sv);
        }
        name.append(card_name(codes[k], lang));
    }
    return name;
}

std::string partner_picture_name(std::string_view partner, int stage, int lang) {
    std::string name(partner);
    name.append(russian(lang) ? ", стадия "sv : ", stage "sv);
    name.append(std::to_string(stage));
    name.append(russian(lang) ? " из 5"sv : " of 5"sv);
    return name;
}

std::string back_choice_name(int cell, int lang) {
    std::string name(card_back_name(lang));
    name.append(" ").append(std::to_string(cell));
    name.append(russian(lang) ? " из 12"sv : " of 12"sv);
    return name;
}

}  // namespace tessaro
