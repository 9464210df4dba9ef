/*
 * Runs a match of five-card draw between the player and his partner: dealing, betting, exchange,
 * showdown, fold, and keeping or restoring the table. A hand starts in deal(), which ends with her
 * bet; his first hod_my() brings another bet from her, his second opens the draw, discard()
 * exchanges cards and lets her bet again, and his fourth move goes to proverka(). Money, cards,
 * marks and the move count live in state_, which these steps change before they report to the view
 * and the listeners. fold() is the other way out of a hand, and both endings go through end_hand()
 * and a Settling object, so that kept() can return the finished table while the closing boxes are
 * still being shown.
 */
#include "engine/game.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/scoring.h"
#include "resources/languages.h"
#include "resources/sound_names.h"
#include "resources/strings.h"
#include "resources/text_ids.h"

namespace tessaro {

namespace {

constexpr int kDrawRange = 53;  // one draw gives 0..52; 0 is no card and always refused

constexpr std::array<Control, 6> kBettingButtons{Control::ToolButton5, Control::ToolButton6,
                                                 Control::ToolButton7, Control::ToolButton8,
                                                 Control::ToolButton9, Control::ToolButton10};

// Maps a sum of money to a picture stage from 1 to 5. The tests run downwards and the first that
// fits decides: 800 gives 1, 599 gives 2, 0 still gives 4, and only a negative sum gives 5.
int stage_for_money(int money) {
    if (money >= 600)
        return 1;
    if (money >= 400)
        return 2;
    if (money >= 200)
        return 3;
    if (money >= 0)
        return 4;
    return 5;
}

}  // namespace

// Sessions nest: only the outermost one opens the card pictures and only its end closes them, so a
// method can hold a session across calls that create their own.
Game::CardsSession::CardsSession(Game& game) : game_(game) {
    if (game_.cards_depth_ == 0) {
        game_.view_.open_cards();
    }
    // Counted only after open_cards() has returned. If that throws, the depth stays 0, no
    // destructor runs for this object, and the next session tries to open again.
    ++game_.cards_depth_;
}

Game::CardsSession::~CardsSession() {
    if (--game_.cards_depth_ == 0) {
        game_.view_.close_cards();
    }
}

std::string_view Game::say(int id) const {
    return text(id, state_.lang);
}

// Keeps a bare pointer and does not look for duplicates: the listener must stay alive until it is
// taken off, and one added twice is told twice.
void Game::listen(GameListener& listener) {
    listeners_.push_back(&listener);
}

// Removes every entry for this listener; one that was never added changes nothing.
void Game::stop_listening(GameListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

void Game::tell(const GameEvent& event) {
    // A listener may stop listening while it is told: go over a copy.
    const std::vector<GameListener*> listeners = listeners_;
    // A listener taken off during this round is still called if its turn has not come, so it must
    // outlive the round.
    for (GameListener* listener : listeners) {
        listener->happened(event);
    }
}

// Fills the slots marked in to_fill (all five when it is null) until the hand has five different
// cards, none of them in other. One refused card ends the pass, and the next starts again at the
// first slot, drawing all the marked slots anew. Cards that are kept must already be valid,
// different from each other and absent from other, or no pass can succeed. The card a marked slot
// held before is not excluded, so it may come back.
void Game::fill_in_passes(Hand& hand, const std::array<bool, 5>* to_fill, const Hand* other) {
    for (;;) {
        bool refused = false;
        for (std::size_t k = 0; k < 5 && !refused; ++k) {
            // A number is drawn for each slot visited, even one that keeps its card. Moving the
            // draw inside the test below would change which numbers all later draws get from the
            // same random sequence.
            const int drawn = random_.below(kDrawRange);
            if (to_fill == nullptr || (*to_fill)[k]) {
                hand[k] = drawn;
            }
            const std::int32_t card = hand[k];
            refused = !is_card(card);
            // Comparing kept slots too catches a new card that equals a kept one further right: if
            // slot 1 is marked, draws 9, and slot 2 keeps 9, slot 1 passes and the pass is refused
            // at slot 2.
            for (std::size_t j = 0; j < k && !refused; ++j) {
                refused = hand[j] == card;
            }
            if (other != nullptr) {
                for (std::size_t j = 0; j < 5 && !refused; ++j) {
                    refused = (*other)[j] == card;
                }
            }
        }
        if (!refused) {
            return;
        }
    }
}

void Game::show_faces(CardView first, const Hand& hand) {
    for (int k = 0; k < 5; ++k) {
        view_.show_card(static_cast<CardView>(static_cast<int>(first) + k),
                        hand[static_cast<std::size_t>(k)]);
    }
}

void Game::show_backs(CardView first) {
    for (int k = 0; k < 5; ++k) {
        view_.show_card(static_cast<CardView>(static_cast<int>(first) + k), state_.backshirt);
    }
}

void Game::set_betting_enabled(bool enabled) {
    for (const Control button : kBettingButtons) {
        view_.set_enabled(button, enabled);
    }
}

// Ends the draw in the state and on the table together: no more marks, no hint, no card cursor.
// Without change_open cleared, card_click() would go on accepting marks.
void Game::close_draw() {
    state_.change_open = false;
    view_.set_enabled(Control::ToolButton3, false);
    view_.set_label_visible(Label::Label1, false);
    view_.set_card_cursor(false);
}

// ---- Dealing and drawing ----

void Game::rasklad_my() {
    CardsSession cards(*this);
    state_.marks_my = {};
    fill_in_passes(state_.cards_my, nullptr, nullptr);
    show_faces(CardView::aimage1, state_.cards_my);
}

void Game::rasklad_ai() {
    CardsSession cards(*this);
    fill_in_passes(state_.cards_ai, nullptr, &state_.cards_my);
    show_backs(CardView::Image6);
}

// Draws new cards for his marked slots, avoiding the five she holds at that moment, so a refusal
// can depend on cards he does not see.
void Game::diskard_my() {
    CardsSession cards(*this);
    // Copied because fill_in_passes() overwrites the hand in place and the event carries both
    // versions.
    const Hand before = state_.cards_my;
    fill_in_passes(state_.cards_my, &state_.marks_my, &state_.cards_ai);
    // Told before the faces are shown: if showing them fails, the listeners already know of the
    // exchange, and discard() only has to show it again.
    tell(event::PlayerExchange{state_.marks_my, before, state_.cards_my});
    show_faces(CardView::aimage1, state_.cards_my);
}

void Game::diskard_ai() {
    CardsSession cards(*this);
    // The marks must be cleared first, as scoring only adds to them. The call to pars() is made
    // for the marks it leaves in keep_ai; its score is not used.
    state_.keep_ai = {};
    pars(state_.cards_ai);
    std::array<bool, 5> replace{};
    for (std::size_t k = 0; k < 5; ++k) {
        // A kept slot holds its own number, counted from 1, and anything else is replaced. With a
        // pair in slots 2 and 4 the marks are {0, 2, 0, 4, 0}, so slots 1, 3 and 5 are drawn.
        replace[k] = state_.keep_ai[k] != static_cast<std::int32_t>(k + 1);
    }
    // Only the cards he holds now are excluded, so a card he has just given away can come to her.
    fill_in_passes(state_.cards_ai, &replace, &state_.cards_my);
    // Listeners learn how many cards she exchanged, not which ones.
    tell(event::PartnerExchange{
        static_cast<std::int32_t>(std::count(replace.begin(), replace.end(), true))});
    show_backs(CardView::Image6);
}

void Game::vskr_ai() {
    CardsSession cards(*this);
    show_faces(CardView::Image6, state_.cards_ai);
}

// Marks or unmarks one of his cards while the draw is open; slot counts from 0, and a click at any
// other time or place is ignored. A marked card shows its back.
void Game::card_click(int slot) {
    if (!state_.change_open || slot < 0 || slot > 4) {
        return;
    }
    view_.play_sound(sound::kMark);
    const auto k = static_cast<std::size_t>(slot);
    const bool mark = !state_.marks_my[k];
    {
        CardsSession cards(*this);
        // The picture changes before the mark does. If the pictures cannot be opened, the
        // exception leaves marks_my as it was, in step with what the table shows.
        view_.show_card(player_view(slot), mark ? state_.backshirt : state_.cards_my[k]);
    }
    state_.marks_my[k] = mark;
    tell(event::CardMarked{slot, state_.marks_my, state_.cards_my});
}

// ---- Scoring with the partner's keep marks ----

int Game::pars(const Hand& hand) {
    return tessaro::pars(hand, state_.cards_ai, state_.keep_ai);
}

// Marks each of her cards that has the rank of the given card, the given card itself included if
// it is hers. The value k + 1 is what diskard_ai() compares with, and 0 stays free for "not kept".
void Game::por_ai(int card) {
    for (std::size_t k = 0; k < 5; ++k) {
        if (same_rank(state_.cards_ai[k], card)) {
            state_.keep_ai[k] = static_cast<std::int32_t>(k + 1);
        }
    }
}

// ---- The partner ----

void Game::hod_ai() {
    static constexpr std::array<std::int32_t, 4> kSteps{1, 5, 10, 15};
    state_.bet_ai = kSteps[static_cast<std::size_t>(random_.below(4) & 3)];
    state_.bank += state_.bet_my + state_.bet_ai;
    state_.money_ai -= state_.bet_my + state_.bet_ai;
    tell(event::PartnerBet{state_.bet_my, state_.bet_ai, state_.bank, state_.money_ai});
    // The betting buttons come on here, after her bet is booked, since his next move has to pay
    // it.
    button_enabled();
    vivod();
    view_.show_notice(bet_notice_.compose(text_id::kMyRate, state_.lang, state_.bet_ai));
}

// ---- Turn flow ----

void Game::deal() {
    // One session spans both hands, so the pictures are opened once. It comes before everything
    // else: if opening fails, the table and the money are still those of the last hand.
    std::optional<CardsSession> cards(std::in_place, *this);
    discard_ = {};
    view_.set_enabled(Control::N11, false);
    view_.play_sound(sound::kDeal);
    view_.set_label(Label::Label12, {});
    view_.set_label(Label::Label13, {});
    view_.shown().combinations_shown = false;
    rasklad_my();
    rasklad_ai();
    cards.reset();
    state_.bank = 0;
    state_.bet_my = 0;
    state_.bet_ai = 0;
    state_.hod_count = 0;
    // Saved before hod_ai() takes her first bet, so that a full tie can give both sides back what
    // they had before this hand.
    state_.money_ai_saved = state_.money_ai;
    state_.money_my_saved = state_.money_my;
    state_.change_open = false;
    view_.set_enabled(Control::ToolButton1, false);
    tell(event::Deal{state_.cards_my, state_.money_my, state_.money_ai});
    hod_ai();
}

// One move of the player: he pays her last bet and adds his own step, where 0 only matches her. A
// wrong step throws before anything has changed.
void Game::hod_my(int step) {
    if (step != 0 && step != 1 && step != 5 && step != 10 && step != 15) {
        throw std::invalid_argument("a betting step is 0, 1, 5, 10 or 15");
    }
    // The fourth move ends in the showdown, which turns her cards face up:
    // the card faces must be at hand before any money moves.
    std::optional<CardsSession> cards;
    if (state_.hod_count == 3) {
        cards.emplace(*this);
    }
    view_.play_sound(sound::kMoney);
    ++state_.hod_count;
    state_.bet_my = step;
    // If she has just bet 5 and he adds 10, he pays 15: the bank grows from 5 to 20, and her next
    // bet begins by paying his 10.
    state_.money_my -= state_.bet_ai + state_.bet_my;
    state_.bank += state_.bet_ai + state_.bet_my;
    tell(event::PlayerMove{state_.bet_ai, step, state_.bank, state_.money_my});
    if (state_.hod_count == 2) {
        state_.change_open = true;
        tell(event::DrawOpened{});
        view_.set_enabled(Control::ToolButton3, true);
        view_.show_notice(say(text_id::kChangeCards));
        view_.set_label_visible(Label::Label1, true);
        view_.set_card_cursor(true);
    }
    // Must come before hod_ai(), which turns the buttons on again. After the second and fourth
    // moves they stay off, as the draw or the end of the hand follows.
    set_betting_enabled(false);
    // She answers at once after moves 1 and 3. After move 2 her bet waits for the end of
    // discard(), so that both have exchanged their cards before more money is staked.
    if (state_.hod_count == 1 || state_.hod_count == 3) {
        hod_ai();
    }
    if (state_.hod_count == 4) {
        proverka();
    }
    cards.reset();
    vivod();
}

// Carries out both exchanges, his before hers, and can be called again after a failure. The
// pending flags in discard_ remember which exchange is still to be made; one already made is only
// shown again.
void Game::discard() {
    if (!discard_.interrupted) {
        bool any_mark = false;
        for (const bool mark : state_.marks_my) {
            any_mark = any_mark || mark;
        }
        discard_.mine_pending = any_mark;
        discard_.hers_pending = true;
        if (!any_mark) {
            tell(event::PlayerExchange{{}, state_.cards_my, state_.cards_my});
        }
    }
    // His exchange does not touch her cards, so whether she draws is known now.
    const bool she_draws = discard_.hers_pending && hand_score(state_.cards_ai) < 200;
    std::optional<CardsSession> cards;
    if (discard_.interrupted || discard_.mine_pending || she_draws) {
        // Opened outside the try block: a failure here has exchanged nothing and leaves
        // discard_.interrupted as it was, so the marks stay valid for another call.
        cards.emplace(*this);
    }
    try {
        if (discard_.mine_pending) {
            // Cleared before the call, because the cards are drawn before they are shown. If
            // showing fails, the next call must not draw a second time for the same marks.
            discard_.mine_pending = false;
            diskard_my();
        } else if (discard_.interrupted) {
            show_faces(CardView::aimage1, state_.cards_my);
        }
        if (discard_.hers_pending) {
            discard_.hers_pending = false;
            const int score_ai =
                pars(state_.cards_ai) + street(state_.cards_ai) + flash(state_.cards_ai);
            // Drops the marks that scoring has just made; diskard_ai() makes its own, and none are
            // left behind when she stands.
            state_.keep_ai = {};
            if (score_ai < 200) {
                diskard_ai();
            } else {
                tell(event::PartnerExchange{0});
            }
        } else if (discard_.interrupted) {
            show_backs(CardView::Image6);
        }
    } catch (...) {
        // Whatever was exchanged stays exchanged, so no more marking; Discard
        // stays to show the rest once the pictures can be read again.
        discard_.interrupted = true;
        state_.change_open = false;
        view_.set_label_visible(Label::Label1, false);
        view_.set_card_cursor(false);
        throw;
    }
    cards.reset();
    discard_ = {};
    // The draw is closed before she bets. Her bet pays the step of his second move, which bet_my
    // still holds.
    close_draw();
    hod_ai();
}

void Game::fold() {
    set_betting_enabled(false);
    // The hand is settled, and told, before the box that says so.
    if (state_.hod_count > 0) {
        // Once he has moved, his stakes are already in the bank, so she simply takes it.
        state_.money_ai += state_.bank;
    } else {
        // Before his first move the bank holds only her bet, which he has not matched. With a bet
        // of 10 she goes from 790 to 810, her own 10 back and 10 from him, and he goes from 800 to
        // 790.
        state_.money_ai += 2 * state_.bank;
        state_.money_my -= state_.bank;
    }
    // A fold ends a match only when his money is gone.
    end_hand(HandResult::Outcome::folded, false);
    // Made after the money is settled, because table_after_fold() reads it, and alive to the end
    // of the method, so that kept() gives the final table even while a box is open.
    const Settling settling(*this, table_after_fold(), state_.view_step);
    tell(event::Fold{state_.bank, state_.money_my, state_.money_ai});
    if (state_.money_my < 0) {
        tell(event::MatchEnd{state_.girl, false});
    }
    view_.message(say(text_id::kIHaveWon));
    view_.set_enabled(Control::ToolButton1, true);
    view_.set_enabled(Control::N11, true);
    if (state_.money_my < 0) {
        view_.set_enabled(Control::ToolButton1, false);
        view_.message(say(text_id::kMatchLost));
    }
}

// ---- Showdown ----

void Game::proverka() {
    CardsSession cards(*this);
    const int sum_my = dostoinstvo(state_.cards_my);
    const int sum_ai = dostoinstvo(state_.cards_ai);
    const int score_my = pars(state_.cards_my) + street(state_.cards_my) + flash(state_.cards_my);
    const int score_ai = pars(state_.cards_ai) + street(state_.cards_ai) + flash(state_.cards_ai);
    const std::string_view name_my = say(combination_name(score_my));
    const std::string_view name_ai = say(combination_name(score_ai));

    text_.clear();
    HandResult::Outcome outcome = HandResult::Outcome::tied;
    if (score_ai < score_my) {
        outcome = HandResult::Outcome::won;
        state_.money_my += state_.bank;
        text_.add(say(text_id::kYouWin))
            .add(' ')
            .add(say(text_id::kBesideYou))
            .add(' ')
            .add(name_my);
    } else if (score_ai > score_my) {
        outcome = HandResult::Outcome::lost;
        state_.money_ai += state_.bank;
        text_.add(say(text_id::kIHaveWon))
            .add(' ')
            .add(say(text_id::kBesideMe))
            .add(' ')
            .add(name_ai);
    } else if (sum_ai == sum_my) {
        // The bank is not paid out in a tie. Both sides return to the sums saved in deal(), which
        // takes back every bet of the hand.
        state_.money_ai = state_.money_ai_saved;
        state_.money_my = state_.money_my_saved;
        text_.add(say(text_id::kTie));
    } else {
        const bool player_won = sum_my > sum_ai;
        outcome = player_won ? HandResult::Outcome::won : HandResult::Outcome::lost;
        if (player_won) {
            state_.money_my += state_.bank;
        } else {
            state_.money_ai += state_.bank;
        }
        text_.add(say(text_id::kCountOfCards)).add('\n');
        text_.add(say(text_id::kOfMyCard)).add(' ').add(sum_ai).add('\n');
        text_.add(say(text_id::kOfYouCard)).add(' ').add(sum_my).add('\n');
        text_.add(say(player_won ? text_id::kYouWin : text_id::kIHaveWon));
    }
    end_hand(outcome, true);
    // The step given here is the one view_step gets further down: 0 when her money is below zero,
    // otherwise unchanged.
    const Settling settling(*this, table_after_showdown(),
                            state_.money_ai < 0 ? 0 : state_.view_step);
    event::Showdown shown;
    shown.mine = state_.cards_my;
    shown.hers = state_.cards_ai;
    shown.score_my = score_my;
    shown.score_ai = score_ai;
    shown.name_my = combination_name(score_my);
    shown.name_ai = combination_name(score_ai);
    shown.sum_my = sum_my;
    shown.sum_ai = sum_ai;
    // True only when the scores were equal and the sums were not, so a full tie does not count as
    // decided by sums.
    shown.decided_by_sums = score_ai == score_my && sum_ai != sum_my;
    shown.outcome = outcome;
    shown.pot = state_.bank;
    shown.money_my = state_.money_my;
    shown.money_ai = state_.money_ai;
    tell(shown);
    if (state_.money_ai < 0) {
        tell(event::MatchEnd{state_.girl, true});
    } else if (state_.money_my < 0) {
        tell(event::MatchEnd{state_.girl, false});
    }
    view_.message(text_.view());

    set_image();
    view_.set_label(Label::Label12, name_ai);
    view_.set_label(Label::Label13, name_my);
    view_.shown().combinations_shown = true;
    view_.set_enabled(Control::ToolButton1, true);
    view_.set_enabled(Control::N11, true);
    if (state_.money_ai < 0) {
        view_.set_visible(Control::ToolButton4, true);
        state_.view_step = 0;
        view_.set_enabled(Control::ToolButton1, false);
        view_.message(say(text_id::kMatchWon));
        try {
            view_.record_beaten(state_.girl);
        } catch (const std::exception& error) {
            // The hand is settled and the match is won whether or not the
            // settings file took the note; tell the player and finish the hand.
            view_.message(error.what());
        }
    }
    if (state_.money_my < 0) {
        view_.set_enabled(Control::ToolButton1, false);
        view_.message(say(text_id::kMatchLost));
    }
    vskr_ai();
    view_.play_sound(sound::kShowdown);
}

// What fold() does to the table after its box.
TableShown Game::table_after_fold() const {
    TableShown t = view_.shown();
    t.enabled[static_cast<std::size_t>(Control::ToolButton1)] = state_.money_my >= 0;
    t.enabled[static_cast<std::size_t>(Control::N11)] = true;
    return t;
}

// What proverka() does to the table after its first box, and hod_my() after it.
TableShown Game::table_after_showdown() const {
    // The copy still has her cards face down and the old picture and numbers, so each of these is
    // set to its final value. It must follow the closing steps of proverka() and hod_my().
    TableShown t = view_.shown();
    t.partner_stage = stage_for_money(state_.money_ai);
    t.combinations_shown = true;
    const bool over = state_.money_ai < 0 || state_.money_my < 0;
    t.enabled[static_cast<std::size_t>(Control::ToolButton1)] = !over;
    t.enabled[static_cast<std::size_t>(Control::N11)] = true;
    if (state_.money_ai < 0) {
        t.next_picture_shown = true;
    }
    for (std::size_t k = 0; k < 5; ++k) {
        t.cards[static_cast<std::size_t>(partner_view(static_cast<int>(k)))] = state_.cards_ai[k];
    }
    t.numbers_shown = true;
    // The same order as in vivod(); show_numbers() assigns the labels by position.
    t.numbers = {state_.bet_ai, state_.bank, state_.money_ai, state_.bet_my, state_.money_my};
    return t;
}

// Gives everything restore() needs. While a Settling object exists, its table and picture step
// replace the current ones, which still lag behind the settled money.
KeptMatch Game::kept() const {
    KeptMatch match{state_, discard_, view_.shown(), history_.hands()};
    if (settled_table_) {
        match.table = *settled_table_;
        match.state.view_step = settled_view_step_;
    }
    return match;
}

Game::Settling::Settling(Game& game, const TableShown& table, std::int32_t view_step)
    : game_(game) {
    game_.settled_table_ = table;
    game_.settled_view_step_ = view_step;
}

// Clears the settled table rather than putting an earlier one back, so two of these objects must
// not overlap. It also runs when an exception leaves the closing steps early.
Game::Settling::~Settling() {
    game_.settled_table_.reset();
}

// ---- Partner picture ----

void Game::set_image() {
    const int stage = stage_for_money(state_.money_ai);
    // Read before show_partner(), so that the old stage is compared with the new one and the event
    // goes out only on a change.
    const bool changed = view_.shown().partner_stage != stage;
    view_.show_partner(state_.girl, stage);
    if (changed) {
        tell(event::PictureStage{state_.girl, stage});
    }
}

// Walks through pictures 1 to 5 and round again: from 5 the step falls to 0 and rises to 1. After
// a won match, which leaves the step at 0, the first call shows picture 1.
void Game::next_picture() {
    if (state_.view_step >= 5 || state_.view_step < 0) {
        state_.view_step = 0;
    }
    ++state_.view_step;
    view_.show_partner(state_.girl, state_.view_step);
}

void Game::partner_double_click() {
    view_.message(say(text_id::kRightPicture));
}

// ---- Table display ----

void Game::vivod() {
    show_numbers({state_.bet_ai, state_.bank, state_.money_ai, state_.bet_my, state_.money_my});
}

// Takes the numbers as an argument because restore() shows those of the kept table, which need not
// equal the ones in state_. They are also noted in the view's table record, where kept() finds
// them.
void Game::show_numbers(const std::array<std::int32_t, 5>& n) {
    view_.shown().numbers_shown = true;
    view_.shown().numbers = n;
    view_.set_label(Label::Label2, numbers_[0].compose(text_id::kMyRate, state_.lang, n[0]));
    view_.set_label(Label::Label7, numbers_[1].compose(text_id::kGeneralRate, state_.lang, n[1]));
    view_.set_label(Label::Label10, numbers_[2].compose(text_id::kMyMoney, state_.lang, n[2]));
    view_.set_label(Label::Label3, numbers_[3].compose(text_id::kYourRate, state_.lang, n[3]));
    view_.set_label(Label::Label11, numbers_[4].compose(text_id::kYourMoney, state_.lang, n[4]));
}

void Game::button_enabled() {
    set_betting_enabled(true);
}

// ---- Match ----

void Game::new_game() {
    view_.set_enabled(Control::N11, true);
    view_.play_sound(sound::kNewGame);
    // start_match() can show this button but does not hide it, so this has to run before it, not
    // after.
    view_.set_visible(Control::ToolButton4, false);
}

// Sets both sides to 800 and clears what the last match left open. A bad partner number throws
// before anything has changed.
void Game::start_match(int girl, bool beaten_before) {
    if (girl < 1 || girl > 12) {
        throw std::out_of_range("a partner is numbered 1 to 12");
    }
    state_.view_step = 1;
    state_.girl = girl;
    match_over_ = false;
    hand_result_.reset();
    view_.show_partner(girl, 1);
    view_.set_enabled(Control::ToolButton1, true);
    state_.money_my = 800;
    state_.money_ai = 800;
    tell(event::MatchStart{girl, state_.money_my, state_.money_ai});
    vivod();
    if (state_.change_open) {
        // A match started in the middle of the draw closes it, as Discard would.
        state_.change_open = false;
        view_.set_label_visible(Label::Label1, false);
        view_.set_card_cursor(false);
    }
    // Forgets an exchange that was interrupted; otherwise the first discard() of the new match
    // would try to finish it.
    discard_ = {};
    view_.set_enabled(Control::ToolButton3, false);
    set_betting_enabled(false);
    if (beaten_before) {
        view_.set_visible(Control::ToolButton4, true);
    }
}

// Records the result of the hand. It must run after the money has been paid, since both match
// flags are read from the new sums. her_end_tested is false for a fold, so a fold is not recorded
// as a won match even if her money is below zero.
void Game::end_hand(HandResult::Outcome outcome, bool her_end_tested) {
    HandResult result;
    result.outcome = outcome;
    result.girl = state_.girl;
    result.cards = state_.cards_my;
    // A fold leaves score and sum at their defaults, as the hands were not compared.
    if (outcome != HandResult::Outcome::folded) {
        result.score = pars(state_.cards_my) + street(state_.cards_my) + flash(state_.cards_my);
        result.sum = dostoinstvo(state_.cards_my);
    }
    result.pot = state_.bank;
    result.match_won = her_end_tested && state_.money_ai < 0;
    result.match_lost = state_.money_my < 0;
    match_over_ = result.match_won || result.match_lost;
    hand_result_ = result;
}

// Puts a kept match back and redraws the table from its record. The card back and the language
// stay as they are set now; everything else in state_ comes from the kept match.
void Game::restore(const KeptMatch& match) {
    const std::int32_t backshirt = state_.backshirt;
    const std::int32_t lang = state_.lang;
    state_ = match.state;
    state_.backshirt = backshirt;
    state_.lang = lang;
    discard_ = match.discard;
    history_.restore(match.history);
    match_over_ = false;
    hand_result_.reset();
    const TableShown& t = match.table;
    view_.show_partner(state_.girl, t.partner_stage);
    if (t.numbers_shown) {
        show_numbers(t.numbers);
    }
    if (t.combinations_shown) {
        // The names are worked out again from the cards, so they appear in the present language.
        view_.set_label(Label::Label12, say(combination_name(hand_score(state_.cards_ai))));
        view_.set_label(Label::Label13, say(combination_name(hand_score(state_.cards_my))));
    } else {
        view_.set_label(Label::Label12, {});
        view_.set_label(Label::Label13, {});
    }
    view_.shown().combinations_shown = t.combinations_shown;
    for (std::size_t k = 0; k < t.enabled.size(); ++k) {
        view_.set_enabled(static_cast<Control>(k), t.enabled[k]);
    }
    view_.set_visible(Control::ToolButton4, t.next_picture_shown);
    view_.set_label_visible(Label::Label1, t.hint_shown);
    view_.set_card_cursor(t.hand_cursor);
    // The backs are shown in the back chosen now.
    CardsSession cards(*this);
    for (std::size_t k = 0; k < t.cards.size(); ++k) {
        const std::int32_t shown = t.cards[k];
        if (shown != 0) {
            // 0 means that no card was shown there. A card number shows its face, and any other
            // value stands for a back: one kept as 54 is drawn as 60 if 60 is the back chosen now.
            view_.show_card(static_cast<CardView>(k), is_card(shown) ? shown : state_.backshirt);
        }
    }
}

// Backs are numbered 54 to 65, outside the cards' 1 to 52, so one number can tell a face from a
// back, as restore() relies on. Cards already on the table are not redrawn here.
void Game::set_backshirt(int back) {
    if (back < 54 || back > 65) {
        throw std::invalid_argument("no card back " + std::to_string(back));
    }
    state_.backshirt = back;
}

// Accepts only an offset from the language table, as say() uses it for every text. Labels already
// written keep their old language until they are set again.
void Game::set_language(int offset) {
    const auto known = languages();
    if (std::none_of(known.begin(), known.end(),
                     [offset](const Language& language) { return language.offset == offset; })) {
        throw std::invalid_argument("no language at offset " + std::to_string(offset));
    }
    state_.lang = offset;
}

void Game::console_enter(std::string_view entered) {
    // A step that would take either side past kMostMoney does nothing: such a
    // match could not be kept.
    constexpr std::int32_t kStep = 200;
    // The entry must match exactly. The limits are tested before the sums change, and 200 moves
    // from one side to the other, so the total stays the same; the labels are not rewritten here.
    if (entered == "mko qwvzx" && state_.money_my <= kMostMoney - kStep &&
        state_.money_ai >= -kMostMoney + kStep) {
        state_.money_my += kStep;
        state_.money_ai -= kStep;
    }
    if (entered == "gv,rny sowkad" && state_.money_my >= -kMostMoney + kStep &&
        state_.money_ai <= kMostMoney - kStep) {
        state_.money_my -= kStep;
        state_.money_ai += kStep;
    }
}

}  // namespace tessaro
