#include "engine/hand_history_text.h"

#include "resources/card_names.h"
#include "resources/strings.h"

namespace tessaro {

namespace {

constexpr int kMyMoney = 12027;
constexpr int kYourMoney = 12028;
constexpr int kYouWin = 12038;
constexpr int kBesideYou = 12039;
constexpr int kIHaveWon = 12040;
constexpr int kBesideMe = 12041;
constexpr int kTie = 12042;
constexpr int kCountOfCards = 12057;
constexpr int kOfMyCard = 12058;
constexpr int kOfYouCard = 12059;
constexpr int kNoCombination = 12220;
constexpr int kHandNumber = 12241;
constexpr int kDealt = 12242;
constexpr int kExchanged = 12243;
constexpr int kKeptMine = 12244;
constexpr int kHerExchange = 12245;
constexpr int kKeptHers = 12246;
constexpr int kHerCards = 12247;
constexpr int kFolded = 12248;
constexpr int kBets = 12249;
constexpr int kHerRaise = 12250;
constexpr int kMyRaise = 12251;
constexpr int kMyCall = 12252;
constexpr int kPot = 12253;

// Card names separated by commas: those of `cards` where `which` holds (all
// when which is null).
std::string names(const Hand& cards, int lang, const std::array<bool, 5>* which = nullptr) {
    std::string out;
    for (std::size_t k = 0; k < 5; ++k) {
        if (which != nullptr && !(*which)[k]) {
            continue;
        }
        if (!out.empty()) {
            out.append(", ");
        }
        out.append(card_name(cards[k], lang));
    }
    return out;
}

std::string hand_name_text(std::int32_t id, int lang) {
    return std::string(text(id == 0 ? kNoCombination : id, lang));
}

// The result as the result box words it, on one line.
std::string result(const PlayedHand& hand, int lang) {
    if (hand.end == PlayedHand::End::fold) {
        return std::string(text(kIHaveWon, lang));
    }
    if (hand.outcome == HandResult::Outcome::tied) {
        return std::string(text(kTie, lang));
    }
    const bool won = hand.outcome == HandResult::Outcome::won;
    std::string out(text(won ? kYouWin : kIHaveWon, lang));
    if (hand.decided_by_sums) {
        out.append(" ").append(text(kCountOfCards, lang));
        out.append(" ")
            .append(text(kOfMyCard, lang))
            .append(" ")
            .append(std::to_string(hand.sum_ai));
        out.append(", ")
            .append(text(kOfYouCard, lang))
            .append(" ")
            .append(std::to_string(hand.sum_my));
        return out;
    }
    out.append(" ").append(text(won ? kBesideYou : kBesideMe, lang)).append(" ");
    out.append(hand_name_text(won ? hand.name_my : hand.name_ai, lang));
    return out;
}

}  // namespace

std::vector<std::string> played_hand_lines(const PlayedHand& hand, int lang) {
    std::vector<std::string> lines;
    lines.push_back(filled_text(kHandNumber, lang, std::to_string(hand.number)));
    lines.push_back(filled_text(kDealt, lang, names(hand.dealt, lang)));
    if (hand.drew) {
        const bool any = hand.exchanged != std::array<bool, 5>{};
        lines.push_back(any ? filled_text(kExchanged, lang,
                                          names(hand.dealt, lang, &hand.exchanged),
                                          names(hand.got, lang, &hand.exchanged))
                            : std::string(text(kKeptMine, lang)));
        lines.push_back(hand.partner_drew > 0
                            ? filled_text(kHerExchange, lang, std::to_string(hand.partner_drew))
                            : std::string(text(kKeptHers, lang)));
    }
    if (hand.end == PlayedHand::End::showdown) {
        std::string hers = filled_text(kHerCards, lang, names(hand.hers, lang));
        hers.append(" (").append(hand_name_text(hand.name_ai, lang)).append(")");
        lines.push_back(hers);
    } else if (hand.end == PlayedHand::End::fold) {
        lines.push_back(std::string(text(kFolded, lang)));
    }
    std::string bets;
    for (std::size_t k = 0; k < PlayedHand::kBets; ++k) {
        const std::int32_t bet = hand.bets[k];
        if (bet == PlayedHand::kNoBet) {
            continue;
        }
        if (!bets.empty()) {
            bets.append(", ");
        }
        if (!PlayedHand::mine(k)) {
            bets.append(filled_text(kHerRaise, lang, std::to_string(bet)));
        } else if (bet == 0) {
            bets.append(text(kMyCall, lang));
        } else {
            bets.append(filled_text(kMyRaise, lang, std::to_string(bet)));
        }
    }
    lines.push_back(filled_text(kBets, lang, bets));
    lines.push_back(filled_text(kPot, lang, std::to_string(hand.pot)));
    lines.push_back(result(hand, lang));
    std::string money(text(kYourMoney, lang));
    money.append(" ").append(std::to_string(hand.money_my)).append(". ");
    money.append(text(kMyMoney, lang)).append(" ").append(std::to_string(hand.money_ai));
    lines.push_back(money);
    return lines;
}

std::string played_hand_sentence(const PlayedHand& hand, int lang) {
    std::string out;
    for (const std::string& line : played_hand_lines(hand, lang)) {
        if (!out.empty()) {
            out.append(" ");
        }
        out.append(line);
        const char last = line.empty() ? '.' : line.back();
        if (last != '.' && last != '!' && last != '?') {
            out.append(".");
        }
    }
    return out;
}

}  // namespace tessaro
