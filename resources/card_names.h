#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tessaro {

// The text of id in the language of offset lang with "%1" and "%2" replaced,
// each once, by first and second.
std::string filled_text(int id, int lang, std::string_view first, std::string_view second = {});
// The same with "%1" to "%9" replaced by fills[0] to fills[8]; a placeholder
// without its fill is left out. What is filled in is not looked at again.
std::string filled_text(int id, int lang, std::span<const std::string_view> fills);

// What a screen reader says for the pictures on the table, in the language
// of offset lang, UTF-8, made of the string table's texts 12301..12324.

// "Queen of Spades", "Дама пик"; "" for a number that is not a card (1..52).
std::string card_name(int code, int lang);
// A card seen from behind: "card back".
std::string_view card_back_name(int lang);
// The player's card turned over in the draw: "card back, marked for exchange: Queen of Spades".
std::string marked_card_name(int code, int lang);
// Between the items of a list: ", "; "、" in Chinese and Japanese.
std::string_view list_separator(int lang);
// Card names separated by list_separator(): "Queen of Spades, Two of Hearts"; those
// of the cards where which holds when which is given (as many flags as
// cards), else all.
std::string card_list(std::span<const int> cards, int lang, std::span<const bool> which = {});
// The player's hand as one sentence: "Your cards: Queen of Spades, Two of Hearts, ...".
std::string hand_name(const int (&codes)[5], int lang);
// The partner picture: "Anna, stage 2 of 5".
std::string partner_picture_name(std::string_view partner, int stage, int lang);
// Cell n (1..12) of the card-back chooser: "card back 3 of 12".
std::string back_choice_name(int cell, int lang);

}  // namespace tessaro
