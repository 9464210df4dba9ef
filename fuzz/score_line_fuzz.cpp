// Random bytes as a line of `tessaro-sim score` input: a line is taken only
// when it names five different cards, and the hand written back as a line
// reads as the same hand.

#include "tools/sim/hand_line.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    tessaro::Hand hand{};
    if (!tessaro::sim::parse_hand(line, hand)) {
        return 0;
    }
    std::string again;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (!tessaro::is_card(hand[i])) {
            std::abort();
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (hand[j] == hand[i]) {
                std::abort();
            }
        }
        again += std::to_string(hand[i]) + ' ';
    }
    tessaro::Hand reread{};
    if (!tessaro::sim::parse_hand(again, reread) || reread != hand) {
        std::abort();
    }
    return 0;
}
