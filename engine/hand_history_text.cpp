/*
 * Words a hand of poker, finished or looked back at, in the partner's voice and in the language of
 * offset lang. Stored hands and live game events are both reduced to the same few values, so one
 * routine words a showdown for either and the two can't drift apart. played_hand_lines builds the
 * full account line by line, and played_hand_sentence runs those lines together. Nothing is kept
 * between calls: each text is built anew from the arguments and the string resources.
 */
#include "engine/hand_history_text.h"

#include "resources/card_names.h"
#include "resources/sentences.h"
#include "resources/strings.h"
#include "resources/text_ids.h"

#include <array>
#include <string_view>

namespace tessaro {

namespace {

// An id of 0 stands for a hand without a combination and gets its own text instead of being looked
// up as it is.
std::string hand_name_text(std::int32_t id, int lang) {
    return std::string(text(id == 0 ? text_id::kNoCombination : id, lang));
}

// What decided a hand at the showdown, as the result box words it.
struct Decided {
    // Filled by position in result and in result_line: his value comes before hers in both pairs,
    // and a swap would still compile.
    HandResult::Outcome outcome;
    bool by_sums;
    std::int32_t sum_my, sum_ai, name_my, name_ai;
};

// A tie returns first, before any name or sum is used. After that only Outcome::won counts as his
// win; every other outcome is worded as hers.
std::string showdown_result(const Decided& hand, int lang) {
    if (hand.outcome == HandResult::Outcome::tied) {
        return std::string(text(text_id::kTie, lang));
    }
    const bool won = hand.outcome == HandResult::Outcome::won;
    // Who won, a sentence of its own before what follows it on the same
    // line: the result box shows "I have won" on a line of its own, a row reads on.
    std::string out(text(won ? text_id::kYouWin : text_id::kIHaveWon, lang));
    // The resource text may end in spaces, which would stand before whatever append_sentence joins
    // on.
    while (out.ends_with(' ')) {
        out.pop_back();
    }
    if (hand.by_sums) {
        const std::string hers = std::to_string(hand.sum_ai);
        const std::string mine = std::to_string(hand.sum_my);
        // The fills are positional, with her sum ahead of his. They are views, so hers and mine
        // must be named strings that outlive the filled_text call.
        const std::array<std::string_view, 5> fills{text(text_id::kCountOfCards, lang),
                                                    text(text_id::kOfMyCard, lang), hers,
                                                    text(text_id::kOfYouCard, lang), mine};
        append_sentence(out, filled_text(text_id::kSumsLine, lang, fills), lang);
        return out;
    }
    // Names the winner's hand only: name_my after his win, name_ai after hers.
    std::string beside(text(won ? text_id::kBesideYou : text_id::kBesideMe, lang));
    beside.append(" ").append(hand_name_text(won ? hand.name_my : hand.name_ai, lang));
    append_sentence(out, beside, lang);
    return out;
}

std::string folded_result(int lang) {
    return std::string(text(text_id::kIHaveWon, lang));
}

// The result as the result box words it, on one line.
std::string result(const PlayedHand& hand, int lang) {
    if (hand.end == PlayedHand::End::fold) {
        return folded_result(lang);
    }
    return showdown_result(
        {hand.outcome, hand.decided_by_sums, hand.sum_my, hand.sum_ai, hand.name_my, hand.name_ai},
        lang);
}

}  // namespace

// The number of lines varies. A hand with a draw and a showdown gives nine: number, cards dealt,
// his exchange, hers, her cards, bets, pot, result, money. One he folded before the draw gives
// seven, as both exchange lines drop out.
std::vector<std::string> played_hand_lines(const PlayedHand& hand, int lang) {
    std::vector<std::string> lines;
    lines.push_back(filled_text(text_id::kHandNumber, lang, std::to_string(hand.number)));
    lines.push_back(filled_text(text_id::kDealt, lang, card_list(hand.dealt, lang)));
    if (hand.drew) {
        // A draw can be made with no slot given up, which has its own wording. Otherwise the same
        // slots are passed for dealt and got, so the old cards and their replacements match up.
        const bool any = hand.exchanged != std::array<bool, 5>{};
        lines.push_back(any ? filled_text(text_id::kExchanged, lang,
                                          card_list(hand.dealt, lang, hand.exchanged),
                                          card_list(hand.got, lang, hand.exchanged))
                            : std::string(text(text_id::kKeptMine, lang)));
        lines.push_back(hand.partner_drew > 0 ? filled_text(text_id::kHerExchange, lang,
                                                            std::to_string(hand.partner_drew))
                                              : std::string(text(text_id::kKeptHers, lang)));
    }
    if (hand.end == PlayedHand::End::showdown) {
        const std::string hers = filled_text(text_id::kHerCards, lang, card_list(hand.hers, lang));
        lines.push_back(
            filled_text(text_id::kCardsAndName, lang, hers, hand_name_text(hand.name_ai, lang)));
    } else if (hand.end == PlayedHand::End::fold) {
        lines.push_back(std::string(text(text_id::kFolded, lang)));
    }
    // Example: bets of 5, 10, 5, 0 and then kNoBet become her raise of 5, his raise of 10, her
    // raise of 5 and his call. Only a 0 at an odd place is a call. With no bets at all the line is
    // still added, with nothing filled in.
    std::string bets;
    for (std::size_t k = 0; k < PlayedHand::kBets; ++k) {
        const std::int32_t bet = hand.bets[k];
        if (bet == PlayedHand::kNoBet) {
            continue;
        }
        if (!bets.empty()) {
            bets.append(list_separator(lang));
        }
        if (!PlayedHand::mine(k)) {
            bets.append(filled_text(text_id::kHerRaise, lang, std::to_string(bet)));
        } else if (bet == 0) {
            bets.append(text(text_id::kMyCall, lang));
        } else {
            bets.append(filled_text(text_id::kMyRaise, lang, std::to_string(bet)));
        }
    }
    lines.push_back(filled_text(text_id::kBets, lang, bets));
    lines.push_back(filled_text(text_id::kPot, lang, std::to_string(hand.pot)));
    lines.push_back(result(hand, lang));
    lines.push_back(money_line(hand.money_my, hand.money_ai, lang));
    return lines;
}

std::string played_hand_sentence(const PlayedHand& hand, int lang) {
    std::string out;
    for (const std::string& line : played_hand_lines(hand, lang)) {
        append_sentence(out, line, lang);
    }
    end_sentence(out, lang);
    return out;
}

// Takes the same path as a stored hand, so a result reads alike in the box and in the history.
std::string result_line(const event::Showdown& shown, int lang) {
    return showdown_result({shown.outcome, shown.decided_by_sums, shown.sum_my, shown.sum_ai,
                            shown.name_my, shown.name_ai},
                           lang);
}

std::string result_line(const event::Fold& /*folded*/, int lang) {
    return folded_result(lang);
}

std::string money_line(std::int32_t mine, std::int32_t hers, int lang) {
    std::string line(text(text_id::kYourMoney, lang));
    line.append(" ").append(std::to_string(mine));
    std::string her_line(text(text_id::kMyMoney, lang));
    her_line.append(" ").append(std::to_string(hers));
    append_sentence(line, her_line, lang);
    return line;
}

}  // namespace tessaro
