// What a screen reader finds in the windows, and the keys that play the game:
// card names in both languages, names that follow the table and the language,
// the roles, and every move from the keyboard.

#include "resources/card_names.h"
#include "ui/application.h"
#include "ui/focus_ring.h"
#include "ui/message_box.h"
#include "ui_fixture.h"
#include "ui_test_main.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include <set>
#include <string>

using tessaro::testing::Table;
using tessaro::testing::when_modal;

namespace {

// Three aces, a deuce and a three for the player (codes 1, 14, 27, 2, 16);
// nothing for the partner; her opening bet 10 and her answer 1.
void deal_script(Table& table) {
    // Values are taken from the front in the order queued, so the ten cards must come before her
    // bets. Tests that play further append their values after this call.
    table.random().add({1, 14, 27, 2, 16, 5, 19, 33, 47, 10});
    table.random().add({2, 0});
}

QString name_of(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face != nullptr ? face->text(QAccessible::Name) : QStringLiteral("<none>");
}

// Takes a name pattern with %1 and the number of the first of five widgets: "Image%1" from 6 reads
// Image6 to Image10.
QStringList names(Table& table, const char* first, int from) {
    QStringList out;
    for (int k = from; k < from + 5; ++k) {
        out << name_of(table.find<QWidget>(qPrintable(QString::fromLatin1(first).arg(k))));
    }
    return out;
}
QStringList player_names(Table& table) {
    return names(table, "aimage%1", 1);
}
QStringList partner_names(Table& table) {
    return names(table, "Image%1", 6);
}

// Needs both flags, so a card that does not offer a check box at all counts as unchecked.
bool checked(Table& table, int slot) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(
        table.find<QWidget>(qPrintable(QStringLiteral("aimage%1").arg(slot))));
    return face->state().checkable && face->state().checked;
}

void activate(QWidget* window) {
    // isActiveWindow() may already answer true for a modal dialog whose activation
    // the platform has not delivered yet; keys need the application's active window.
    window->activateWindow();
    // A timeout only warns. The caller goes on to send its keys, and the failure then shows in the
    // test's own comparisons.
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) {
        qWarning("%s did not become the active window", qPrintable(window->objectName()));
    }
}

// A check that failed inside a modal dialog must not leave it open.
void close_if_open(QWidget* dialog) {
    // The cast holds only for a QDialog, so no other kind of widget may be passed. After a normal
    // close the dialog is hidden and this does nothing.
    if (dialog->isVisible()) {
        static_cast<QDialog*>(dialog)->reject();
    }
}

// Sends the keys to the main window, where the game's shortcuts live. Keys for an open dialog or
// the console line go straight to the focused widget instead.
void press(Table& table, QKeySequence keys) {
    activate(&table.form1());
    QTest::keySequence(&table.form1(), keys);
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test that plays builds its own Table, so no state passes from one to
// the next.
class AccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before all the other slots, so the application is prepared before the first Table
    // exists.
    void initTestCase() { tessaro::prepare_application(); }

    void card_names_in_both_languages_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("first") << 1 << "Ace of Clubs"
                               << "туз треф";
        QTest::newRow("deuce") << 2 << "Two of Clubs"
                               << "двойка треф";
        QTest::newRow("end of a block") << 13 << "King of Clubs"
                                        << "король треф";
        QTest::newRow("next block") << 14 << "Ace of Diamonds"
                                    << "туз бубен";
        // Codes run in blocks of 13 in the order clubs, diamonds, hearts, spades: 36 = 2 * 13 + 10
        // is the ten of the third block, and 51 = 3 * 13 + 12 the queen of the fourth.
        QTest::newRow("ten") << 36 << "Ten of Hearts"
                             << "десятка червей";
        QTest::newRow("queen of spades") << 51 << "Queen of Spades"
                                         << "дама пик";
        QTest::newRow("last") << 52 << "King of Spades"
                              << "король пик";
        // Codes outside 1 to 52 are no faces and must give an empty name in both languages.
        QTest::newRow("no card") << 0 << ""
                                 << "";
        QTest::newRow("between faces and backs") << 53 << ""
                                                 << "";
        QTest::newRow("a back") << 54 << ""
                                << "";
    }
    void card_names_in_both_languages() {
        QFETCH(int, code);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        // The second argument selects the language: 0 for English, 1000 for Russian.
        QCOMPARE(QString::fromStdString(tessaro::card_name(code, 0)), english);
        QCOMPARE(QString::fromStdString(tessaro::card_name(code, 1000)), russian);
    }

    void every_card_has_a_name_of_its_own() {
        for (int lang : {0, 1000}) {
            std::set<std::string> seen;
            for (int code = 1; code <= 52; ++code) {
                const std::string name = tessaro::card_name(code, lang);
                // insert() reports false for a name already seen, so one check covers both empty
                // and repeated names. The set is new for each language.
                QVERIFY2(!name.empty() && seen.insert(name).second, name.c_str());
            }
        }
    }

    void names_follow_the_table_and_the_language() {
        Table table;
        deal_script(table);
        table.start_match(1);
        QCOMPARE(name_of(table.find<QWidget>("aimage21")), QString("Anna, stage 1 of 5"));
        press(table, Qt::Key_F1);
        QCOMPARE(player_names(table),
                 (QStringList{"Ace of Clubs", "Ace of Diamonds", "Ace of Hearts", "Two of Clubs",
                              "Three of Diamonds"}));
        // The partner's cards are face down, so all five must read alike and give nothing of her
        // hand away.
        QCOMPARE(partner_names(table), QStringList(5, "card back"));
        QCOMPARE(name_of(table.find<QLabel>("Label2")), QString("My Rate 10"));

        table.find<QAction>("N9")->trigger();  // Russian
        // The names are read again with no new deal in between, so the language switch itself must
        // refresh those of cards already on the table.
        QCOMPARE(player_names(table), (QStringList{"туз треф", "туз бубен", "туз червей",
                                                   "двойка треф", "тройка бубен"}));
        QCOMPARE(partner_names(table), QStringList(5, "закрытая карта"));
        QCOMPARE(name_of(table.find<QWidget>("aimage21")), QString("Anna, стадия 1 из 5"));
        table.find<QAction>("N10")->trigger();
        QCOMPARE(player_names(table)[4], QString("Three of Diamonds"));
    }

    void no_picture_of_the_table_is_left_unnamed() {
        Table table;
        deal_script(table);
        table.start_match(1);
        press(table, Qt::Key_F1);
        // Every picture a screen reader meets in the main window, as it walks the tree.
        QStringList unnamed;
        int pictures = 0;
        int check_boxes = 0;
        // A std::function lets the lambda call itself. An invisible node is not counted, but its
        // children are still visited.
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            const QAccessible::Role role = node->role();
            if ((role == QAccessible::Graphic || role == QAccessible::CheckBox) &&
                !node->state().invisible) {
                ++pictures;
                check_boxes += role == QAccessible::CheckBox ? 1 : 0;
                if (node->text(QAccessible::Name).isEmpty()) {
                    unnamed << node->object()->objectName();
                }
            }
            for (int i = 0; i < node->childCount(); ++i) {
                walk(node->child(i));
            }
        };
        walk(QAccessible::queryAccessibleInterface(&table.form1()));
        QCOMPARE(unnamed, QStringList());
        QCOMPARE(pictures, 12);    // banner, ten cards, the partner
        // These five are among the twelve pictures counted above, not in addition to them.
        QCOMPARE(check_boxes, 5);  // the player's cards, checked while marked
    }

    void the_notice_is_an_alert() {
        Table table;
        deal_script(table);
        table.start_match(1);
        // D deals just as F1 does in the other tests.
        press(table, Qt::Key_D);
        QWidget* notice = &table.form3();
        QVERIFY(notice->isVisible());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(notice);
        QCOMPARE(face->role(), QAccessible::AlertMessage);
        // The notice's text is exposed as the accessible description, so her bet and whose turn it
        // is can be read from the alert.
        QCOMPARE(face->text(QAccessible::Description), QString("My Rate 10\nPresently Your move!"));
    }

    void a_hand_with_keys_alone() {
        Table table;
        deal_script(table);
        // The exchange takes one value for each of the five slots, marked or not, so zeros fill
        // the four places before the one that counts. Code 40 is the ace of spades, which makes
        // four aces.
        table.random().add({0, 0, 0, 0, 40});          // his exchange: slot 5 gets code 40
        table.random().add({4, 18, 32, 9, 11, 1, 3});  // her exchange, then her bets 5 and 15
        table.start_match(1);
        press(table, Qt::Key_F1);
        press(table, Qt::Key_1);  // the draw is not open: nothing
        QCOMPARE(player_names(table)[0], QString("Ace of Clubs"));
        QVERIFY(!checked(table, 1));
        press(table, Qt::Key_C);
        // F4 and C both call. This second call ends the first round of betting, and only then do
        // the digit keys mark cards.
        press(table, Qt::Key_F4);  // the draw opens
        QVERIFY(table.form1().state().change_open);

        // A marked card is shown as a back, yet its name still tells which card it is, so the
        // player can reconsider without seeing the face. Slot 5 is index 4 in marks_my.
        press(table, Qt::Key_5);
        QCOMPARE(player_names(table)[4],
                 QString("card back, marked for exchange: Three of Diamonds"));
        QVERIFY(checked(table, 5));
        QVERIFY(table.form1().state().marks_my[4]);
        // The keypad digit marks and the plain digit unmarks. If only one of the two keys worked,
        // card 2 would be left marked and the checks below would fail.
        press(table, QKeySequence(Qt::KeypadModifier | Qt::Key_2));
        press(table, Qt::Key_2);  // marked and unmarked again
        QVERIFY(!table.form1().state().marks_my[1]);
        QCOMPARE(player_names(table)[1], QString("Ace of Diamonds"));
        QVERIFY(!checked(table, 2));

        press(table, Qt::Key_X);  // Discard
        // The new card is face up under its plain name, and the exchange has cleared the mark.
        QCOMPARE(player_names(table)[4], QString("Ace of Spades"));
        QVERIFY(!checked(table, 5));
        press(table, Qt::Key_C);
        press(table, Qt::Key_C);  // the showdown
        QCOMPARE(table.messages(), QStringList{"You Win! Beside you Poker!"});
        // The showdown turns her cards over: her first is now code 4, the first value of her
        // scripted exchange.
        QCOMPARE(partner_names(table)[0], QString("Four of Clubs"));
        // The player calls throughout and wins what she put in: 800 + 10 + 1 + 5 + 15 = 831.
        QCOMPARE(name_of(table.find<QLabel>("Label11")), QString("Your Money 831"));
        // A script that runs out throws, and this check catches values left over, so together they
        // fix the exact number of random draws in a hand.
        QVERIFY(table.random().used_up());
    }

    void raise_and_fold_keys_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("your_rate");
        QTest::newRow("F4 calls") << QKeySequence(Qt::Key_F4) << "Your Rate 0";
        QTest::newRow("C calls") << QKeySequence(Qt::Key_C) << "Your Rate 0";
        QTest::newRow("F5 raises by 1") << QKeySequence(Qt::Key_F5) << "Your Rate 1";
        QTest::newRow("F6 raises by 5") << QKeySequence(Qt::Key_F6) << "Your Rate 5";
        QTest::newRow("F7 raises by 10") << QKeySequence(Qt::Key_F7) << "Your Rate 10";
        QTest::newRow("F8 raises by 15") << QKeySequence(Qt::Key_F8) << "Your Rate 15";
        // An empty rate marks the rows that fold, which the test then checks by the message
        // instead of the label.
        QTest::newRow("F3 folds") << QKeySequence(Qt::Key_F3) << "";
        QTest::newRow("F folds") << QKeySequence(Qt::Key_F) << "";
    }
    void raise_and_fold_keys() {
        QFETCH(QKeySequence, key);
        QFETCH(QString, your_rate);
        Table table;
        deal_script(table);
        table.start_match(1);
        press(table, Qt::Key_F1);
        press(table, key);
        // A fold ends the hand with a message, while a call or raise shows the player's rate and
        // no message.
        if (your_rate.isEmpty()) {
            QCOMPARE(table.messages(), QStringList{"I have won"});
            QVERIFY(table.enabled("ToolButton1"));
        } else {
            QCOMPARE(table.label("Label3"), your_rate);
            QVERIFY(table.messages().isEmpty());
        }
    }

    void keys_wait_for_their_buttons() {
        Table table;
        table.start_match(1);
        // No hand yet: Discard, Call and the raises are disabled, and so are their keys.
        for (Qt::Key key :
             {Qt::Key_F2, Qt::Key_X, Qt::Key_F4, Qt::Key_F5, Qt::Key_F8, Qt::Key_F3}) {
            press(table, key);
        }
        // No move was counted and the first slot still has no card name, so none of the keys got
        // past its disabled button.
        QCOMPARE(table.form1().state().hod_count, 0);
        QVERIFY(table.messages().isEmpty());
        QCOMPARE(name_of(table.find<QWidget>("aimage1")), QString());
    }

    void the_console_keeps_its_keys() {
        Table table;
        table.start_match(1);
        press(table, Qt::Key_F11);
        auto* edit = table.find<QLineEdit>("Edit1");
        QVERIFY(edit->hasFocus());
        // D, C, 1 and X are all game keys elsewhere: deal, call, mark and discard. With the focus
        // in the console line they must arrive as text.
        QTest::keyClicks(edit, "dc1x");
        QCOMPARE(edit->text(), QString("dc1x"));
        QCOMPARE(name_of(table.find<QWidget>("aimage1")), QString());  // no deal
        // The same key that opened the console closes it, even when sent to the line that has the
        // focus.
        QTest::keyClick(edit, Qt::Key_F11);
        QVERIFY(edit->isHidden());
    }

    void the_next_picture_by_key() {
        Table table("[Win]\nGirl1=amber\n");
        table.start_match(1);
        QVERIFY(table.find<QAction>("ToolButton4")->isVisible());
        // V and F9 are two keys for one action, each moving on by a single stage: 1 to 2, then 2
        // to 3.
        press(table, Qt::Key_V);
        QCOMPARE(name_of(table.find<QWidget>("aimage21")), QString("Anna, stage 2 of 5"));
        press(table, Qt::Key_F9);
        QCOMPARE(name_of(table.find<QWidget>("aimage21")), QString("Anna, stage 3 of 5"));
    }

    void the_partner_dialog_by_keys() {
        Table table("[Win]\nGirl3=coral\n");
        QStringList seen;
        // The handler must be set before the key that opens the dialog. It only records what it
        // sees, and the comparison waits until the dialog has closed, so a mismatch can't leave it
        // open.
        when_modal([&](QWidget* dialog) {
            activate(dialog);
            auto* label = dialog->findChild<QLabel*>("Label1");
            seen << label->text();
            dialog->findChild<QRadioButton*>("RadioButton1")->setFocus();
            // Each arrow key moves the focus, so the focused widget is asked for again before
            // every key. Two steps down from RadioButton1 reach RadioButton3.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
            seen << dialog->focusWidget()->objectName() << label->text();
            QTest::keyClick(dialog->focusWidget(), Qt::Key_P);
            seen << label->text() << name_of(dialog->findChild<QWidget*>("aimage1"));
            QTest::keyClick(dialog->focusWidget(), Qt::Key_V);  // her gallery
            seen << name_of(dialog->findChild<QWidget*>("aimage1"));
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            close_if_open(dialog);
        });
        press(table, QKeySequence(Qt::CTRL | Qt::Key_N));
        // Chosen from the keyboard: no preview and the line stays, until P.
        QCOMPARE(seen, (QStringList{"Your choice Anna", "RadioButton3", "Your choice Anna",
                                    "Your choice Chloe", "Chloe", "Chloe, stage 2 of 5"}));
        // Return accepts the choice: the third radio button becomes partner 3 in the main window's
        // state.
        QCOMPARE(table.form1().state().girl, 3);
        QVERIFY(table.enabled("ToolButton1"));
    }

    void the_card_back_chooser_by_keys() {
        Table table;
        QStringList seen;
        when_modal([&](QWidget* dialog) {
            activate(dialog);
            QWidget* focus = dialog->focusWidget();
            seen << focus->objectName() << name_of(focus);  // the back in use
            // Right goes from back 1 to 2, and Down adds a row of six, which gives Image8 of the
            // twelve.
            QTest::keyClick(focus, Qt::Key_Right);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
            seen << dialog->focusWidget()->objectName();
            // The focused back is framed, since the picture draws no focus of its own.
            auto* ring = dialog->findChild<tessaro::FocusRing*>();
            // The frame must be visible and cover exactly the focused picture. A ring left around
            // the previous back would give "not framed".
            seen << (ring->isVisible() && ring->geometry() == dialog->focusWidget()->geometry()
                         ? "framed"
                         : "not framed");
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            // Recorded before close_if_open, so "closed" can only come from the Return key and not
            // from the clean-up.
            seen << (dialog->isVisible() ? "open" : "closed");
            close_if_open(dialog);
        });
        press(table, QKeySequence(Qt::CTRL | Qt::Key_B));
        QCOMPARE(seen, (QStringList{"Image1", "card back 1 of 12", "Image8", "framed", "closed"}));
        // The backs start at code 54, so the eighth is 54 + 7 = 61.
        QCOMPARE(table.form1().state().backshirt, 61);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated .moc has to be included
// here, after the definition.
TESSARO_UI_TEST("accessibility", AccessibilityTest)
#include "accessibility_test.moc"
