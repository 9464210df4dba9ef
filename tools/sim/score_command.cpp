#include <array>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "commands.h"
#include "engine/scoring.h"
#include "output.h"

namespace tessaro::sim {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Five different card codes 1..52 separated by blanks, and nothing else.
bool parse_hand(std::string_view line, Hand& hand) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && is_blank(line[i]))
            ++i;
        if (i == line.size())
            break;
        if (count == 5)
            return false;
        int value = 0;
        std::size_t digits = 0;
        while (i < line.size() && !is_blank(line[i])) {
            const char c = line[i++];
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

}  // namespace

int score_command() {
    std::ios::sync_with_stdio(false);
    Output out(stdout);
    std::string line;
    long number = 0;
    Hand hand{};
    while (std::getline(std::cin, line)) {
        ++number;
        if (!parse_hand(line, hand)) {
            out.flush();
            std::fprintf(stderr,
                         "tessaro-sim score: line %ld: expected five different card codes from 1 "
                         "to 52\n",
                         number);
            return 2;
        }
        const int p = pars(hand), s = street(hand), f = flash(hand);
        out.number(p).field(s).field(f).field(p + s + f).field(dostoinstvo(hand));
        out.field(combination_name(p + s + f)).end_line();
    }
    out.flush();
    return out.failed() ? 1 : 0;
}

}  // namespace tessaro::sim
