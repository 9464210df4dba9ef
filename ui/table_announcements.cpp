/*
 * Collects what game events say about the hand, the money and the match, and passes it to the
 * Announcer later in one go. happened() fills the optional members while an operation runs;
 * hand_over() tells those that are set and empties them. A match that is continued has no such
 * events, so match_taken_up() tells its state directly.
 */
#include "ui/table_announcements.h"

#include "engine/game_state.h"
#include "engine/hand_history_text.h"
#include "resources/card_names.h"
#include "resources/sentences.h"
#include "resources/text_ids.h"
#include "ui/announcer.h"
#include "ui/text.h"

#include <type_traits>
#include <utility>

namespace tessaro {

TableAnnouncements::TableAnnouncements(Announcer& announcer, QWidget* context,
                                       std::function<int()> lang)
    : announcer_(announcer), context_(context), lang_(std::move(lang)) {}

// A later event of the same kind overwrites what is kept, so an exchange replaces the dealt cards
// and just the final hand is told.
void TableAnnouncements::happened(const GameEvent& event) {
    std::visit(
        [this](const auto& happened) {
            using Event = std::decay_t<decltype(happened)>;
            // Both events clear everything kept; a deal then stores its own cards.
            if constexpr (std::is_same_v<Event, event::MatchStart> ||
                          std::is_same_v<Event, event::Deal>) {
                cards_.reset();
                money_.reset();
                ended_.reset();
                match_won_.reset();
                if constexpr (std::is_same_v<Event, event::Deal>) {
                    cards_ = happened.mine;
                }
            } else if constexpr (std::is_same_v<Event, event::PlayerExchange>) {
                cards_ = happened.after;
            } else if constexpr (std::is_same_v<Event, event::Showdown> ||
                                 std::is_same_v<Event, event::Fold>) {
                money_ = Money{happened.money_my, happened.money_ai};
                ended_ = happened;
            } else if constexpr (std::is_same_v<Event, event::MatchEnd>) {
                match_won_ = happened.won;
            }
        },
        event);
}

// Each part is emptied once told, so a second call without new events says nothing.
void TableAnnouncements::hand_over() {
    const int lang = lang_();
    if (cards_) {
        tell_cards(*cards_, lang);
        cards_.reset();
    }
    tell_result(lang);
    if (money_) {
        tell_money(*money_, lang);
        money_.reset();
    }
    if (match_won_) {
        announcer_.tell(context_, Announcer::Part::MatchEnd,
                        tx(*match_won_ ? text_id::kMatchWon : text_id::kMatchLost, lang).trimmed());
        match_won_.reset();
    }
}

void TableAnnouncements::tell_result(int lang) {
    if (!ended_) {
        return;
    }
    // The visit picks the result_line overload for a showdown or a fold.
    const std::string line =
        std::visit([lang](const auto& ended) { return result_line(ended, lang); }, *ended_);
    announcer_.tell(context_, Announcer::Part::Result, qs(line));
    ended_.reset();
}

void TableAnnouncements::match_taken_up(const TGameState& state) {
    const int lang = lang_();
    // A first card of 0 means no hand is on the table, and the money alone is told.
    if (state.cards_my[0] != 0) {
        tell_cards(state.cards_my, lang);
    }
    tell_money(Money{state.money_my, state.money_ai}, lang);
}

void TableAnnouncements::tell_cards(const Hand& cards, int lang) {
    // hand_name takes a plain int array, so the cards are copied over.
    int codes[5];
    for (std::size_t k = 0; k < 5; ++k) {
        codes[k] = cards[k];
    }
    announcer_.tell(context_, Announcer::Part::Cards, qs(hand_name(codes, lang)));
}

void TableAnnouncements::tell_money(const Money& money, int lang) {
    announcer_.tell(context_, Announcer::Part::Money, qs(money_line(money.mine, money.hers, lang)));
}

}  // namespace tessaro
