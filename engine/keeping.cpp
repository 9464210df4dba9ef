#include "engine/keeping.h"

#include <algorithm>

namespace tessaro {

namespace {

using Kept = KeptStore::Kept;

}  // namespace

PlayerRecord& MatchKeeping::loaded_record() {
    if (record_) {
        return *record_;
    }
    record_.emplace();
    try {
        if (const std::optional<std::string> text = store_.read(Kept::record)) {
            *record_ = load_record(*text);
        }
    } catch (const KeptFileError& error) {
        store_.refuse(Kept::record, error, false);
    }
    return *record_;
}

const PlayerRecord& MatchKeeping::record() {
    return loaded_record();
}

bool MatchKeeping::write_record() {
    return store_.write(Kept::record, save_record(loaded_record()));
}

bool MatchKeeping::reset_record() {
    const CountedMatch counted = loaded_record().counted;
    record_.emplace();
    record_->counted = counted;
    return write_record();
}

bool MatchKeeping::write_match(const KeptMatch& match) {
    std::string text = save_match(match);
    if (text == match_written_) {
        return true;
    }
    if (!store_.write(Kept::match, text)) {
        match_written_.clear();
        return false;
    }
    match_written_ = std::move(text);
    return true;
}

bool MatchKeeping::complete(const KeptMatch& kept) {
    PlayerRecord& record = loaded_record();
    CountedMatch& counted = record.counted;
    bool ended = kept.over();
    if (kept.id != 0 && kept.id == counted.previous) {
        // Left for a new match, or ended, and counted so: only the removal
        // was missed.
        ended = true;
    } else if (kept.id != 0 && kept.id == counted.id) {
        if (kept.settled_number > counted.hands) {
            record.add(kept.settled);
            counted.hands = kept.settled_number;
            counted.ended = kept.over();
            if (!write_record()) {
                // Counted next time; the match stays until then.
                return !kept.over();
            }
        }
    }
    // A match the record does not know (kept by a version that counted every
    // hand before keeping the match, or the record was lost since) is taken
    // as it is: none of its hands is counted again.
    if (ended) {
        store_.remove(Kept::match);
        match_written_.clear();
    }
    return !ended;
}

bool MatchKeeping::look_at_kept() {
    std::optional<std::string> text;
    try {
        text = store_.read(Kept::match);
    } catch (const KeptFileError&) {
        return true;  // Continue tells why it cannot be taken
    }
    if (!text) {
        return false;
    }
    try {
        return complete(load_match(*text));
    } catch (const KeptFileError&) {
        return true;
    }
}

std::optional<KeptMatch> MatchKeeping::take() {
    KeptMatch kept;
    try {
        const std::optional<std::string> text = store_.read(Kept::match);
        if (!text) {
            return std::nullopt;
        }
        kept = load_match(*text);
        match_written_ = *text;
    } catch (const KeptFileError& error) {
        match_written_.clear();
        store_.refuse(Kept::match, error, false);
        return std::nullopt;
    }
    if (!complete(kept)) {
        return std::nullopt;
    }
    if (kept.id == 0) {
        // Kept by a version that gave matches no id: given one first.
        kept.id = store_.new_id();
        write_match(kept);
    }
    follow(kept);
    CountedMatch& counted = loaded_record().counted;
    if (kept.id != counted.id) {
        // From now on the record follows this match, from the hands it has.
        if (counted.id != 0) {
            counted.previous = counted.id;
        }
        counted = {kept.id, numbered_, false, counted.previous};
        write_record();
    }
    return kept;
}

void MatchKeeping::follow(const KeptMatch& match) {
    id_ = match.id;
    settled_number_ = match.settled_number;
    settled_ = match.settled;
    over_ = match.over();
    // The hands that have ended: a hand in progress is not settled yet.
    numbered_ = match.settled_number;
    if (!match.history.empty()) {
        const PlayedHand& last = match.history.back();
        numbered_ = std::max(numbered_,
                             last.end == PlayedHand::End::playing ? last.number - 1 : last.number);
    }
}

void MatchKeeping::begin(const std::optional<KeptMatch>& on_table) {
    std::optional<KeptMatch> left;
    if (on_table) {
        if (!over_) {
            left = on_table;
            left->id = id_;
            left->settled_number = settled_number_;
            left->settled = settled_;
        }
    } else {
        try {
            if (const std::optional<std::string> text = store_.read(Kept::match)) {
                KeptMatch kept = load_match(*text);
                if (complete(kept)) {
                    left = std::move(kept);
                }
            }
        } catch (const KeptFileError& error) {
            // Never written over: set aside before the new match is kept.
            store_.refuse(Kept::match, error, true);
        }
        match_written_.clear();
    }
    PlayerRecord& record = loaded_record();
    CountedMatch& counted = record.counted;
    std::int64_t previous = counted.id;
    if (left) {
        if (left->id == 0) {
            // Kept by an older version: given an id first, so that the record
            // can say it was left.
            left->id = store_.new_id();
            write_match(*left);
        }
        if (left->id == counted.id && left->settled_number > counted.hands) {
            record.add(left->settled);
        }
        record.add_unfinished(left->state.girl);
        previous = left->id;
    }
    const std::int64_t id = store_.new_id();
    counted = {id, 0, false, previous};
    write_record();
    id_ = id;
    settled_number_ = 0;
    numbered_ = 0;
    settled_ = {};
    over_ = false;
}

void MatchKeeping::settled(KeptMatch match, const HandResult& hand) {
    match.id = id_;
    // Numbered on from the hands before it: a match kept by a version that
    // kept no hands has none to number by.
    match.settled_number = numbered_ + 1;
    if (!match.history.empty()) {
        match.settled_number = std::max(match.settled_number, match.history.back().number);
    }
    match.settled = hand;
    follow(match);
    write_match(match);
    PlayerRecord& record = loaded_record();
    CountedMatch& counted = record.counted;
    if (counted.id != id_) {
        counted = {id_, 0, false, counted.id};
    }
    if (match.settled_number > counted.hands) {
        record.add(hand);
        counted.hands = match.settled_number;
        counted.ended = match.over();
    }
    if (write_record() && match.over()) {
        // The record has its end: the match is gone.
        if (store_.remove(Kept::match)) {
            match_written_.clear();
        }
    }
}

void MatchKeeping::keep(KeptMatch match) {
    if (over_) {
        return;  // removed when its last hand was settled
    }
    match.id = id_;
    match.settled_number = settled_number_;
    match.settled = settled_;
    write_match(match);
}

}  // namespace tessaro
