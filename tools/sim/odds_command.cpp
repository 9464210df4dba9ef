/*
 * Answers each line of standard input with the coach's chances for that hand and exchange.
 * parse_odds_line checks a line and fills the hand and the slot mask, which then go to the coach
 * together. A bad line is reported and skipped, but it is remembered for the exit status.
 */
#include <array>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "commands.h"
#include "engine/coach.h"

namespace tessaro::sim {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// One line of `tessaro-sim odds` input: five different card codes 1..52 and
// the slots to exchange, as digits 1..5 each at most once or 0 for none,
// separated by blanks. Fills hand and marking, or says what is wrong.
const char* parse_odds_line(std::string_view line, Hand& hand, unsigned& marking) {
    // The words are views into line, so they hold only while the caller's string is unchanged.
    std::array<std::string_view, 6> words{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < line.size();) {
        if (is_blank(line[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i]))
            ++i;
        if (count == words.size())
            return "expected five card codes and the slots to exchange, found more";
        words[count++] = line.substr(start, i - start);
    }
    // An empty or blank line has no words and is reported here like any other short line.
    if (count != words.size())
        return "expected five card codes and the slots to exchange";
    for (std::size_t k = 0; k < 5; ++k) {
        const std::string_view word = words[k];
        int value = 0;
        for (const char c : word) {
            // The limit of three characters keeps value at 999 or less, so the sum cannot
            // overflow. Leading zeros within it pass: "007" is 7.
            if (c < '0' || c > '9' || word.size() > 3)
                return "a card code is a number from 1 to 52";
            value = value * 10 + (c - '0');
        }
        if (!is_card(value))
            return "a card code is a number from 1 to 52";
        // Only slots already filled from this line are compared; later ones may still hold cards
        // of the line before.
        for (std::size_t j = 0; j < k; ++j) {
            if (hand[j] == value)
                return "the same card is given twice";
        }
        hand[k] = value;
    }
    marking = 0;
    if (words[5] == "0")
        return nullptr;
    for (const char c : words[5]) {
        if (c < '1' || c > '5')
            return "the slots to exchange are digits 1 to 5, or 0 for none";
        // Slot 1 is the lowest bit, so "25" gives 2 + 16 = 18. A 0 counts only as the whole word;
        // "05" is refused above.
        const unsigned slot = 1u << (c - '1');
        if ((marking & slot) != 0)
            return "a slot to exchange is given twice";
        marking |= slot;
    }
    return nullptr;
}

}  // namespace

int odds_command(bool with_win) {
    std::ios::sync_with_stdio(false);
    std::string line;
    long number = 0;
    bool bad = false;
    Hand hand{};
    unsigned marking = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        if (const char* problem = parse_odds_line(line, hand, marking)) {
            // Sends out the answers so far first, so the message falls in its place when both
            // streams go to one terminal or file.
            std::fflush(stdout);
            std::fprintf(stderr, "tessaro-sim odds: line %ld: %s\n", number, problem);
            bad = true;
            continue;
        }
        const coach::Chances chances = coach::exchange_chances(hand, marking);
        for (std::size_t i = 0; i < chances.size(); ++i) {
            std::printf(i == 0 ? "%.6f" : " %.6f", chances[i]);
        }
        if (with_win) {
            std::printf(" %.6f", coach::win_chance(hand, marking));
        }
        std::putchar('\n');
    }
    std::fflush(stdout);
    // Checked after the flush, so a failure in writing the last buffered answers also gives status
    // 1.
    return bad || std::ferror(stdout) != 0 ? 1 : 0;
}

}  // namespace tessaro::sim
