// Random bytes as a kept match: the reader takes the text or refuses it with
// a KeptMatchError, nothing else; what it takes in the current version is the
// one spelling of that match (a file of an older version is written anew in
// the current one), and writing it back gives text that reads as the same
// match and writes the same text again.

#include "engine/kept_match.h"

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

bool same(const tessaro::TGameState& a, const tessaro::TGameState& b) {
    return a.cards_my == b.cards_my && a.cards_ai == b.cards_ai && a.marks_my == b.marks_my &&
           a.keep_ai == b.keep_ai && a.bank == b.bank && a.bet_my == b.bet_my &&
           a.bet_ai == b.bet_ai && a.money_my == b.money_my && a.money_ai == b.money_ai &&
           a.hod_count == b.hod_count && a.change_open == b.change_open && a.girl == b.girl &&
           a.money_ai_saved == b.money_ai_saved && a.money_my_saved == b.money_my_saved &&
           a.backshirt == b.backshirt && a.view_step == b.view_step && a.lang == b.lang;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tessaro::KeptMatch match;
    try {
        match = tessaro::load_match(text);
    } catch (const tessaro::KeptMatchError& error) {
        require(error.what()[0] != '\0');
        return 0;
    }
    const std::string saved = tessaro::save_match(match);
    require(saved == text || text.rfind("tessaro-match 1\n", 0) == 0 ||
            text.rfind("tessaro-match 2\n", 0) == 0);
    require(saved.rfind("tessaro-match 3\n", 0) == 0);
    const tessaro::KeptMatch again = tessaro::load_match(saved);
    require(same(again.state, match.state));
    require(again.discard == match.discard);
    require(again.table == match.table);
    require(again.history == match.history);
    require(again.id == match.id && again.settled_number == match.settled_number);
    require(tessaro::save_match(again) == saved);
    return 0;
}
