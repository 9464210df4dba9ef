// tessaro-sim: the game's engine without a window, for scoring hands, dealing
// and playing whole matches from the command line.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "commands.h"
#include "ini_command.h"

namespace {

using namespace tessaro::sim;

constexpr const char* kUsage =
    "usage: tessaro-sim score | odds [--win] | deal --deals N [--seed S] | "
    "play --hands N [--seed S] "
    "[--policy call|random|fold] [--history] [--save FILE] [--stop-after N] [--resume FILE] | "
    "ini get|get-int FILE SECTION KEY DEFAULT | ini set FILE SECTION KEY VALUE\n";

// Printed straight after kUsage, hence the blank line it starts with.
constexpr const char* kHelp =
    "\n"
    "  score    reads hands (five card codes 1..52 a line) from standard input and prints\n"
    "           PARS STREET FLASH SCORE SUM NAME for each (NAME: English string id or 0)\n"
    "  odds     reads lines of five card codes and the slots to exchange (digits 1 to 5,\n"
    "           as 25 for slots 2 and 5, or 0 for none) and prints the coach's chance of\n"
    "           each name after the exchange: none, Pair, Two Pair, Three-tuple,\n"
    "           Full House, Street, Flash, Poker!; --win adds the chance to win the\n"
    "           showdown. A bad line is told on standard error with its number and gets\n"
    "           no answer; the others are answered, and the status is 1\n"
    "  deal     N deals in a row: the player's five codes, then the partner's\n"
    "  play     N hands of whole matches; a match that ends starts a new one at 800 each.\n"
    "           Prints hands, player_wins, partner_wins and ties (showdowns), folds,\n"
    "           matches_won, matches_lost, hands_per_second, invariant_violations;\n"
    "           --history first prints one line per event of each hand\n"
    "           --save FILE keeps the match in FILE after each action (Deal, a bet, Fold,\n"
    "           a marked card, Discard, a new match) as the game keeps it, and removes\n"
    "           FILE once a match is over; --stop-after N ends the run after N actions,\n"
    "           wherever that leaves the hand, as quitting the game would;\n"
    "           --resume FILE first takes up the match kept in FILE and plays on from\n"
    "           where it stands (status 1 when the file cannot be taken); its history\n"
    "           begins with \"resume\", the ten cards, the moves, the pot and both moneys.\n"
    "           A run cut short counts in hands only the hands that ended\n"
    "  ini      reads or writes a settings file exactly as the game does\n"
    "\n"
    "Without --seed the seed comes from the clock. Bad arguments exit with status 2.\n";

// Returns the status as well as printing, so that callers can leave main with it in one statement.
int usage_error() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Accepts plain decimal digits only. The first character is tested because from_chars would take a
// minus sign for a signed Number. The whole text must be used up: "12x" stops at the x, short of
// the end, and is refused. A number too large for the type comes back as an error and leaves value
// as it was.
template <typename Number>
bool parse_number(std::string_view text, Number& value) {
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

std::uint64_t clock_seed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Looks at every word after the program name, including those that stand as the value of another
// flag.
bool wants_help(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage_error();
    const std::string_view command = argv[1];
    // Handled before the search for help, so a section, key or value spelled "--help" or "-h"
    // reaches the settings file as data. Dropping two words makes argv[0] the word after "ini";
    // with nothing after it, ini_main gets a count of 0 and refuses.
    if (command == "ini")
        return ini_main(argc - 2, argv + 2);
    // Comes before the command is checked, so help is printed with status 0 even beside an unknown
    // command or bad flags.
    if (wants_help(argc, argv)) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (command == "score") {
        return argc == 2 ? score_command() : usage_error();
    }
    if (command == "odds") {
        if (argc == 2)
            return odds_command(false);
        return argc == 3 && std::string_view(argv[2]) == "--win" ? odds_command(true)
                                                                 : usage_error();
    }
    // From here on the command is deal or play. Both share the loop below, which tests for play
    // before it takes a flag that deal does not have.
    if (command != "deal" && command != "play")
        return usage_error();

    // Tells a count that was given from one left out, since 0 is itself an accepted count.
    bool have_count = false;
    std::int64_t count = 0;
    PlayOptions options;
    // Set before the flags are read, so that --seed simply replaces it.
    options.seed = clock_seed();
    const std::string_view count_flag = command == "deal" ? "--deals" : "--hands";
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A flag that needs a value but stands last matches no branch with has_value and ends in
        // the usage error. This also keeps each argv[++i] below inside the array.
        const bool has_value = i + 1 < argc;
        if (arg == count_flag && has_value) {
            // The increment steps over the value, so the loop does not read it as a flag. When a
            // flag is repeated, the last value counts.
            if (!parse_number(argv[++i], count) || count < 0)
                return usage_error();
            have_count = true;
        } else if (arg == "--seed" && has_value) {
            if (!parse_number(argv[++i], options.seed))
                return usage_error();
        } else if (command == "play" && arg == "--policy" && has_value) {
            const std::string_view policy = argv[++i];
            if (policy == "call") {
                options.policy = Policy::call;
            } else if (policy == "random") {
                options.policy = Policy::random;
            } else if (policy == "fold") {
                options.policy = Policy::fold;
            } else {
                return usage_error();
            }
        } else if (command == "play" && arg == "--history") {
            options.history = true;
        } else if (command == "play" && (arg == "--save" || arg == "--resume") && has_value) {
            // An empty name is refused because an empty save or resume in PlayOptions means that
            // no file was asked for.
            const std::string_view file = argv[++i];
            if (file.empty())
                return usage_error();
            (arg == "--save" ? options.save : options.resume) = file;
        } else if (command == "play" && arg == "--stop-after" && has_value) {
            // Parsed into a local first, so stop_after stays unset unless a good number was given.
            // An explicit 0 is therefore different from leaving the flag out.
            std::int64_t actions = 0;
            if (!parse_number(argv[++i], actions))
                return usage_error();
            options.stop_after = actions;
        } else {
            return usage_error();
        }
    }
    if (!have_count)
        return usage_error();
    if (command == "deal")
        return deal_command(count, options.seed);
    options.hands = count;
    return play_command(options);
}
