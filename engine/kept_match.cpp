#include "engine/kept_match.h"

#include <algorithm>

#include "engine/cards.h"
#include "engine/kept_text.h"

namespace tessaro {

namespace {

constexpr std::string_view kKind = "tessaro-match";
constexpr int kVersion = 1;
// Money moves by at most a few hundred a hand, and the console by 200 a
// press: a million either way is no match anybody played.
constexpr std::int64_t kMoneyLimit = 1'000'000;

bool is_step(std::int64_t step, bool zero_allowed) {
    return (zero_allowed && step == 0) || step == 1 || step == 5 || step == 10 || step == 15;
}

template <std::size_t N>
std::array<std::int32_t, N> narrow(const std::array<std::int64_t, N>& wide) {
    std::array<std::int32_t, N> out{};
    std::transform(wide.begin(), wide.end(), out.begin(),
                   [](std::int64_t v) { return static_cast<std::int32_t>(v); });
    return out;
}

template <std::size_t N>
std::array<bool, N> flags(const std::array<std::int64_t, N>& wide) {
    std::array<bool, N> out{};
    std::transform(wide.begin(), wide.end(), out.begin(), [](std::int64_t v) { return v != 0; });
    return out;
}

template <std::size_t N>
std::array<int, N> bits(const std::array<bool, N>& on) {
    std::array<int, N> out{};
    std::transform(on.begin(), on.end(), out.begin(), [](bool v) { return v ? 1 : 0; });
    return out;
}

// Both hands are empty (no deal yet in this run of the table) or hold ten
// different cards.
void check_hands(const TGameState& s) {
    const bool none_dealt =
        std::all_of(s.cards_my.begin(), s.cards_my.end(), [](std::int32_t c) { return c == 0; }) &&
        std::all_of(s.cards_ai.begin(), s.cards_ai.end(), [](std::int32_t c) { return c == 0; });
    if (none_dealt) {
        return;
    }
    std::array<bool, 53> seen{};
    for (const Hand* hand : {&s.cards_my, &s.cards_ai}) {
        for (const std::int32_t card : *hand) {
            if (!is_card(card)) {
                throw KeptMatchError(KeptFileProblem::impossible,
                                     "a hand holds no card in one of its places");
            }
            if (seen[static_cast<std::size_t>(card)]) {
                throw KeptMatchError(KeptFileProblem::impossible,
                                     "the card " + std::to_string(card) + " is dealt twice");
            }
            seen[static_cast<std::size_t>(card)] = true;
        }
    }
}

}  // namespace

std::string save_match(const KeptMatch& match) {
    const TGameState& s = match.state;
    const TableShown& t = match.table;
    KeptTextWriter out(kKind, kVersion);
    out.line("partner", s.girl)
        .line("money", s.money_my, s.money_ai)
        .line("snapshot", s.money_my_saved, s.money_ai_saved)
        .line("picture-step", s.view_step)
        .line("my-cards", s.cards_my)
        .line("my-marks", bits(s.marks_my))
        .line("her-cards", s.cards_ai)
        .line("her-keeps", s.keep_ai)
        .line("pot", s.bank)
        .line("bets", s.bet_my, s.bet_ai)
        .line("moves", s.hod_count)
        .line("draw-open", s.change_open ? 1 : 0)
        .line("discard", match.discard.interrupted ? 1 : 0, match.discard.mine_pending ? 1 : 0,
              match.discard.hers_pending ? 1 : 0)
        .line("shown-cards", t.cards)
        .line("shown-picture", t.partner_stage)
        .line("shown-numbers", t.numbers_shown ? 1 : 0, t.numbers[0], t.numbers[1], t.numbers[2],
              t.numbers[3], t.numbers[4])
        .line("shown-combinations", t.combinations_shown ? 1 : 0)
        .line("enabled", bits(t.enabled))
        .line("next-picture", t.next_picture_shown ? 1 : 0)
        .line("hint", t.hint_shown ? 1 : 0)
        .line("hand-cursor", t.hand_cursor ? 1 : 0);
    return out.finish();
}

KeptMatch load_match(std::string_view text) {
    KeptTextReader<KeptMatchError> in(text, kKind, kVersion);
    KeptMatch match;
    TGameState& s = match.state;
    TableShown& t = match.table;
    s.girl = static_cast<std::int32_t>(in.number("partner", 1, 12));
    const auto money = in.numbers<2>("money", -kMoneyLimit, kMoneyLimit);
    s.money_my = static_cast<std::int32_t>(money[0]);
    s.money_ai = static_cast<std::int32_t>(money[1]);
    const auto snapshot = in.numbers<2>("snapshot", -kMoneyLimit, kMoneyLimit);
    s.money_my_saved = static_cast<std::int32_t>(snapshot[0]);
    s.money_ai_saved = static_cast<std::int32_t>(snapshot[1]);
    s.view_step = static_cast<std::int32_t>(in.number("picture-step", 0, 5));
    s.cards_my = narrow(in.numbers<5>("my-cards", 0, kCardCount));
    s.marks_my = flags(in.numbers<5>("my-marks", 0, 1));
    s.cards_ai = narrow(in.numbers<5>("her-cards", 0, kCardCount));
    s.keep_ai = narrow(in.numbers<5>("her-keeps", 0, 5));
    s.bank = static_cast<std::int32_t>(in.number("pot", 0, 2 * kMoneyLimit));
    const auto bets = in.numbers<2>("bets", 0, 15);
    s.bet_my = static_cast<std::int32_t>(bets[0]);
    s.bet_ai = static_cast<std::int32_t>(bets[1]);
    s.hod_count = static_cast<std::int32_t>(in.number("moves", 0, 4));
    s.change_open = in.flag("draw-open");
    const auto discard = flags(in.numbers<3>("discard", 0, 1));
    match.discard = {discard[0], discard[1], discard[2]};
    t.cards = narrow(in.numbers<kCardViews>("shown-cards", 0, kLastBack));
    t.partner_stage = static_cast<std::int32_t>(in.number("shown-picture", 1, 5));
    const auto numbers = in.numbers<6>("shown-numbers", -2 * kMoneyLimit, 2 * kMoneyLimit);
    t.numbers_shown = numbers[0] != 0;
    if (numbers[0] != 0 && numbers[0] != 1) {
        throw KeptMatchError(KeptFileProblem::impossible,
                             "\"shown-numbers\" does not begin with 0 or 1");
    }
    for (std::size_t k = 0; k < 5; ++k) {
        t.numbers[k] = static_cast<std::int32_t>(numbers[k + 1]);
    }
    t.combinations_shown = in.flag("shown-combinations");
    t.enabled = flags(in.numbers<kControls>("enabled", 0, 1));
    t.next_picture_shown = in.flag("next-picture");
    t.hint_shown = in.flag("hint");
    t.hand_cursor = in.flag("hand-cursor");
    in.finish();

    // What the rules can never leave behind.
    check_hands(s);
    for (std::size_t k = 0; k < 5; ++k) {
        if (s.keep_ai[k] != 0 && s.keep_ai[k] != static_cast<std::int32_t>(k + 1)) {
            throw KeptMatchError(KeptFileProblem::impossible,
                                 "her keep mark " + std::to_string(k + 1) + " is not her card");
        }
    }
    if (!is_step(s.bet_my, true) || !is_step(s.bet_ai, true)) {
        throw KeptMatchError(KeptFileProblem::impossible, "a bet is not 0, 1, 5, 10 or 15");
    }
    if (s.change_open && s.hod_count != 2) {
        throw KeptMatchError(KeptFileProblem::impossible,
                             "the draw is open outside the second move");
    }
    if (s.hod_count > 0 && s.cards_my[0] == 0) {
        throw KeptMatchError(KeptFileProblem::impossible, "moves were made without a deal");
    }
    const auto on = [&t](Control control) { return t.enabled[static_cast<std::size_t>(control)]; };
    const bool betting = on(Control::ToolButton5) || on(Control::ToolButton6) ||
                         on(Control::ToolButton7) || on(Control::ToolButton8) ||
                         on(Control::ToolButton9) || on(Control::ToolButton10);
    if (betting && (s.hod_count > 3 || s.change_open || s.cards_my[0] == 0)) {
        throw KeptMatchError(KeptFileProblem::impossible,
                             "betting is open where the rules do not let the player bet");
    }
    if (on(Control::ToolButton3) && s.hod_count != 2) {
        throw KeptMatchError(KeptFileProblem::impossible, "Discard is open outside the draw");
    }
    for (const std::int32_t shown : t.cards) {
        if (shown == kCardCount + 1) {
            throw KeptMatchError(KeptFileProblem::impossible,
                                 "a card view shows picture 53, which does not exist");
        }
    }
    return match;
}

}  // namespace tessaro
