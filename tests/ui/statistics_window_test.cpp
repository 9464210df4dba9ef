// The Statistics window: the record of each partner as the window shows it
// and as a screen reader names it, in English and in Russian; the partner
// chooser, Reset and its question, the keys, and texts that fit.
//
// TESSARO_STATISTICS_PICTURES=<folder> saves what the window looks like
// there as PNG files.

#include "ui/statistics_window.h"
#include "engine/player_record.h"
#include "resources/card_names.h"
#include "resources/languages.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "ui/text.h"
#include "ui_test_main.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

using tessaro::MessageBoxes;
using tessaro::PartnerRecord;
using tessaro::PlayerRecord;
using tessaro::StatisticsWindow;

// The macro has to stand at global scope, outside the unnamed namespace below. It registers
// PartnerRecord as a meta type, the form in which a test table stores its column values.
Q_DECLARE_METATYPE(PartnerRecord)

namespace {

// Language offsets, the same kind of number as language.offset in texts_fit_data(). They are
// passed on as the lang argument of show_record() and card_name().
constexpr int kEnglish = 0;
constexpr int kRussian = 1000;

// object is the object name of the label that shows the value; the label with the row's title has
// the same name plus "_title". The name also serves as the expected stop in the Tab walk, so
// renaming a label means changing it here.
struct RowText {
    const char* object;
    const char* english;
    const char* russian;
};

// The rows from top to bottom, as the Tab key walks them.
const std::vector<RowText> kRows{
    {"matches_won", "Matches won", "Выиграно партий"},
    {"matches_lost", "Matches lost", "Проиграно партий"},
    {"matches_unfinished", "Matches left unfinished", "Брошено партий"},
    {"hands_played", "Hands played", "Сыграно раздач"},
    {"hands_won", "Hands won", "Выиграно раздач"},
    {"hands_lost", "Hands lost", "Проиграно раздач"},
    {"hands_folded", "Hands folded", "Раздач с пасом"},
    {"hands_tied", "Hands tied", "Раздач вничью"},
    {"biggest_pot", "Biggest pot won", "Самый большой выигранный банк"},
    {"longest_run", "Longest run of hands won", "Самая длинная серия выигранных раздач"},
    {"best_hand", "Best hand", "Лучшая рука"},
};

// Fills the ten counters with evenly spaced numbers, so that two rows swapped by mistake show up
// as wrong values. counted(7, 3) gives matches_won 7, matches_lost 10 and so on up to longest_run
// 34. The fields of the best hand keep their defaults.
PartnerRecord counted(std::int32_t first, std::int32_t step) {
    PartnerRecord partner;
    std::int32_t value = first;
    for (std::int32_t* field :
         {&partner.matches_won, &partner.matches_lost, &partner.matches_unfinished,
          &partner.hands_played, &partner.hands_won, &partner.hands_lost, &partner.hands_folded,
          &partner.hands_tied, &partner.biggest_pot, &partner.longest_run}) {
        *field = value;
        // This also runs after the last field, so first + 10 * step must still fit an int32. That
        // is why INT32_MAX is only used with a step of 0.
        value += step;
    }
    return partner;
}

// Works on its own copy of the record, so calls can be nested around counted(). best_sum is 40
// whatever the cards are; the expected texts are built from the score and the cards alone.
PartnerRecord with_best(PartnerRecord partner, std::int32_t score, tessaro::Hand cards) {
    partner.best_score = score;
    partner.best_sum = 40;
    partner.best_cards = cards;
    return partner;
}

QString accessible_name(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face != nullptr ? face->text(QAccessible::Name) : QStringLiteral("<none>");
}

// The names of the labels that label object for a screen reader.
QStringList labelled_by(QObject* object) {
    QStringList names;
    // Each entry pairs an interface with its relation; only the interface is needed. The object
    // must have an accessible interface itself, as the result of the query is used directly.
    for (const auto& [face, relation] :
         QAccessible::queryAccessibleInterface(object)->relations(QAccessible::Label)) {
        names << face->text(QAccessible::Name);
    }
    return names;
}

// Searches the children at every depth and returns null if no QLabel has that name. Callers use
// the result directly, so the name must exist.
QLabel* label(QWidget& window, const QString& name) {
    return window.findChild<QLabel*>(name);
}

// The value of a row as shown, its lines joined again.
QString shown_value(QWidget& window, const char* row) {
    // A line break becomes one blank, so "King of Spades,\nKing of Hearts" compares equal to the
    // unbroken text. This suits languages that put a blank after the separator; the Japanese test
    // removes the breaks itself.
    return label(window, QString::fromLatin1(row))->text().replace(QLatin1Char('\n'), ' ');
}

// The values of the rows, top to bottom.
QStringList shown_values(QWidget& window) {
    QStringList values;
    for (const RowText& row : kRows) {
        values << shown_value(window, row.object);
    }
    return values;
}

// The order of the fields must match kRows and counted(), because the results are compared
// position by position with shown_values(). Numbers are expected as plain digits without grouping:
// INT32_MAX reads "2147483647".
QStringList values_of(const PartnerRecord& partner, const QString& best_hand) {
    QStringList values;
    for (std::int32_t value :
         {partner.matches_won, partner.matches_lost, partner.matches_unfinished,
          partner.hands_played, partner.hands_won, partner.hands_lost, partner.hands_folded,
          partner.hands_tied, partner.biggest_pot, partner.longest_run}) {
        values << QString::number(value);
    }
    return values << best_hand;
}

// Does nothing while the variable is unset or empty. The folder is created when needed, and the
// outcome of saving is not checked, so pictures have no influence on the test result.
void save_picture(QWidget& window, const QString& name) {
    const QByteArray folder = qgetenv("TESSARO_STATISTICS_PICTURES");
    if (!folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        window.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + ".png");
    }
}

// Opens the window on the record, runs inspect while it is open, then closes it
// unless inspect did.
void with_window(
    const PlayerRecord& record, int girl, int lang,
    const std::function<void(StatisticsWindow&)>& inspect,
    std::function<bool()> reset = [] { return true; }) {
    StatisticsWindow window(nullptr);
    bool inspected = false;
    // The timer is set before show_record() because that call returns only once the window is
    // closed. A delay of 0 lets inspect run as soon as the window's event loop turns.
    QTimer::singleShot(0, &window, [&] {
        inspected = true;
        inspect(window);
        // A failed QCOMPARE in inspect returns from that lambda only, so control still reaches
        // this point and the window is closed. Without this the loop in show_record() would go on
        // waiting. A window that inspect has closed keeps its own result.
        if (window.isVisible()) {
            window.reject();
        }
    });
    window.show_record(record, girl, lang, std::move(reset));
    // Guards against a show_record() that returns without running an event loop: none of the
    // checks in inspect would have run, and the test would pass for nothing.
    QVERIFY(inspected);
}

}  // namespace

// QTest calls init() and cleanup() around every data row, not just once per test function. The
// window itself lives inside with_window(), so the only state carried from one to the other is
// unexpected_ and the handlers installed in MessageBoxes.
class StatisticsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { tessaro::prepare_application(); }

    void init() {
        // A box that a fault would open must not block the run.
        unexpected_.clear();
        // Both handlers note the text and return at once, and cleanup() then fails the row. The
        // asker answers no, so an unexpected question cannot lead to a reset. A test that expects
        // a question installs its own asker after this.
        MessageBoxes::set_answerer([this](QWidget*, const QString& text) { unexpected_ << text; });
        MessageBoxes::set_asker([this](QWidget*, const QString& text) {
            unexpected_ << text;
            return false;
        });
    }

    void cleanup() {
        QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join(" | ")));
        // The handlers refer to this object or, after reset_asks_first(), to local variables of a
        // function that has already returned. They must be gone before anything can call them
        // again.
        MessageBoxes::set_answerer({});
        MessageBoxes::set_asker({});
        // A window left open could keep the focus and the active state that the next row's key
        // presses depend on.
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.cbegin(), windows.cend(),
                             [](const QWidget* window) { return window->isVisible(); }));
    }

    void values_and_their_names_data() {
        QTest::addColumn<PartnerRecord>("partner");
        QTest::addColumn<int>("girl");
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("best_hand");

        // A default record: the ten counters show their initial values and the best hand is
        // replaced by a text saying there is none.
        const PartnerRecord fresh;
        QTest::newRow("nothing played yet") << fresh << 1 << kEnglish << "none yet";
        QTest::newRow("nothing played yet, Russian") << fresh << 1 << kRussian << "пока нет";

        // Card codes run from 1 to 52 in suits of thirteen: clubs, diamonds, hearts, spades, each
        // from ace to king. Code 25 is (25 - 1) / 13 = 1, diamonds, with remainder 11, the queen.
        // The expected text lists the cards in the order they are stored.
        const PartnerRecord full_house = with_best(counted(7, 3), 135, {52, 39, 13, 25, 38});
        QTest::newRow("full house")
            << full_house << 5 << kEnglish
            << "Full House — King of Spades, King of Hearts, King of Clubs, Queen of Diamonds, "
               "Queen of Hearts";
        QTest::newRow("full house, Russian")
            << full_house << 5 << kRussian
            << "Полный дом — король пик, король червей, король треф, дама бубен, дама червей";

        // Codes 1, 14, 27 and 40 are thirteen apart, hence the same rank in all four suits.
        // Partner 12 is also the last entry of the chooser.
        const PartnerRecord four_aces = with_best(counted(1, 1), 614, {1, 14, 27, 40, 2});
        QTest::newRow("four of a kind") << four_aces << 12 << kEnglish
                                        << "Poker! — Ace of Clubs, Ace of Diamonds, Ace of "
                                           "Hearts, Ace of Spades, Two of Clubs";
        QTest::newRow("four of a kind, Russian")
            << four_aces << 12 << kRussian
            << "Каре! — туз треф, туз бубен, туз червей, туз пик, "
               "двойка треф";

        // Score 0 with five cards is a hand that was played but forms no combination. It must read
        // differently from a record without any best hand. The counters start at 0 here, so a zero
        // has to be shown as a number too.
        const PartnerRecord high_card = with_best(counted(0, 2), 0, {1, 16, 31, 46, 9});
        QTest::newRow("no combination")
            << high_card << 2 << kEnglish
            << "no combination — Ace of Clubs, Three of Diamonds, Five of Hearts, Seven of "
               "Spades, Nine of Clubs";
        QTest::newRow("no combination, Russian")
            << high_card << 2 << kRussian
            << "без комбинации — туз треф, тройка бубен, пятёрка червей, семёрка пик, девятка "
               "треф";

        // Counters without a best hand: the text for "none" depends on the best hand fields, not
        // on whether anything was played.
        PartnerRecord largest = counted(INT32_MAX, 0);
        QTest::newRow("largest counts") << largest << 9 << kRussian << "пока нет";
    }

    void values_and_their_names() {
        QFETCH(PartnerRecord, partner);
        QFETCH(int, girl);
        QFETCH(int, lang);
        QFETCH(QString, best_hand);

        // The other partners' records must not show through.
        PlayerRecord record;
        // The order matters: first every partner gets 900 to 909, then the tested one is
        // overwritten. None of the tested records holds these numbers, so a window that reads the
        // wrong partner is caught.
        record.partners.fill(counted(900, 1));
        record.of(girl) = partner;
        const QStringList expected = values_of(partner, best_hand);
        with_window(record, girl, lang, [&](StatisticsWindow& window) {
            QCOMPARE(shown_values(window), expected);
            for (std::size_t k = 0; k < kRows.size(); ++k) {
                const QString title =
                    QString::fromUtf8(lang == kRussian ? kRows[k].russian : kRows[k].english);
                QCOMPARE(label(window, QString::fromLatin1(kRows[k].object) + "_title")->text(),
                         title);
                // The value label carries the title in its accessible name, for example "Hands
                // won: 19", so the number makes sense when the focus lands on it. For the best
                // hand the expected value is unbroken, so line breaks must not get into the name.
                QCOMPARE(accessible_name(label(window, QString::fromLatin1(kRows[k].object))),
                         title + ": " + expected[static_cast<qsizetype>(k)]);
            }
            auto* chooser = window.findChild<QComboBox*>("partner");
            // Partners are numbered from 1 and chooser rows from 0: partner 5 is row 4.
            QCOMPARE(chooser->currentIndex(), girl - 1);
            QCOMPARE(chooser->count(), 12);
            // Each run of characters other than Latin letters becomes one hyphen, which makes the
            // row's tag fit for a file name: "full house, Russian" gives
            // "statistics-full-house-Russian".
            save_picture(window, QStringLiteral("statistics-%1")
                                     .arg(QTest::currentDataTag())
                                     .replace(QRegularExpression("[^a-zA-Z]+"), "-"));
        });
    }

    void every_control_named_in_the_language_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QStringList>("names");  // window, heading, chooser's label, Reset, Close
        QTest::newRow("English") << kEnglish
                                 << QStringList{"Statistics",
                                                "This is how you have played against me", "Partner",
                                                "Reset", "Close"};
        QTest::newRow("Russian") << kRussian
                                 << QStringList{"Статистика", "Вот как ты играешь против меня",
                                                "Партнёрша", "Сбросить", "Закрыть"};
    }

    void every_control_named_in_the_language() {
        QFETCH(int, lang);
        QFETCH(QStringList, names);
        with_window(PlayerRecord{}, 3, lang, [&](StatisticsWindow& window) {
            QCOMPARE(window.windowTitle(), names[0]);
            QCOMPARE(accessible_name(&window), names[0]);
            QCOMPARE(accessible_name(label(window, "heading")), names[1]);
            // A reader says the chooser's label, then her name.
            auto* chooser = window.findChild<QComboBox*>("partner");
            // The chooser's own name is the partner currently chosen, so the word "Partner" has to
            // reach the reader through the label relation instead.
            QCOMPARE(labelled_by(chooser), QStringList{names[2]});
            QCOMPARE(accessible_name(chooser), QString("Chloe"));
            QCOMPARE(accessible_name(window.findChild<QPushButton*>("reset")), names[3]);
            QCOMPARE(accessible_name(window.findChild<QPushButton*>("close")), names[4]);
            QCOMPARE(accessible_name(label(window, "portrait")), QString("Chloe"));
            // Whatever else shows something or takes the focus has a name too.
            for (QWidget* widget : window.findChildren<QWidget*>()) {
                // Hidden children are passed over. Labels count even if they cannot take the
                // focus, because a reader can still come to them.
                if (widget->isVisible() && (qobject_cast<QLabel*>(widget) != nullptr ||
                                            widget->focusPolicy() != Qt::NoFocus)) {
                    QVERIFY2(!accessible_name(widget).isEmpty(), qPrintable(widget->objectName()));
                }
            }
        });
    }

    void chooser_switches_partner() {
        PlayerRecord record;
        // Three neighbouring or distant partners with different numbers: 1 to 10, 50 to 68 in
        // steps of 2, and 300 throughout. Whichever record is shown can be told from the values
        // alone.
        record.of(3) = counted(1, 1);
        record.of(4) = with_best(counted(50, 2), 135, {52, 39, 13, 25, 38});
        record.of(12) = counted(300, 0);
        with_window(record, 3, kEnglish, [&](StatisticsWindow& window) {
            auto* chooser = window.findChild<QComboBox*>("partner");
            QCOMPARE(chooser->currentText(), QString("Chloe"));
            QCOMPARE(shown_values(window), values_of(record.of(3), "none yet"));

            // The window stays open while the partner changes, so the shown values, their
            // accessible names and the portrait's name must all be refreshed by the chooser.
            QTest::keyClick(chooser, Qt::Key_Down);
            QCOMPARE(chooser->currentText(), QString("Daria"));
            const QString full_house =
                "Full House — King of Spades, King of Hearts, King of Clubs, Queen of Diamonds, "
                "Queen of Hearts";
            QCOMPARE(shown_values(window), values_of(record.of(4), full_house));
            QCOMPARE(accessible_name(label(window, "best_hand")), "Best hand: " + full_house);
            // hands_won is the fifth counter: 50 + 4 * 2 = 58.
            QCOMPARE(accessible_name(label(window, "hands_won")), QString("Hands won: 58"));
            QCOMPARE(accessible_name(label(window, "portrait")), QString("Daria"));

            // Going from a partner with a best hand to one without also proves that the old hand's
            // text does not stay behind.
            QTest::keyClick(chooser, Qt::Key_End);
            QCOMPARE(chooser->currentText(), QString("Lola"));
            QCOMPARE(shown_values(window), values_of(record.of(12), "none yet"));
            QCOMPARE(accessible_name(label(window, "best_hand")), QString("Best hand: none yet"));
        });
    }

    // Japanese parts the cards with 、 and no blank: the row is said so, and
    // shown so, broken into lines only between two cards.
    void best_hand_parted_as_the_language_writes_a_list() {
        constexpr int kJapanese = 10000;
        PlayerRecord record;
        record.of(1) = with_best(counted(1, 1), 614, {1, 14, 27, 40, 2});
        with_window(record, 1, kJapanese, [&](StatisticsWindow& window) {
            QStringList cards;
            for (const int code : {1, 14, 27, 40, 2}) {
                // The expected names come from card_name() itself, so this test depends on how the
                // list is parted and not on the wording of the translation.
                cards << tessaro::qs(tessaro::card_name(code, kJapanese));
            }
            const QString listed = cards.join(QString::fromUtf8("\u3001"));
            const QString said = accessible_name(label(window, "best_hand"));
            // Only the end is compared: the dash and the whole list, without a break. The row
            // title and the name of the combination stand before it and are left open.
            QVERIFY2(said.endsWith(QString::fromUtf8(" \u2014 ") + listed), qPrintable(said));
            const QString shown = label(window, "best_hand")->text();
            QVERIFY2(shown.contains(QLatin1Char('\n')), "five card names need more than a line");
            QVERIFY2(!shown.contains(QStringLiteral(", ")), qPrintable(shown));
            QString unbroken = shown;
            // The breaks are removed, not turned into blanks as shown_value() does, since a blank
            // would not match a list parted by 、 alone.
            unbroken.remove(QLatin1Char('\n'));
            QVERIFY2(unbroken.endsWith(listed), qPrintable(shown));
            save_picture(window, QStringLiteral("statistics-japanese"));
        });
    }

    // key: how Reset is pressed (0: a click, else the key with Reset focused);
    // answer: the player's answer to the question; cleared: reset() empties
    // the record; kept: what reset() returns.
    void reset_asks_first_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("lang");
        QTest::newRow("answered no") << 0 << false << false << false << kEnglish;
        QTest::newRow("answered yes") << int(Qt::Key_Return) << true << true << true << kRussian;
        // reset() empties the record in memory but returns false. The window must show the emptied
        // record all the same, and no message box may appear through the answerer, or cleanup()
        // fails.
        QTest::newRow("yes, but not written")
            << int(Qt::Key_Space) << true << true << false << kEnglish;
    }

    void reset_asks_first() {
        QFETCH(int, key);
        QFETCH(bool, answer);
        QFETCH(bool, cleared);
        QFETCH(bool, kept);
        QFETCH(int, lang);

        PlayerRecord record;
        record.partners.fill(with_best(counted(4, 5), 614, {1, 14, 27, 40, 2}));
        // A copy, because the reset callback may empty record before the comparison below.
        const PartnerRecord before = record.of(6);
        QStringList questions;
        bool asked_over_window = false;
        int resets = 0;
        with_window(
            record, 6, lang,
            [&](StatisticsWindow& window) {
                // Takes the place of the asker from init(), which would note the question as
                // unexpected. It answers at once, so the click or key press below returns with the
                // whole reset already done.
                MessageBoxes::set_asker([&](QWidget* parent, const QString& text) {
                    asked_over_window = parent == &window;
                    questions << text;
                    return answer;
                });
                auto* reset = window.findChild<QPushButton*>("reset");
                if (key == 0) {
                    QTest::mouseClick(reset, Qt::LeftButton);
                } else {
                    // Setting the focus and sending keys only work reliably once the window is
                    // active; the mouse click above does not need this.
                    QVERIFY(QTest::qWaitForWindowActive(&window));
                    reset->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(reset, Qt::Key(key));
                }
                // Pressing Reset must leave the window open. With Return this is not a matter of
                // course, since the same key closes the window from the chooser or a value, as
                // keys_close() checks.
                QVERIFY(window.isVisible());
                const PartnerRecord& now = record.of(6);
                const QString none = lang == kRussian ? "пока нет" : "none yet";
                const QString best_hand =
                    lang == kRussian
                        ? "Каре! — туз треф, туз бубен, туз червей, туз пик, двойка треф"
                        : "Poker! — Ace of Clubs, Ace of Diamonds, Ace of Hearts, Ace of Spades, "
                          "Two of Clubs";
                // When not cleared, the counters are still 4, 9 and so on up to 49, and the four
                // aces are still named.
                QCOMPARE(shown_values(window),
                         cleared ? values_of(PartnerRecord{}, none) : values_of(before, best_hand));
                // Checks the record as well as the labels, so a window that merely blanks its
                // texts would fail.
                QCOMPARE(now == PartnerRecord{}, cleared);
                const QString won_title = lang == kRussian ? "Выиграно партий: " : "Matches won: ";
                QCOMPARE(accessible_name(label(window, "matches_won")),
                         won_title + (cleared ? "0" : "4"));
            },
            [&] {
                ++resets;
                if (cleared) {
                    // Empties all partners, as the question announces. The window was given this
                    // same object by reference, so it can show the new values without being handed
                    // another record.
                    record = PlayerRecord{};
                }
                return kept;
            });
        const QString question = lang == kRussian ? "Забыть все партии и раздачи, что ты сыграл "
                                                    "против всех нас?"
                                                  : "Shall I forget every match and every hand "
                                                    "you have played against all of us?";
        // Compares the whole list, so a question asked twice fails as well as a wrong wording.
        QCOMPARE(questions, QStringList{question});
        QVERIFY(asked_over_window);
        // After a no, the callback must not have run at all; after a yes, exactly once, even when
        // it returns false.
        QCOMPARE(resets, answer ? 1 : 0);
    }

    void tab_walks_chooser_values_buttons() {
        with_window(PlayerRecord{}, 1, kEnglish, [](StatisticsWindow& window) {
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QStringList walk{QApplication::focusWidget()->objectName()};
            // 11 values, Reset, Close and the return to the chooser make 14 steps. With the
            // starting point, walk holds 15 names, and the last equals the first, which shows that
            // the Tab order is a closed ring.
            for (std::size_t k = 0; k < kRows.size() + 3; ++k) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                walk << QApplication::focusWidget()->objectName();
                if (walk.last() == "hands_won") {
                    save_picture(window, "statistics-focus");
                }
            }
            QStringList expected{"partner"};
            for (const RowText& row : kRows) {
                expected << row.object;
            }
            expected << "reset"
                     << "close"
                     << "partner";
            QCOMPARE(walk, expected);
            // From the chooser, one step backwards must wrap to Close, the last stop of the ring.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString("close"));
        });
    }

    // Escape and Enter both close the window but with different results, and each is tried from
    // the chooser and from a value, as either widget could swallow the key.
    void keys_close_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Escape on the chooser")
            << "partner" << int(Qt::Key_Escape) << int(QDialog::Rejected);
        QTest::newRow("Escape on a value")
            << "best_hand" << int(Qt::Key_Escape) << int(QDialog::Rejected);
        QTest::newRow("Enter on the chooser")
            << "partner" << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Enter on a value")
            << "hands_won" << int(Qt::Key_Return) << int(QDialog::Accepted);
    }

    void keys_close() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, result);
        with_window(PlayerRecord{}, 1, kEnglish, [&](StatisticsWindow& window) {
            QVERIFY(QTest::qWaitForWindowActive(&window));
            auto* target = window.findChild<QWidget*>(focus);
            target->setFocus(Qt::TabFocusReason);
            // Makes sure the named widget really accepted the focus; otherwise the key would not
            // test what the row's name says.
            QCOMPARE(QApplication::focusWidget(), target);
            QTest::keyClick(target, Qt::Key(key));
            // The key must have closed the window by now. with_window() then finds it hidden and
            // does not call reject(), which would cover up the result compared next.
            QVERIFY(!window.isVisible());
            QCOMPARE(window.result(), result);
        });
    }

    // The window keeps its size in both languages; every text must fit it,
    // the best hand with the widest five cards there are and each combination.
    void texts_fit_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("score");
        // Every language in the list is tried with each score, so a newly added language is
        // covered without a change here.
        for (const tessaro::Language& language : tessaro::languages()) {
            // One score per combination name, and one that names none.
            for (const int score : {0, 20, 45, 92, 115, 200, 400, 600}) {
                QTest::addRow("%s, score %d", language.word.data(), score)
                    << language.offset << score;
            }
        }
    }

    void texts_fit() {
        QFETCH(int, lang);
        QFETCH(int, score);

        // The five cards whose names are widest in the font of the best hand.
        const QFont font = [] {
            StatisticsWindow probe(nullptr);
            return label(probe, "best_hand")->font();
        }();
        const QFontMetrics metrics(font);
        std::vector<int> codes(52);
        for (int code = 1; code <= 52; ++code) {
            codes[static_cast<std::size_t>(code - 1)] = code;
        }
        // Widest name first. Cards of equal width keep the order of their codes, so the same five
        // cards are chosen on every run with the same font. As each code occurs once, the five are
        // distinct.
        std::stable_sort(codes.begin(), codes.end(), [&](int a, int b) {
            return metrics.horizontalAdvance(QString::fromStdString(tessaro::card_name(a, lang))) >
                   metrics.horizontalAdvance(QString::fromStdString(tessaro::card_name(b, lang)));
        });
        PlayerRecord record;
        // INT32_MAX has ten digits, as many as a counter can show.
        record.of(7) = with_best(counted(INT32_MAX, 0), score,
                                 {codes[0], codes[1], codes[2], codes[3], codes[4]});

        with_window(record, 7, lang, [&](StatisticsWindow& window) {
            QVERIFY(!label(window, "best_hand")->text().isEmpty());
            const QRect inside(QPoint(0, 0), window.size());
            for (QLabel* shown : window.findChildren<QLabel*>()) {
                const QString name = shown->objectName();
                // geometry() is given in the parent's coordinates, so comparing it with the
                // window's rectangle holds for labels placed directly in the window.
                QVERIFY2(inside.contains(shown->geometry()), qPrintable(name));
                const QRect room = shown->contentsRect();
                const QStringList lines = shown->text().split(QLatin1Char('\n'));
                // Three lines at a spacing of 20 pixels need 60 pixels of contents height.
                // contentsRect() leaves out frame and margins, so text that would run into them
                // counts as too large.
                QVERIFY2(lines.size() * shown->fontMetrics().lineSpacing() <= room.height(),
                         qPrintable(name));
                for (const QString& line : lines) {
                    QVERIFY2(shown->fontMetrics().horizontalAdvance(line) <= room.width(),
                             qPrintable(name + ": " + line));
                }
            }
            // A title stops short of where its value may begin.
            for (const RowText& row : kRows) {
                QLabel* value = label(window, row.object);
                QLabel* title = label(window, QString::fromLatin1(row.object) + "_title");
                // contentsRect() starts from the label's own corner. Moving it by pos() brings it
                // into the coordinates of the title's geometry, so that the two can be compared.
                const QRect value_room = value->contentsRect().translated(value->pos());
                // Either side by side or one above the other is fine. right() and bottom() name
                // the last pixel inside: a title at x 10, 100 wide, ends at 109, so the value may
                // begin at 110.
                QVERIFY2(title->geometry().right() < value_room.left() ||
                             title->geometry().bottom() < value_room.top(),
                         row.object);
            }
            for (QPushButton* button : window.findChildren<QPushButton*>()) {
                QVERIFY(inside.contains(button->geometry()));
                // The text must leave at least 16 pixels of the button's width free: on a button
                // 100 wide it may take up to 84.
                QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) <=
                             button->width() - 16,
                         qPrintable(button->text()));
            }
            auto* chooser = window.findChild<QComboBox*>("partner");
            QVERIFY(chooser->width() >= chooser->sizeHint().width());
            // Two pictures per language are enough to look at, one with a combination's name and
            // one without; the other scores are only measured.
            if (score == 600 || score == 0) {
                save_picture(window, QStringLiteral("statistics-widest-%1-%2")
                                         .arg(tessaro::qs(tessaro::language_of_offset(lang).code))
                                         .arg(score));
            }
        });
    }

  private:
    // Texts of message boxes that no test asked for. Emptied by init(), filled by its handlers,
    // and required to be empty in cleanup().
    QStringList unexpected_;
};

TESSARO_UI_TEST("statistics_window", StatisticsWindowTest)
#include "statistics_window_test.moc"
