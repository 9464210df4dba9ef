#include "resources/card_names.h"

#include "resources/strings.h"
#include "resources/text_ids.h"

namespace tessaro {

std::string filled_text(int id, int lang, std::string_view first, std::string_view second) {
    const std::string_view pattern = text(id, lang);
    std::string out;
    out.reserve(pattern.size() + first.size() + second.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out.append(pattern[i + 1] == '1' ? first : second);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string card_name(int code, int lang) {
    if (code < 1 || code > 52) {
        return {};
    }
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

std::string hand_name(const int (&codes)[5], int lang) {
    std::string cards;
    for (int k = 0; k < 5; ++k) {
        if (k > 0) {
            cards.append(", ");
        }
        cards.append(card_name(codes[k], lang));
    }
    return filled_text(text_id::kYourCards, lang, cards);
}

std::string partner_picture_name(std::string_view partner, int stage, int lang) {
    return filled_text(text_id::kPartnerPicture, lang, partner, std::to_string(stage));
}

std::string back_choice_name(int cell, int lang) {
    return filled_text(text_id::kBackChoice, lang, std::to_string(cell));
}

}  // namespace tessaro
