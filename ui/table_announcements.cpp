/*
 * Turns what the game's events report into spoken text at a later moment. happened() only stores:
 * the newest hand and the newest pair of moneys replace older ones. hand_over() speaks what is
 * stored and empties it, so a second call with no event in between tells nothing. match_taken_up()
 * goes around the store and speaks from the game state directly.
 */
#include "ui/table_announcements.h"

#include "engine/game_state.h"
#include "resources/card_names.h"
#include "resources/text_ids.h"
#include "ui/announcer.h"
#include "ui/text.h"

#include <type_traits>
#include <utility>

namespace tessaro {

TableAnnouncements::TableAnnouncements(Announcer& announcer, QWidget* context,
                                       std::function<int()> lang)
    : announcer_(announcer), context_(context), lang_(std::move(lang)) {}

void TableAnnouncements::happened(const GameEvent& event) {
    std::visit(
        [this](const auto& happened) {
            using Event = std::decay_t<decltype(happened)>;
            // Event types not named in this chain change nothing.
            if constexpr (std::is_same_v<Event, event::MatchStart>) {
                cards_.reset();
                money_.reset();
            } else if constexpr (std::is_same_v<Event, event::Deal>) {
                cards_ = happened.mine;
                money_.reset();
            } else if constexpr (std::is_same_v<Event, event::PlayerExchange>) {
                cards_ = happened.after;
            } else if constexpr (std::is_same_v<Event, event::Showdown> ||
                                 std::is_same_v<Event, event::Fold>) {
                money_ = Money{happened.money_my, happened.money_ai};
            }
        },
        event);
}

void TableAnnouncements::hand_over() {
    const int lang = lang_();
    if (cards_) {
        tell_cards(*cards_, lang);
        cards_.reset();
    }
    if (money_) {
        tell_money(*money_, lang);
        money_.reset();
    }
}

void TableAnnouncements::match_taken_up(const TGameState& state) {
    const int lang = lang_();
    // A first card of 0 means that no hand is dealt, and then only the money is told.
    if (state.cards_my[0] != 0) {
        tell_cards(state.cards_my, lang);
    }
    tell_money(Money{state.money_my, state.money_ai}, lang);
}

void TableAnnouncements::tell_cards(const Hand& cards, int lang) {
    // hand_name() is given plain ints, so the hand is copied out card by card.
    int codes[5];
    for (std::size_t k = 0; k < 5; ++k) {
        codes[k] = cards[k];
    }
    announcer_.tell(context_, Announcer::Part::Cards, qs(hand_name(codes, lang)));
}

void TableAnnouncements::tell_money(const Money& money, int lang) {
    // With 790 and 810 the text is the first title, "790. ", the second title and "810".
    announcer_.tell(context_, Announcer::Part::Money,
                    tx(text_id::kYourMoney, lang) + QLatin1Char(' ') + QString::number(money.mine) +
                        QStringLiteral(". ") + tx(text_id::kMyMoney, lang) + QLatin1Char(' ') +
                        QString::number(money.hers));
}

}  // namespace tessaro
