/*
 * Builds the spoken names of cards, hands and pictures from patterns in the string table. The
 * naming functions look up a pattern by id and language and pass it with its parts to filled_text,
 * so word order is left to each language's pattern. Lists are joined from card names first and
 * then filled in as one part.
 */
#include "resources/card_names.h"

#include "resources/strings.h"
#include "resources/text_ids.h"

#include <array>
#include <stdexcept>

namespace tessaro {

std::string filled_text(int id, int lang, std::span<const std::string_view> fills) {
    const std::string_view pattern = text(id, lang);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A '%' that is last or not followed by 1 to 9 is copied as it stands. "%1 of %2" with
        // "Queen" and "Spades" gives "Queen of Spades".
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto k = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (k < fills.size()) {
                out.append(fills[k]);
            }
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string filled_text(int id, int lang, std::string_view first, std::string_view second) {
    const std::array<std::string_view, 2> fills{first, second};
    return filled_text(id, lang, fills);
}

std::string card_name(int code, int lang) {
    if (code < 1 || code > 52) {
        return {};
    }
    // Codes run through 13 ranks per suit: code 38 gives block 2 and position 11, both counted
    // from 0.
    const int block = (code - 1) / 13;
    const int position = (code - 1) % 13;
    return filled_text(text_id::kCardName, lang, text(text_id::kFirstRank + position, lang),
                       text(text_id::kFirstSuit + block, lang));
}

std::string_view card_back_name(int lang) {
    return text(text_id::kCardBack, lang);
}

std::string marked_card_name(int code, int lang) {
    return filled_text(text_id::kMarkedCard, lang, card_name(code, lang));
}

std::string_view list_separator(int lang) {
    return text(text_id::kListSeparator, lang);
}

std::string card_list(std::span<const int> cards, int lang, std::span<const bool> which) {
    if (!which.empty() && which.size() != cards.size()) {
        throw std::invalid_argument("card_list: a flag for every card, or none");
    }
    std::string out;
    for (std::size_t k = 0; k < cards.size(); ++k) {
        if (!which.empty() && !which[k]) {
            continue;
        }
        // Tests out rather than k, so cards skipped at the start leave no leading separator.
        if (!out.empty()) {
            out.append(list_separator(lang));
        }
        out.append(card_name(cards[k], lang));
    }
    return out;
}

std::string hand_name(const int (&codes)[5], int lang) {
    // Without flags, card_list names all five cards.
    return filled_text(text_id::kYourCards, lang, card_list(codes, lang));
}

std::string partner_picture_name(std::string_view partner, int stage, int lang) {
    return filled_text(text_id::kPartnerPicture, lang, partner, std::to_string(stage));
}

std::string back_choice_name(int cell, int lang) {
    return filled_text(text_id::kBackChoice, lang, std::to_string(cell));
}

}  // namespace tessaro
