// The match and the record kept together: a stop after any write of either
// file never takes a settled hand back and never counts one twice, and every
// format a released version wrote is taken up.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "engine/keeping.h"
#include "engine/kept_match.h"
#include "engine/player_record.h"
#include "engine/seeded_random.h"
#include "engine/settled_hands.h"
#include "player_steps.h"
#include "recording_view.h"

namespace tessaro {
namespace {

using testing::Policy;
using testing::RecordingView;
using testing::Step;

// The two kept files in memory. After every change the files are noted, so
// that a test can start again from them as a kill right after that change
// (or right before the next) leaves them.
class MemoryStore : public KeptStore {
  public:
    struct Files {
        std::optional<std::string> match;
        std::optional<std::string> record;
    };

    MemoryStore() = default;
    explicit MemoryStore(Files files) : files_(std::move(files)) {}

    const Files& files() const { return files_; }
    const std::vector<Files>& after_each_change() const { return after_each_change_; }
    const std::vector<std::string>& refused() const { return refused_; }

    std::optional<std::string> read(Kept which) override { return slot(which); }
    bool write(Kept which, const std::string& text) override {
        slot(which) = text;
        after_each_change_.push_back(files_);
        return true;
    }
    bool remove(Kept which) override {
        slot(which).reset();
        after_each_change_.push_back(files_);
        return true;
    }
    void refuse(Kept which, const KeptFileError& error, bool) override {
        refused_.emplace_back(error.what());
        slot(which).reset();  // set aside
        after_each_change_.push_back(files_);
    }
    std::int64_t new_id() override { return next_id_++; }

  private:
    std::optional<std::string>& slot(Kept which) {
        return which == Kept::match ? files_.match : files_.record;
    }

    Files files_;
    std::vector<Files> after_each_change_;
    std::vector<std::string> refused_;
    std::int64_t next_id_ = 1000;
};

struct Totals {
    int hands = 0;
    int won = 0;
    int lost = 0;
    int unfinished = 0;
    bool operator==(const Totals&) const = default;
};

// One run of the game on the kept files, as the window drives it: the keeper
// listens for the hands settled, and keeps the match after every handler.
class GameRun {
  public:
    GameRun(MemoryStore& store, std::uint64_t seed)
        : random_(seed),
          choices_(seed * 7919 + 1),
          game_(view_, random_),
          keeping_(store),
          hands_([this](const HandResult& hand) {
              keeping_.settled(game_.kept(), hand);
              ++settled_here_.hands;
              settled_here_.won += hand.match_won ? 1 : 0;
              settled_here_.lost += hand.match_lost ? 1 : 0;
          }) {
        game_.listen(hands_);
        keeping_.look_at_kept();
    }
    ~GameRun() { game_.stop_listening(hands_); }

    MatchKeeping& keeping() { return keeping_; }
    // The hands settled in this run, and the matches they ended.
    const Totals& settled_here() const { return settled_here_; }
    Game& game() { return game_; }

    // New Game, then OK in the partner dialog.
    void new_match(int girl) {
        keeping_.begin(on_table_ ? std::optional<KeptMatch>(game_.kept()) : std::nullopt);
        on_table_ = true;
        game_.new_game();
        game_.start_match(girl, false);
        running_ = false;
        keeping_.keep(game_.kept());
    }
    // Continue.
    bool continue_kept() {
        std::optional<KeptMatch> kept = keeping_.take();
        if (!kept) {
            return false;
        }
        on_table_ = true;
        hands_.taken_up(kept->state.girl, kept->state.cards_my);
        game_.restore(*kept);
        running_ = !kept->history.empty() && kept->history.back().end == PlayedHand::End::playing;
        return true;
    }
    void console(const char* text) {
        game_.console_enter(text);
        keeping_.keep(game_.kept());
    }
    // Plays until `hands` more hands have ended or the match is over.
    void play_hands(int hands) {
        for (int n = 0; n < 2000 && hands > 0 && !game_.match_over(); ++n) {
            const Step step = testing::next_step(game_, choices_, Policy::random, running_);
            testing::apply(game_, step);
            const bool was_running = running_;
            running_ = testing::hand_running_after(game_, step, running_);
            hands -= was_running && !running_ ? 1 : 0;
            keeping_.keep(game_.kept());
        }
    }
    // A few moves into the next hand.
    void play_steps(int steps) {
        for (int n = 0; n < steps && !game_.match_over(); ++n) {
            const Step step = testing::next_step(game_, choices_, Policy::random, running_);
            testing::apply(game_, step);
            running_ = testing::hand_running_after(game_, step, running_);
            keeping_.keep(game_.kept());
        }
    }

  private:
    RecordingView view_;
    SeededRandom random_;
    SeededRandom choices_;
    Game game_;
    MatchKeeping keeping_;
    SettledHands hands_;
    bool on_table_ = false;
    bool running_ = false;
    Totals settled_here_;
};

Totals totals(const PlayerRecord& record) {
    Totals t;
    for (const PartnerRecord& r : record.partners) {
        t.hands += r.hands_played;
        t.won += r.matches_won;
        t.lost += r.matches_lost;
        t.unfinished += r.matches_unfinished;
    }
    return t;
}

std::ostream& operator<<(std::ostream& out, const Totals& t) {
    return out << t.hands << " hands, " << t.won << " won, " << t.lost << " lost, " << t.unfinished
               << " left";
}

// A player's evening: matches started, left on the table, left kept, taken
// up, one played to its end, with the program quit and started between.
MemoryStore play_evening() {
    MemoryStore store;
    {
        GameRun run(store, 11);
        run.new_match(3);
        run.play_hands(3);
        run.new_match(5);  // the match of partner 3 left on the table
        run.play_hands(2);
        run.play_steps(3);
    }
    {
        GameRun run(store, 12);
        run.new_match(6);  // the kept match of partner 5 left
        run.play_hands(2);
        run.play_steps(2);
    }
    {
        GameRun run(store, 13);
        EXPECT_TRUE(run.continue_kept());
        // Her money low: the match ends at one of the next showdowns.
        for (int k = 0; k < 6; ++k) {
            run.console("mko qwvzx");
        }
        run.play_hands(60);
        EXPECT_TRUE(run.game().match_over());
    }
    return store;
}

// What the files show a stop right after `change` has settled: every hand
// whose settled match was written, every match won or lost by one, every
// match the record counts as left.
Totals settled_by(const MemoryStore& reference, std::size_t change) {
    std::set<std::pair<std::int64_t, std::int32_t>> hands;
    Totals t;
    std::set<std::int64_t> won;
    std::set<std::int64_t> lost;
    for (std::size_t k = 0; k <= change; ++k) {
        const MemoryStore::Files& files = reference.after_each_change()[k];
        if (files.match) {
            const KeptMatch match = load_match(*files.match);
            if (match.settled_number > 0) {
                hands.insert({match.id, match.settled_number});
                if (match.settled.match_won) {
                    won.insert(match.id);
                }
                if (match.settled.match_lost) {
                    lost.insert(match.id);
                }
            }
        }
    }
    t.hands = static_cast<int>(hands.size());
    t.won = static_cast<int>(won.size());
    t.lost = static_cast<int>(lost.size());
    const MemoryStore::Files& files = reference.after_each_change()[change];
    if (files.record) {
        t.unfinished = totals(load_record(*files.record)).unfinished;
    }
    return t;
}

TEST(Keeping, AStopAfterAnyWriteNeitherLosesNorRepeatsAHand) {
    const MemoryStore reference = play_evening();
    const std::size_t changes = reference.after_each_change().size();
    ASSERT_GT(changes, 40u);
    const Totals evening = totals(load_record(*reference.files().record));
    EXPECT_EQ(evening.won + evening.lost, 1);
    EXPECT_EQ(evening.unfinished, 2);
    EXPECT_FALSE(reference.files().match) << "the match that ended is not kept";
    EXPECT_EQ(settled_by(reference, changes - 1), evening);

    int continued = 0;
    for (std::size_t change = 0; change < changes; ++change) {
        MemoryStore store(reference.after_each_change()[change]);
        const Totals expected = settled_by(reference, change);
        {
            GameRun run(store, 99);  // start-up completes what the stop left
            EXPECT_EQ(totals(run.keeping().record()), expected)
                << "stopped after change " << change;
            if (run.continue_kept()) {
                ++continued;
                // The match goes on from the hand it had settled: the next
                // hands are counted, none again.
                run.play_hands(2);
                Totals after = expected;
                after.hands += run.settled_here().hands;
                after.won += run.settled_here().won;
                after.lost += run.settled_here().lost;
                EXPECT_EQ(totals(run.keeping().record()), after)
                    << "stopped after change " << change << ", then played on";
            }
        }
        // Started once more: nothing is counted twice.
        const Totals now =
            totals(load_record(store.files().record.value_or(save_record(PlayerRecord{}))));
        GameRun again(store, 100);
        EXPECT_EQ(totals(again.keeping().record()), now) << "stopped after change " << change;
        EXPECT_TRUE(store.refused().empty());
    }
    RecordProperty("stops", static_cast<int>(changes));
    RecordProperty("continued", continued);
    RecordProperty("hands", evening.hands);
}

std::string sample(const char* name) {
    std::ifstream in(std::string(KEPT_FORMATS) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

// The files that released versions wrote are taken up as they are: Continue
// goes on with the match, the record shows what it counted, and the next
// write is in today's format.
TEST(Keeping, EveryReleasedFormatIsTakenUp) {
    const PlayerRecord first_record = load_record(sample("record-1.txt"));
    ASSERT_EQ(totals(first_record).hands, 1);
    EXPECT_EQ(first_record.of(1).hands_won, 1);
    // Each match with the record its version kept beside it: today's pair was
    // left by one run, three hands played and the fourth in its draw.
    const struct {
        const char* match;
        const char* record;
        int hands;
    } pairs[] = {{"match-1.txt", "record-1.txt", 1},
                 {"match-2.txt", "record-1.txt", 1},
                 {"match-3.txt", "record-2.txt", 3}};
    for (const auto& [name, record_name, hands] : pairs) {
        const PlayerRecord old_record = load_record(sample(record_name));
        ASSERT_EQ(totals(old_record).hands, hands) << record_name;
        MemoryStore store(MemoryStore::Files{sample(name), sample(record_name)});
        GameRun run(store, 5);
        EXPECT_EQ(totals(run.keeping().record()), totals(old_record)) << name;
        ASSERT_TRUE(run.continue_kept()) << name;
        const KeptMatch kept = load_match(*store.files().match);
        EXPECT_NE(kept.id, 0) << name << ": the match has an id from now on";
        KeptMatch old = load_match(sample(name));
        if (old.id != 0) {
            EXPECT_EQ(kept.id, old.id) << name << ": its id is kept";
        }
        old.id = kept.id;
        EXPECT_EQ(save_match(old), *store.files().match)
            << name << ": the same match, in today's format";
        EXPECT_EQ(store.files().match->rfind("tessaro-match 3\n", 0), 0u) << name;
        // None of its hands is counted again; the next ones are.
        EXPECT_EQ(totals(run.keeping().record()), totals(old_record)) << name;
        run.play_hands(2);
        EXPECT_GE(totals(load_record(*store.files().record)).hands, totals(old_record).hands + 2)
            << name;
        EXPECT_EQ(store.files().record->rfind("tessaro-record 2\n", 0), 0u) << name;
        EXPECT_TRUE(store.refused().empty()) << name;
    }
}

// A kept match that cannot be read is set aside before a new match is kept in
// its place, never written over.
TEST(Keeping, ANewMatchSetsADamagedKeptMatchAside) {
    MemoryStore store(MemoryStore::Files{std::string("tessaro-match 3\npartner 13\n"), {}});
    GameRun run(store, 3);
    run.new_match(2);
    ASSERT_EQ(store.refused().size(), 1u);
    ASSERT_GE(store.after_each_change().size(), 2u);
    EXPECT_FALSE(store.after_each_change().front().match) << "set aside before anything else";
    EXPECT_EQ(load_match(*store.files().match).state.girl, 2);
    EXPECT_EQ(totals(run.keeping().record()).unfinished, 0) << "no partner to count it against";
}

}  // namespace
}  // namespace tessaro
