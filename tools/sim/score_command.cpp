/*
 * Reads hands from standard input, one a line, and prints for each its three partial scores, their
 * sum, the dostoinstvo() value and the number combination_name() gives for that sum, stopping at
 * the first line that does not parse.
 */
#include <array>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "commands.h"
#include "engine/scoring.h"
#include "hand_line.h"
#include "output.h"

namespace tessaro::sim {

int score_command() {
    std::ios::sync_with_stdio(false);
    Output out(stdout);
    std::string line;
    long number = 0;
    Hand hand{};
    while (std::getline(std::cin, line)) {
        ++number;
        if (!parse_hand(line, hand)) {
            // Results of the earlier lines go out ahead of the message.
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
