/*
 * Reads a line of card codes in a single pass, checking each code as it is read; hand is filled
 * along the way, so a refused line may leave it partly overwritten.
 */
#include "hand_line.h"

namespace tessaro::sim {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

bool parse_hand(std::string_view line, Hand& hand) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && is_blank(line[i]))
            ++i;
        if (i == line.size())
            break;
        // Only reached when something follows the fifth code, so trailing blanks do no harm.
        if (count == 5)
            return false;
        int value = 0;
        std::size_t digits = 0;
        while (i < line.size() && !is_blank(line[i])) {
            const char c = line[i++];
            // Three digits at most keep value below 1000, so it cannot overflow; 007 still reads
            // as 7.
            if (c < '0' || c > '9' || ++digits > 3)
                return false;
            value = value * 10 + (c - '0');
        }
        if (!is_card(value))
            return false;
        for (std::size_t j = 0; j < count; ++j) {
            if (hand[j] == value)
                return false;
        }
        hand[count++] = value;
    }
    return count == 5;
}

}  // namespace tessaro::sim
