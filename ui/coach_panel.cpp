/*
 * Turns game events into the coach's lines and, when asked, into one spoken message. happened()
 * and take_up() set the stage, the hand and the marking; a hand that can still be exchanged is
 * counted on the thread pool, and its numbers come back through the event queue to the window's
 * thread. show_lines() puts up whatever the stage, the marking and the numbers are at that moment,
 * so it runs once before the numbers are there and again when they arrive.
 */
#include "ui/coach_panel.h"

#include "engine/scoring.h"
#include "resources/card_names.h"
#include "resources/languages.h"
#include "resources/sentences.h"
#include "resources/text_ids.h"
#include "ui/announcer.h"
#include "ui/table_colours.h"
#include "ui/text.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QThreadPool>
#include <QVBoxLayout>

#include <type_traits>
#include <variant>

namespace tessaro {

namespace {

constexpr int kPanelWidth = 200;
constexpr int kPanelHeight = 440;

QLabel* line(QWidget* parent, const QColor& colour, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

// Bit k stands for card k: marks on the first and third card give 1 + 4 = 5. The result, 0 to 31,
// is the index into the chances and wins of Counted.
unsigned marking_of(const std::array<bool, 5>& marks) {
    unsigned marking = 0;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        marking |= marks[k] ? 1u << k : 0u;
    }
    return marking;
}

// Every number of one hand: the chances of each marking, and the marking
// that wins most often (on equal chances the one that exchanges fewer cards,
// then the lower mask, as the coach's own search decides).
CoachPanel::Counted count(const Hand& hand) {
    // Runs on a worker thread, so it works from the hand it is given and touches nothing of the
    // panel.
    CoachPanel::Counted counted;
    for (unsigned marking = 0; marking < 32; ++marking) {
        counted.chances[marking] = coach::exchange_chances(hand, marking);
    }
    counted.wins = coach::win_chances(hand);
    counted.best = coach::best_exchange(counted.wins);
    return counted;
}

}  // namespace

CoachPanel::CoachPanel(QWidget* parent, Announcer& announcer, QWidget* context,
                       std::function<int()> lang)
    : QWidget(parent), announcer_(announcer), context_(context), lang_(std::move(lang)) {
    setObjectName(QStringLiteral("Coach"));
    setFixedSize(kPanelWidth, kPanelHeight);
    setAutoFillBackground(true);
    QPalette cloth = palette();
    cloth.setColor(QPalette::Window, kStripe);
    setPalette(cloth);
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(10, 12, 10, 12);
    lines->setSpacing(4);
    heading_ = line(this, kYellow, "CoachHeading");
    hand_line_ = line(this, Qt::white, "CoachHand");
    marked_line_ = line(this, kAqua, "CoachMarked");
    lines->addWidget(heading_);
    lines->addWidget(hand_line_);
    lines->addSpacing(6);
    lines->addWidget(marked_line_);
    for (std::size_t k = 0; k < chance_lines_.size(); ++k) {
        chance_lines_[k] = line(this, kAqua, "CoachChance");
        lines->addWidget(chance_lines_[k]);
    }
    lines->addSpacing(6);
    win_line_ = line(this, kLime, "CoachWin");
    best_line_ = line(this, kLime, "CoachBest");
    lines->addWidget(win_line_);
    lines->addWidget(best_line_);
    lines->addStretch(1);
    // This calls lang_ already, so the function passed in must work before the constructor
    // returns.
    show_lines(false);
}

// A count still running is not waited for: its result finds the panel gone and is dropped.
CoachPanel::~CoachPanel() = default;

void CoachPanel::happened(const GameEvent& event) {
    std::visit(
        [this](const auto& e) {
            using Event = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<Event, event::MatchStart>) {
                stage_ = Stage::none;
                // A count still under way belongs to the old match; the new number makes its
                // result stale.
                ++generation_;
                counted_.reset();
                show_lines(false);
            } else if constexpr (std::is_same_v<Event, event::Deal>) {
                stage_ = Stage::dealt;
                hand_ = e.mine;
                marking_ = 0;
                // Comes before show_lines(), as it throws away the numbers of the last hand, which
                // would otherwise be shown for this one.
                start_counting();
                show_lines(true);
            } else if constexpr (std::is_same_v<Event, event::DrawOpened>) {
                // Opens the draw only for a hand whose deal was seen; at any other stage the event
                // changes nothing.
                if (stage_ == Stage::dealt) {
                    stage_ = Stage::draw;
                    show_lines(true);
                }
            } else if constexpr (std::is_same_v<Event, event::CardMarked>) {
                if (stage_ == Stage::draw) {
                    hand_ = e.mine;
                    // Only the index changes, and the numbers already counted are looked up again.
                    // That holds as long as e.mine has the dealt cards in the same places.
                    marking_ = marking_of(e.marks);
                    show_lines(true);
                }
            } else if constexpr (std::is_same_v<Event, event::PlayerExchange>) {
                stage_ = Stage::exchanged;
                hand_ = e.after;
                ++generation_;  // the chances of the old hand are of no use now
                counted_.reset();
                say_when_counted_ = false;
                show_lines(true);
            }
        },
        event);
}

void CoachPanel::take_up(const TGameState& state) {
    ++generation_;
    counted_.reset();
    say_when_counted_ = false;
    hand_ = state.cards_my;
    marking_ = marking_of(state.marks_my);
    // A zero in the first place stands for no hand on the table.
    const bool dealt = hand_[0] != 0;
    if (!dealt) {
        stage_ = Stage::none;
    } else if (state.change_open) {
        stage_ = Stage::draw;
    } else if (state.hod_count < 2) {
        stage_ = Stage::dealt;  // the draw is still to come
    } else {
        stage_ = Stage::exchanged;  // drawn, or the hand is over
    }
    if (stage_ == Stage::dealt || stage_ == Stage::draw) {
        start_counting();
    }
    // Silent, and with say_when_counted_ cleared above, the numbers also arrive silently unless a
    // card is marked in the meantime.
    show_lines(false);
}

void CoachPanel::rename() {
    show_lines(false);
}

void CoachPanel::start_counting() {
    const int generation = ++generation_;
    counted_.reset();
    const Hand hand = hand_;
    // The worker only carries this pointer along and never looks through it, since the panel may
    // be deleted meanwhile. For the same reason the result is posted to the application object and
    // not to the panel.
    QPointer<CoachPanel> self(this);
    QThreadPool::globalInstance()->start([self, hand, generation] {
        auto counted = std::make_shared<const Counted>(count(hand));
        // Back on the window's thread, where self may be looked at.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, counted, generation] {
                // If the deal made the generation 4 and the exchange made it 5, the result
                // carrying 4 ends here.
                if (self == nullptr || self->generation_ != generation) {
                    return;
                }
                self->counted_ = counted;
                // True when a spoken update in the draw came before the numbers did. It is taken
                // and cleared here, so the wait is answered once.
                const bool say = self->say_when_counted_;
                self->say_when_counted_ = false;
                self->show_lines(say);
                emit self->ready();
            },
            Qt::QueuedConnection);
    });
}

QString CoachPanel::percent(double chance) const {
    const int lang = lang_();
    const QLocale locale(qs(language_of_offset(lang).code));
    QString number;
    // Only an exact 0 or 1 is written without a decimal. A chance of 0.1234 gives 12.3, and 0.9996
    // gives 100.0, which still differs from the certain 100.
    if (chance <= 0.0) {
        number = locale.toString(0);
    } else if (chance >= 1.0) {
        number = locale.toString(100);
    } else {
        number = locale.toString(chance * 100.0, 'f', 1);
    }
    return tx(text_id::kPercent, lang).arg(number);
}

QString CoachPanel::name_of(int index) const {
    const int id = coach::name_text_id(index);
    return tx(id != 0 ? id : text_id::kNoCombination, lang_()).trimmed();
}

QString CoachPanel::slot_numbers(unsigned marking) const {
    QStringList numbers;
    // Places are counted from 1 for the player: marking 5 has bits 0 and 2 set and gives 1 and 3.
    for (int k = 0; k < 5; ++k) {
        if ((marking & (1u << k)) != 0) {
            numbers << QString::number(k + 1);
        }
    }
    return numbers.join(qs(list_separator(lang_())));
}

void CoachPanel::show_lines(bool say) {
    const int lang = lang_();
    heading_->setText(tx(text_id::kCoach, lang));
    const bool has_hand = stage_ != Stage::none;
    hand_line_->setText(
        has_hand ? tx(text_id::kYourHand, lang).arg(name_of(coach::name_index(hand_score(hand_))))
                 : QString());
    QStringList spoken;
    // In the draw the hand's name stays on the panel but is not repeated at each marking click.
    if (say && has_hand && stage_ != Stage::draw) {
        spoken << hand_line_->text();
    }

    const bool draw = stage_ == Stage::draw;
    const bool before_exchange = stage_ == Stage::dealt || draw;
    marked_line_->setVisible(draw);
    for (QLabel* chance : chance_lines_) {
        chance->setVisible(draw);
    }
    win_line_->setVisible(draw);
    best_line_->setVisible(before_exchange);
    if (!before_exchange) {
        say_spoken(spoken, say);
        return;
    }
    if (counted_ == nullptr) {
        marked_line_->setText(tx(text_id::kIfYouKeepAll, lang));
        // Emptied so that the chances of an earlier hand do not stand beside the new one while it
        // is counted.
        for (QLabel* chance : chance_lines_) {
            chance->clear();
        }
        win_line_->clear();
        best_line_->setText(tx(text_id::kCounting, lang));
        // After the deal only the hand's name is said, and the best exchange then appears without
        // a word; in the draw nothing is said until the numbers are there.
        if (say && draw) {
            say_when_counted_ = true;  // heard once they are ready
        }
        say_spoken(spoken, say);
        return;
    }
    const Counted& counted = *counted_;
    if (draw) {
        marked_line_->setText(marking_ == 0
                                  ? tx(text_id::kIfYouKeepAll, lang)
                                  : tx(text_id::kIfYouExchange, lang).arg(slot_numbers(marking_)));
        spoken << marked_line_->text();
        QStringList chances;
        for (int index = 0; index < coach::kNameCount; ++index) {
            const double chance = counted.chances[marking_][static_cast<std::size_t>(index)];
            QString name = name_of(index);
            if (!name.isEmpty()) {
                name[0] = name[0].toUpper();  // it begins the line
            }
            // "Poker!" cries out under the cards; before its chance the cry
            // would run into the colon.
            while (name.endsWith(u'!') || name.endsWith(u'\uFF01')) {
                name.chop(1);
                name = name.trimmed();  // the blank French puts before it
            }
            if (name.startsWith(u'\u00A1')) {
                name.remove(0, 1);  // Spanish opens the cry with ¡
            }
            // Both texts go in with one arg() call, so a percent sign followed by a digit in the
            // first is not taken for a place marker.
            const QString text = tx(text_id::kChanceOfName, lang).arg(name, percent(chance));
            chance_lines_[static_cast<std::size_t>(index)]->setText(text);
            if (chance > 0.0) {
                chances << text;  // a name it cannot become is left unsaid
            }
        }
        spoken << chances.join(qs(list_separator(lang)));
        win_line_->setText(tx(text_id::kChanceToWin, lang).arg(percent(counted.wins[marking_])));
        spoken << win_line_->text();
    }
    // Marking 0 exchanges nothing, so it needs a sentence without card numbers.
    best_line_->setText(
        counted.best.marking == 0
            ? tx(text_id::kBestKeepAll, lang).arg(percent(counted.best.win))
            : tx(text_id::kBestExchange, lang)
                  .arg(slot_numbers(counted.best.marking), percent(counted.best.win)));
    spoken << best_line_->text();
    say_spoken(spoken, say);
}

void CoachPanel::say_spoken(const QStringList& spoken, bool say) {
    if (!say || spoken.isEmpty()) {
        return;
    }
    const int lang = lang_();
    std::string sentences;
    for (const QString& part : spoken) {
        append_sentence(sentences, part.toStdString(), lang);
    }
    end_sentence(sentences, lang);
    // A second tell() for the same part replaces the first, so all the sentences must go in one
    // text.
    announcer_.tell(context_, Announcer::Part::Coach, QString::fromStdString(sentences));
}

}  // namespace tessaro
