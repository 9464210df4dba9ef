/*
 * Keeps running totals of finished hands and matches per partner, and turns them into text and
 * back. Adding a hand updates one partner's totals so that the four outcomes still sum to the
 * hands played. Loading checks that same sum and the limits on the runs, so a change to the
 * counting must be matched in the loading checks. Saving checks nothing itself, and loading either
 * returns a whole record or throws.
 */
#include "engine/player_record.h"

#include <algorithm>
#include <limits>

#include "engine/kept_text.h"

namespace tessaro {

namespace {

constexpr std::string_view kKind = "tessaro-record";
// Version 2 added the match counted.
constexpr int kOldestVersion = 1;
constexpr int kVersion = 2;
// Twelve digits is also the longest number KeptTextReader parses, so a larger id could be written
// but not read back.
constexpr std::int64_t kLargestId = 999'999'999'999;
constexpr std::int64_t kCountLimit = std::numeric_limits<std::int32_t>::max();
// The highest hand score: four aces (602 to 614) beside a straight flush's 600.
constexpr std::int64_t kScoreLimit = 1000;
// Five aces' worth, a ceiling just above the 69 of four aces and a king.
constexpr std::int64_t kSumLimit = 5 * 14;

std::string partner_line(int girl) {
    return "partner-" + std::to_string(girl);
}

}  // namespace

void PlayerRecord::bump(std::int32_t& count) {
    if (count < std::numeric_limits<std::int32_t>::max()) {
        ++count;
    }
}

// A girl outside 1..12 makes of() throw before anything is counted. The match end is counted
// first, so it still registers when the hand count is full. The counted field is left untouched
// here.
void PlayerRecord::add(const HandResult& hand) {
    PartnerRecord& r = of(hand.girl);
    if (hand.match_won) {
        bump(r.matches_won);
    }
    if (hand.match_lost) {
        bump(r.matches_lost);
    }
    // A full count of hands takes no more, so that the counts still add up.
    if (r.hands_played == std::numeric_limits<std::int32_t>::max()) {
        return;
    }
    // Every other hand count is at most hands_played, which is below the limit here, so the plain
    // increments below cannot overflow.
    ++r.hands_played;
    switch (hand.outcome) {
        case HandResult::Outcome::won:
            ++r.hands_won;
            ++r.current_run;
            r.longest_run = std::max(r.longest_run, r.current_run);
            r.biggest_pot = std::max(r.biggest_pot, hand.pot);
            break;
        case HandResult::Outcome::lost:
            ++r.hands_lost;
            r.current_run = 0;
            break;
        case HandResult::Outcome::folded:
            ++r.hands_folded;
            r.current_run = 0;
            break;
        case HandResult::Outcome::tied:
            ++r.hands_tied;
            r.current_run = 0;
            break;
    }
    // Lost and tied hands compete too. With a pair of aces (score 34), king, queen and jack beside
    // it sum to 64 and beat ten, nine and eight with 55; a full draw keeps the earlier hand.
    if (hand.outcome != HandResult::Outcome::folded &&
        (hand.score > r.best_score || (hand.score == r.best_score && hand.sum > r.best_sum))) {
        r.best_score = hand.score;
        r.best_sum = hand.sum;
        r.best_cards = hand.cards;
    }
}

std::string save_record(const PlayerRecord& record) {
    KeptTextWriter out(kKind, kVersion);
    for (int girl = 1; girl <= 12; ++girl) {
        const PartnerRecord& r = record.of(girl);
        // load_record picks these eighteen numbers by position, so their order is part of the
        // format.
        out.line(partner_line(girl), r.matches_won, r.matches_lost, r.matches_unfinished,
                 r.hands_played, r.hands_won, r.hands_lost, r.hands_folded, r.hands_tied,
                 r.best_score, r.best_sum, r.best_cards[0], r.best_cards[1], r.best_cards[2],
                 r.best_cards[3], r.best_cards[4], r.biggest_pot, r.longest_run, r.current_run);
    }
    const CountedMatch& c = record.counted;
    out.line("counted-match", c.id, c.hands, c.ended ? 1 : 0, c.previous);
    return out.finish();
}

PlayerRecord load_record(std::string_view text) {
    KeptTextReader<PlayerRecordError> in(text, kKind, kOldestVersion, kVersion);
    PlayerRecord record;
    for (int girl = 1; girl <= 12; ++girl) {
        const std::string name = partner_line(girl);
        // The low bound is -1 only for best_score; a negative count passes here and is refused
        // below.
        const auto v = in.numbers<18>(name, -1, kCountLimit);
        PartnerRecord& r = record.of(girl);
        std::array<std::int32_t, 18> n{};
        std::transform(v.begin(), v.end(), n.begin(),
                       [](std::int64_t x) { return static_cast<std::int32_t>(x); });
        r = {n[0],
             n[1],
             n[2],
             n[3],
             n[4],
             n[5],
             n[6],
             n[7],
             n[8],
             n[9],
             {n[10], n[11], n[12], n[13], n[14]},
             n[15],
             n[16],
             n[17]};
        // The sum is taken in 64 bits, since four counts near the 32-bit limit would overflow.
        const bool counts_sound =
            std::all_of(n.begin(), n.begin() + 8, [](std::int32_t c) { return c >= 0; }) &&
            n[15] >= 0 && n[16] >= 0 && n[17] >= 0 &&
            static_cast<std::int64_t>(r.hands_won) + r.hands_lost + r.hands_folded + r.hands_tied ==
                r.hands_played &&
            r.current_run <= r.hands_won && r.longest_run <= r.hands_won &&
            r.current_run <= r.longest_run;
        if (!counts_sound) {
            throw PlayerRecordError(KeptFileProblem::impossible,
                                    "the counts of " + name + " do not add up");
        }
        const bool no_best = r.best_score == -1;
        bool best_sound =
            no_best ? r.best_sum == 0 && r.best_cards == Hand{}
                    : r.best_score <= kScoreLimit && r.best_sum >= 0 && r.best_sum <= kSumLimit;
        for (std::size_t k = 0; k < 5 && best_sound && !no_best; ++k) {
            best_sound = is_card(r.best_cards[k]) &&
                         std::count(r.best_cards.begin(), r.best_cards.end(), r.best_cards[k]) == 1;
        }
        if (!best_sound) {
            throw PlayerRecordError(KeptFileProblem::impossible,
                                    "the best hand of " + name + " is no hand");
        }
    }
    // A version 1 file has "end" here, so asking for this line would throw.
    if (in.version() >= 2) {
        // One range serves all four numbers, so it is the widest, that of the ids; the narrower
        // two are checked next.
        const auto c = in.numbers<4>("counted-match", 0, kLargestId);
        if (c[1] > kCountLimit || c[2] > 1) {
            throw PlayerRecordError(KeptFileProblem::impossible,
                                    "the match counted last is no match");
        }
        record.counted = {c[0], static_cast<std::int32_t>(c[1]), c[2] != 0, c[3]};
    }
    in.finish();
    return record;
}

}  // namespace tessaro
