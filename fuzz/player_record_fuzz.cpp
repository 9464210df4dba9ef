// Random bytes as the player's record, and a hand counted into it. The
// reader takes the text or refuses it with a PlayerRecordError, nothing
// else; what it takes is the one spelling of that record and reads back the
// same; a hand as the game ends one, counted into a record the reader took,
// gives a record the reader takes again.

#include "engine/player_record.h"
#include "engine/scoring.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A hand as Game::end_hand reports it, from eight bytes: the partner, the
// outcome and the end of the match, the pot, and the player's five cards
// (each the next card not yet in the hand, counted from a byte).
tessaro::HandResult hand_from(const std::uint8_t* b) {
    tessaro::HandResult hand;
    hand.girl = b[0] % 12 + 1;
    hand.outcome = static_cast<tessaro::HandResult::Outcome>(b[1] % 4);
    hand.match_won = (b[1] & 0x10) != 0;
    hand.match_lost = !hand.match_won && (b[1] & 0x20) != 0;
    hand.pot = b[2] * 8;
    for (std::size_t k = 0; k < 5; ++k) {
        int card = b[3 + k] % tessaro::kCardCount + 1;
        for (bool taken = true; taken;) {
            taken = false;
            for (std::size_t j = 0; j < k; ++j) {
                taken = taken || hand.cards[j] == card;
            }
            if (taken) {
                card = card % tessaro::kCardCount + 1;
            }
        }
        hand.cards[k] = card;
    }
    if (hand.outcome != tessaro::HandResult::Outcome::folded) {
        hand.score = tessaro::hand_score(hand.cards);
        hand.sum = tessaro::dostoinstvo(hand.cards);
    }
    return hand;
}

}  // namespace

// Input: the record's text, then, when the ninth byte from the end is 0 (a
// byte no record holds), the hand to count in the last eight.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool has_hand = size >= 9 && data[size - 9] == 0;
    const std::size_t split = has_hand ? size - 9 : size;
    const std::string_view text(reinterpret_cast<const char*>(data), split);
    tessaro::PlayerRecord record;
    try {
        record = tessaro::load_record(text);
    } catch (const tessaro::PlayerRecordError& error) {
        require(error.what()[0] != '\0');
        return 0;
    }
    // Today's spelling is the one spelling; an older file is written anew in it.
    const std::string saved = tessaro::save_record(record);
    require(saved == text || text.rfind("tessaro-record 1\n", 0) == 0);
    require(saved.rfind("tessaro-record 2\n", 0) == 0);
    const tessaro::PlayerRecord again = tessaro::load_record(saved);
    require(again == record);
    require(tessaro::save_record(again) == saved);

    if (has_hand) {
        record.add(hand_from(data + split + 1));
        const std::string counted = tessaro::save_record(record);
        require(tessaro::load_record(counted) == record);
    }
    return 0;
}
