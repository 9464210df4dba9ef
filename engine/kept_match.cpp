/*
 * Turns a match in progress into text and back, so that it can be taken up again later. save_match
 * writes named lines in a fixed order, and load_match asks for the same names in the same order,
 * so the two must change together. Loading goes from narrow to wide: each number against its
 * range, then values against each other, and last the whole table through why_unplayable. Anything
 * that fails throws KeptMatchError, so a caller gets either a complete match or none.
 */
#include "engine/kept_match.h"

#include <algorithm>

#include "engine/cards.h"
#include "engine/kept_text.h"
#include "engine/playable_table.h"
#include "resources/text_ids.h"

namespace tessaro {

namespace {

// Given to both the writer and the reader; with another word here the reader would no longer ask
// for the kind that earlier files were written with.
constexpr std::string_view kKind = "tessaro-match";
// Version 2 added the hands played, version 3 the match's id and its last
// settled hand; an older file is read without them.
constexpr int kOldestVersion = 1;
// The writer puts down this version, while the reader takes any from kOldestVersion up to it. A
// new line needs a higher number here and a version test in load_match, as "match-id" has.
constexpr int kVersion = 3;
// 13 single numbers, four groups of 5 (dealt, exchanged, got, hers) and 8 bets: 13 + 20 + 8 = 41.
// A field added to hand_numbers changes this count and the length of every "hand" line.
constexpr std::size_t kHandNumbers = 41;
// Money moves by at most a few hundred a hand, and the console by 200 a
// press: a million either way is no match anybody played.
constexpr std::int64_t kMoneyLimit = 1'000'000;
// A match's id has at most twelve digits, as every number of the file.
constexpr std::int64_t kLargestId = 999'999'999'999;

// The sizes a bet can have. Zero counts only where the caller allows it: as his call, or as a
// current bet not yet made.
bool is_step(std::int64_t step, bool zero_allowed) {
    return (zero_allowed && step == 0) || step == 1 || step == 5 || step == 10 || step == 15;
}

// The cast doesn't check for overflow; it relies on the range passed to in.numbers, which must fit
// in 32 bits.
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

// The reverse of flags: true is written as 1 and read back as true.
template <std::size_t N>
std::array<int, N> bits(const std::array<bool, N>& on) {
    std::array<int, N> out{};
    std::transform(on.begin(), on.end(), out.begin(), [](bool v) { return v ? 1 : 0; });
    return out;
}

// One hand played as the numbers of its line: number, end, outcome, decided
// by sums, pot, both moneys, both names, both sums, her draw, his draw; his
// dealt cards, the slots he exchanged, what he got, her cards; the raises.
std::array<std::int64_t, kHandNumbers> hand_numbers(const PlayedHand& h) {
    // The order is the file format, and played_hand reads by the same positions: single numbers at
    // 0 to 12, dealt at 13 to 17, exchanged slots at 18 to 22, got at 23 to 27, hers at 28 to 32,
    // bets at 33 to 40.
    std::array<std::int64_t, kHandNumbers> n{};
    std::size_t i = 0;
    for (const std::int64_t v :
         {std::int64_t{h.number}, std::int64_t{static_cast<int>(h.end)},
          std::int64_t{static_cast<int>(h.outcome)}, std::int64_t{h.decided_by_sums},
          std::int64_t{h.pot}, std::int64_t{h.money_my}, std::int64_t{h.money_ai},
          std::int64_t{h.name_my}, std::int64_t{h.name_ai}, std::int64_t{h.sum_my},
          std::int64_t{h.sum_ai}, std::int64_t{h.partner_drew}, std::int64_t{h.drew}}) {
        n[i++] = v;
    }
    for (const Hand* hand : {&h.dealt}) {
        for (const std::int32_t c : *hand)
            n[i++] = c;
    }
    for (const bool slot : h.exchanged)
        n[i++] = slot ? 1 : 0;
    for (const Hand* hand : {&h.got, &h.hers}) {
        for (const std::int32_t c : *hand)
            n[i++] = c;
    }
    for (const std::int32_t bet : h.bets)
        n[i++] = bet;
    return n;
}

// Reads a hand's line; throws where a number is out of what the rules give.
PlayedHand played_hand(const std::array<std::int64_t, kHandNumbers>& n) {
    // Checks before it narrows, so the cast can't lose anything. The message counts places from 1:
    // a 71 at index 9 is reported as place 10.
    const auto in = [&n](std::size_t i, std::int64_t low, std::int64_t high) {
        if (n[i] < low || n[i] > high) {
            throw KeptMatchError(KeptFileProblem::impossible,
                                 "a hand played holds " + std::to_string(n[i]) + " in its place " +
                                     std::to_string(i + 1) + ", out of its range");
        }
        return static_cast<std::int32_t>(n[i]);
    };
    // Allows 0 for no combination, or an id from kPair to kFourOfAKind. The second test shuts out
    // the ids between 0 and kPair, which the range alone lets through.
    const auto name = [&in](std::size_t i) {
        const std::int32_t id = in(i, 0, text_id::kFourOfAKind);
        if (id != 0 && id < text_id::kPair) {
            throw KeptMatchError(KeptFileProblem::impossible, "a hand played has no hand's name");
        }
        return id;
    };
    PlayedHand h;
    h.number = in(0, 1, 2 * kMoneyLimit);
    // The enums are stored as their numeric values, so the range check must come before the cast,
    // and reordering End or Outcome would change what existing files mean.
    h.end = static_cast<PlayedHand::End>(in(1, 0, 2));
    h.outcome = static_cast<HandResult::Outcome>(in(2, 0, 3));
    h.decided_by_sums = in(3, 0, 1) != 0;
    h.pot = in(4, 0, 2 * kMoneyLimit);
    h.money_my = in(5, -kMoneyLimit, kMoneyLimit);
    h.money_ai = in(6, -kMoneyLimit, kMoneyLimit);
    h.name_my = name(7);
    h.name_ai = name(8);
    h.sum_my = in(9, 0, 70);
    h.sum_ai = in(10, 0, 70);
    h.partner_drew = in(11, 0, 5);
    h.drew = in(12, 0, 1) != 0;
    // From here on i moves with each read, so these loops must keep the order in which
    // hand_numbers wrote the groups.
    std::size_t i = 13;
    for (std::int32_t& c : h.dealt)
        c = in(i++, 1, kCardCount);
    for (std::size_t k = 0; k < 5; ++k)
        h.exchanged[k] = in(i++, 0, 1) != 0;
    for (std::int32_t& c : h.got)
        c = in(i++, 1, kCardCount);
    // Her cards may be 0, since they are known only after a showdown; his must be real cards, from
    // 1 up.
    for (std::int32_t& c : h.hers)
        c = in(i++, 0, kCardCount);
    for (std::size_t k = 0; k < PlayedHand::kBets; ++k) {
        // The range lets through values such as 7, so is_step narrows it further. A 0 passes only
        // at his odd places: bets[1] = 0 is a call, bets[0] = 0 is refused.
        const std::int32_t bet = in(i++, PlayedHand::kNoBet, 15);
        if (bet != PlayedHand::kNoBet && !is_step(bet, PlayedHand::mine(k))) {
            throw KeptMatchError(KeptFileProblem::impossible,
                                 "a hand played holds a bet that is not a step of the game");
        }
        h.bets[k] = bet;
    }
    if (h.end == PlayedHand::End::showdown &&
        std::any_of(h.hers.begin(), h.hers.end(), [](std::int32_t c) { return c == 0; })) {
        throw KeptMatchError(KeptFileProblem::impossible,
                             "a hand shown down does not hold her five cards");
    }
    return h;
}

// The last settled hand's line: its number (0: none), then how it ended for
// the record. Returns the number; the result goes to `result`.
std::int32_t settled_hand(const std::array<std::int64_t, 12>& n, const TGameState& s,
                          HandResult& result) {
    // The partner isn't in this line but is taken from s, and the end-of-match flags are checked
    // against the money in s, so load_match must have read both before it calls this.
    const auto impossible = [] {
        throw KeptMatchError(KeptFileProblem::impossible, "the hand settled last is no hand");
    };
    // Number 0 means no hand settled yet, and then every other place must be 0 too; save_match
    // writes it that way.
    if (n[0] == 0) {
        if (std::any_of(n.begin(), n.end(), [](std::int64_t v) { return v != 0; })) {
            impossible();
        }
        return 0;
    }
    // Unlike the helper in played_hand, this one only answers yes or no. Places 2 to 6, the cards,
    // are left to the loop below.
    const auto in = [&n](std::size_t i, std::int64_t low, std::int64_t high) {
        return n[i] >= low && n[i] <= high;
    };
    // number, outcome, his five cards, score, card-value sum, pot, match won, match lost
    if (!in(0, 1, 2 * kMoneyLimit) || !in(1, 0, 3) || !in(7, 0, 1000) || !in(8, 0, 70) ||
        !in(9, 0, 2 * kMoneyLimit) || !in(10, 0, 1) || !in(11, 0, 1)) {
        impossible();
    }
    result.outcome = static_cast<HandResult::Outcome>(n[1]);
    result.girl = s.girl;
    for (std::size_t k = 0; k < 5; ++k) {
        const std::int64_t card = n[2 + k];
        // The count covers the five card places, the card itself included, so 1 means no
        // duplicate; a card that stands twice counts 2 and is refused.
        if (!is_card(static_cast<std::int32_t>(card)) ||
            std::count(n.begin() + 2, n.begin() + 7, card) != 1) {
            impossible();
        }
        result.cards[k] = static_cast<std::int32_t>(card);
    }
    result.score = static_cast<std::int32_t>(n[7]);
    result.sum = static_cast<std::int32_t>(n[8]);
    result.pot = static_cast<std::int32_t>(n[9]);
    result.match_won = n[10] != 0;
    result.match_lost = n[11] != 0;
    // A match ends when a side's money is below zero after the hand.
    if ((result.match_won && s.money_ai >= 0) || (result.match_lost && s.money_my >= 0)) {
        impossible();
    }
    return static_cast<std::int32_t>(n[0]);
}

}  // namespace

// The order of these calls is the order load_match reads in. The text depends on the match alone,
// which lets MatchKeeping compare it with the last one written and skip an unchanged match.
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
        .line("hand-cursor", t.hand_cursor ? 1 : 0)
        .line("match-id", match.id);
    // No hand settled yet: all zeros.
    const HandResult r =
        match.settled_number > 0 ? match.settled : HandResult{HandResult::Outcome{}, 0};
    // With no hand settled, r is built with Outcome{}, whose value is 0. A default HandResult
    // would hold Outcome::lost, which is 1, and settled_hand would refuse the line on loading.
    out.line("settled", match.settled_number, static_cast<int>(r.outcome), r.cards[0], r.cards[1],
             r.cards[2], r.cards[3], r.cards[4], r.score, r.sum, r.pot, r.match_won ? 1 : 0,
             r.match_lost ? 1 : 0);
    // The count goes first because the reader needs to know how many "hand" lines to ask for.
    out.line("hands", match.history.size());
    for (const PlayedHand& hand : match.history) {
        out.line("hand", hand_numbers(hand));
    }
    return out.finish();
}

// Fills a local match and returns it only once every check has passed; a throw at any point drops
// what was read so far.
KeptMatch load_match(std::string_view text) {
    KeptTextReader<KeptMatchError> in(text, kKind, kOldestVersion, kVersion);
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
    // A 0 is an empty place, as before a deal; the checks further down take a first card of 0 to
    // mean that nothing was dealt.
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
    // Card views may go beyond kCardCount, up to kLastBack, because the backs share the numbering.
    // The one number in between without a picture is refused below.
    t.cards = narrow(in.numbers<kCardViews>("shown-cards", 0, kLastBack));
    t.partner_stage = static_cast<std::int32_t>(in.number("shown-picture", 1, 5));
    // One range serves all six numbers, so the leading flag needs its own test for 0 or 1. The
    // five numbers shown follow it, hence the k + 1 below.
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
    // The newer version's lines stand ahead of the "hands" block, just as save_match writes them.
    // An older file leaves the id and the settled hand at their defaults; MatchKeeping::take gives
    // an id to a match whose id is 0.
    if (in.version() >= 3) {
        match.id = in.number("match-id", 0, kLargestId);
        match.settled_number =
            settled_hand(in.numbers<12>("settled", -1, 2 * kMoneyLimit), s, match.settled);
    }
    if (in.version() >= 2) {
        // The limit is the history's own cap, so a full history still loads. Lowering kMostHands
        // would make files with more hands than the new cap unreadable.
        const auto count = static_cast<std::size_t>(in.number("hands", 0, HandHistory::kMostHands));
        for (std::size_t k = 0; k < count; ++k) {
            match.history.push_back(
                played_hand(in.numbers<kHandNumbers>("hand", -kMoneyLimit * 2, kMoneyLimit * 2)));
        }
    }
    in.finish();
    // The last hand in the history may still be in progress, so the settled number may lag behind
    // it but never lead: settled 3 with a last hand 4 is fine, settled 4 with a last hand 3 is
    // not. Without a history there is nothing to compare.
    if (match.settled_number > 0 && !match.history.empty() &&
        match.settled_number > match.history.back().number) {
        throw KeptMatchError(KeptFileProblem::impossible, "the hand settled last was never played");
    }

    // What the rules can never leave behind.
    for (std::size_t k = 0; k < 5; ++k) {
        // A keep mark is either 0 or its own place counted from 1: the third mark can be 0 or 3,
        // nothing else.
        if (s.keep_ai[k] != 0 && s.keep_ai[k] != static_cast<std::int32_t>(k + 1)) {
            throw KeptMatchError(KeptFileProblem::impossible,
                                 "her keep mark " + std::to_string(k + 1) + " is not her card");
        }
    }
    // The reader's range of 0 to 15 admits sizes between the steps. Zero is allowed for both sides
    // here, unlike her raises in the history.
    if (!is_step(s.bet_my, true) || !is_step(s.bet_ai, true)) {
        throw KeptMatchError(KeptFileProblem::impossible, "a bet is not 0, 1, 5, 10 or 15");
    }
    // Goes one way only: an open draw needs a move count of exactly 2, but a count of 2 doesn't
    // need an open draw.
    if (s.change_open && s.hod_count != 2) {
        throw KeptMatchError(KeptFileProblem::impossible,
                             "the draw is open outside the second move");
    }
    if (s.hod_count > 0 && s.cards_my[0] == 0) {
        throw KeptMatchError(KeptFileProblem::impossible, "moves were made without a deal");
    }
    // The flags are stored by position and looked up by the value of Control, so reordering that
    // enum would give saved flags to other buttons.
    const auto on = [&t](Control control) { return t.enabled[static_cast<std::size_t>(control)]; };
    const bool betting = on(Control::ToolButton5) || on(Control::ToolButton6) ||
                         on(Control::ToolButton7) || on(Control::ToolButton8) ||
                         on(Control::ToolButton9) || on(Control::ToolButton10);
    // Betting needs a deal, a closed draw and a move count of 0 to 3; at 4, the highest count the
    // reader takes, all six buttons must be off. One enabled button is enough to fail.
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
    // Comes last, when the whole match has been read and its single values hold. The answer is
    // empty for a table that can be played on; otherwise its text becomes the message of the
    // error.
    if (std::optional<std::string> why = why_unplayable(match, match.over())) {
        throw KeptMatchError(KeptFileProblem::impossible, *why);
    }
    return match;
}

}  // namespace tessaro
