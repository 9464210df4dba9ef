// The coach beside the table: what it shows and says for the hand on the
// table, and that it changes nothing of the game, the window or the speech
// while it is off.
#include "engine/coach.h"
#include "ui/announcer.h"
#include "ui/application.h"
#include "ui/coach_panel.h"
#include "ui_fixture.h"
#include "ui_test_main.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using tessaro::testing::Table;
using tessaro::testing::whole_hand_script;

namespace {

// What the game said since the last look, as one text.
class Heard {
  public:
    explicit Heard(Table& table) : heard_(table) {}
    QString take() { return heard_.take().join(u'\n'); }

  private:
    tessaro::testing::Heard heard_;
};

QString line(Table& table, const char* name) {
    auto* label = table.form1().findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr && label->isVisible() ? label->text() : QString();
}

QStringList chance_lines(Table& table) {
    QStringList lines;
    for (QLabel* label : table.form1().findChildren<QLabel*>(QStringLiteral("CoachChance"))) {
        lines << label->text();
    }
    return lines;
}

// The scripted hand dealt and called twice: the draw is open.
void to_the_draw(Table& table) {
    for (const char* button : {"ToolButton1", "ToolButton6", "ToolButton6"}) {
        table.click(button);
    }
}

// Discard, and called twice: the hand is shown down.
void to_the_showdown(Table& table) {
    for (const char* button : {"ToolButton3", "ToolButton6", "ToolButton6"}) {
        table.click(button);
    }
}

bool wait_counted(Table& table) {
    return QTest::qWaitFor(
        [&table] { return table.form1().coach() != nullptr && table.form1().coach()->counted(); },
        20000);
}

// The cards, the marks, the money and the pot after a whole hand.
QString outcome(Table& table) {
    const tessaro::TGameState& s = table.form1().state();
    QStringList parts;
    for (std::size_t k = 0; k < 5; ++k) {
        parts << QString::number(s.cards_my[k]) << QString::number(s.cards_ai[k]);
    }
    parts << QString::number(s.money_my) << QString::number(s.money_ai) << QString::number(s.bank);
    return parts.join(u' ');
}

}  // namespace

class CoachTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { tessaro::prepare_application(); }

    // The hand's name after the deal and after the exchange, and in the draw
    // the chances of the marking as the player changes it.
    void names_the_hand_and_follows_the_marks() {
        Table table("[Configuration]\nCoach=1\n");
        QVERIFY(table.find<QAction>("Coach")->isChecked());
        whole_hand_script(table);
        Heard heard(table);
        table.start_match(1);
        heard.take();

        table.click("ToolButton1");
        QCOMPARE(line(table, "CoachHand"), QString("Your hand: Three-tuple"));
        QVERIFY2(heard.take().contains("Your hand: Three-tuple."), "the name is said");
        QVERIFY(wait_counted(table));
        QVERIFY2(heard.take().isEmpty(),
                 "the chances wait for the draw: the cards are not cut off");
        table.click("ToolButton6");
        table.click("ToolButton6");  // the draw opens
        QCOMPARE(line(table, "CoachMarked"), QString("If you keep all five cards:"));
        QVERIFY(chance_lines(table).contains("Three-tuple: 100%"));
        QVERIFY(chance_lines(table).contains("Poker: 0%"));
        const QString opened = heard.take();
        QVERIFY2(opened.contains("If you keep all five cards: Three-tuple: 100%."),
                 qPrintable(opened));
        QVERIFY2(!opened.contains("Pair: 0%"), "a name it cannot become is left unsaid");

        // Slot 5 given up: 43 cards may come (the 52 less his four and her
        // five); the last ace is one of them unless she holds it, 42 times
        // in 47: 42 / 47 / 43 = 2.08 %; a deuce for the full house, three
        // times that.
        table.form1().aimageClick(4);
        QCOMPARE(line(table, "CoachMarked"), QString("If you exchange cards 5:"));
        QVERIFY(chance_lines(table).contains("Poker: 2.1%"));
        QVERIFY(chance_lines(table).contains("Full House: 6.2%"));
        const QString marked = heard.take();
        QVERIFY2(marked.contains("If you exchange cards 5: ") && marked.contains("Poker: 2.1%"),
                 qPrintable(marked));
        QVERIFY(line(table, "CoachWin").startsWith("Your chance to win: "));
        const tessaro::coach::BestExchange best =
            tessaro::coach::best_exchange(table.form1().state().cards_my);
        QVERIFY(line(table, "CoachBest")
                    .startsWith(best.marking == 0 ? "Best exchange: keep all"
                                                  : "Best exchange: cards "));

        table.click("ToolButton3");  // Discard: the fourth ace
        QCOMPARE(line(table, "CoachHand"), QString("Your hand: Poker!"));
        QVERIFY(line(table, "CoachMarked").isEmpty());
        QVERIFY(line(table, "CoachBest").isEmpty());
        const QString exchanged = heard.take();
        QVERIFY2(exchanged.contains("Your hand: Poker! "), qPrintable(exchanged));
    }

    // On, off and on again: the same hand plays out to the same cards and
    // money as without the coach (it takes nothing from the game's random
    // source); off, the window is the table alone again and says nothing of
    // the coach.
    void changes_nothing_of_the_game() {
        QString without;
        {
            Table table;
            whole_hand_script(table);
            table.start_match(1);
            to_the_draw(table);
            table.form1().aimageClick(4);
            to_the_showdown(table);
            without = outcome(table);
            QCOMPARE(table.form1().width(), 674);
        }
        Table table;
        whole_hand_script(table);
        Heard heard(table);
        table.start_match(1);
        table.find<QAction>("Coach")->trigger();
        QVERIFY(table.form1().coach() != nullptr);
        QTRY_VERIFY(table.form1().width() > 674);
        QVERIFY(table.config().find("Coach=1") != std::string::npos);
        to_the_draw(table);
        QVERIFY(wait_counted(table));
        table.form1().aimageClick(4);
        table.find<QAction>("Coach")->trigger();  // off in the middle of the draw
        QVERIFY(table.form1().coach() == nullptr);
        QVERIFY(table.config().find("Coach=0") != std::string::npos);
        QTRY_COMPARE(table.form1().width(), 674);
        heard.take();
        to_the_showdown(table);
        QCOMPARE(outcome(table), without);
        const QString said = heard.take();
        QVERIFY2(!said.contains("Your hand") && !said.contains("chance"), qPrintable(said));
        QVERIFY(table.find<QLabel>("Label13")->isVisible());  // the table is shown again
    }

    // Switched on in the middle of the draw, or with a match taken up: it
    // counts the hand on the table.
    void comes_in_with_the_hand_on_the_table() {
        Table table;
        whole_hand_script(table);
        table.start_match(1);
        to_the_draw(table);
        table.form1().aimageClick(4);
        table.find<QAction>("Coach")->trigger();
        QCOMPARE(line(table, "CoachHand"), QString("Your hand: Three-tuple"));
        QCOMPARE(line(table, "CoachBest"), QString("Counting…"));
        QVERIFY(wait_counted(table));
        QCOMPARE(line(table, "CoachMarked"), QString("If you exchange cards 5:"));
        QVERIFY(chance_lines(table).contains("Poker: 2.1%"));
    }
};

TESSARO_UI_TEST("coach", CoachTest)
#include "coach_test.moc"
