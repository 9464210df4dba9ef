// What a player with a screen reader gets: the messages the game speaks by
// itself after each move, the keyboard walk over the table, Space on a
// card, and the screen reader's own keys kept out of the game.

#include "ui/announcer.h"
#include "ui/application.h"
#include "ui/focus_ring.h"
#include "ui/message_box.h"
#include "ui/screen_reader_keys.h"
#include "ui/tform2.h"
#include "ui_fixture.h"
#include "ui_test_main.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <utility>
#include <vector>

using tessaro::testing::Heard;
using tessaro::testing::Table;
using tessaro::testing::when_modal;
using tessaro::testing::whole_hand_script;

namespace {

void activate(QWidget* window) {
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) {
        qWarning("%s did not become the active window", qPrintable(window->objectName()));
    }
}

void key(Table& table, QKeySequence keys) {
    activate(&table.form1());
    QWidget* focus = QApplication::focusWidget();
    QTest::keySequence(focus != nullptr ? focus : &table.form1(), keys);
}

void key_to_focus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Qt's accessibility bridge as a busy screen reader meets it: each key from
// the window system is held back while the reader is asked; the keys the
// reader takes are dropped, and when it does not answer in time the bridge
// says so and hands on copies of all the keys it held.
class HeldKeys : public QObject {
  public:
    HeldKeys() { QCoreApplication::instance()->installEventFilter(this); }
    ~HeldKeys() override { QCoreApplication::instance()->removeEventFilter(this); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

    void reader_takes_them() { held_.clear(); }
    void reader_answers_late() {
        qWarning("QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.NoReply\"");
        for (const auto& [target, copy] : held_) {
            QCoreApplication::postEvent(target, copy);
        }
        held_.clear();
        QCoreApplication::processEvents();
    }

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) {
            return false;
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        held_.emplace_back(
            target, new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                  key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                  key->isAutoRepeat(), static_cast<quint16>(key->count())));
        return true;
    }

  private:
    std::vector<std::pair<QObject*, QKeyEvent*>> held_;
};

}  // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { tessaro::prepare_application(); }

    // Each move is told as one message, in the order a player needs it.
    void every_move_is_told_once_whole() {
        Table table;
        whole_hand_script(table);
        Heard heard(table);
        table.start_match(1);
        heard.take();

        key(table, Qt::Key_D);
        QCOMPARE(heard.take(), QStringList{"My Rate 10. Your cards: Ace of Clubs, Ace of Diamonds, "
                                           "Ace of Hearts, Two of Clubs, Three of Diamonds. "
                                           "Presently Your move!"});
        key(table, Qt::Key_C);
        QCOMPARE(heard.take(), QStringList{"My Rate 1. Presently Your move!"});
        key(table, Qt::Key_C);  // the draw opens: the notice and the hint
        QCOMPARE(heard.take(),
                 QStringList{"Change not necessary cards ! Overwind not necessary You cards and "
                             "click on button Discard. Presently Your move!"});
        key(table, Qt::Key_5);
        QCOMPARE(heard.take(), QStringList{"card back, marked for exchange: Three of Diamonds"});
        key(table, Qt::Key_5);
        QCOMPARE(heard.take(), QStringList{"Three of Diamonds"});
        key(table, Qt::Key_5);
        heard.take();
        key(table, Qt::Key_X);
        QCOMPARE(heard.take(), QStringList{"My Rate 5. Your cards: Ace of Clubs, Ace of Diamonds, "
                                           "Ace of Hearts, Two of Clubs, Ace of Spades. "
                                           "Presently Your move!"});
        key(table, Qt::Key_C);
        QCOMPARE(heard.take(), QStringList{"My Rate 15. Presently Your move!"});
        key(table, Qt::Key_C);  // the showdown: its box, then the result and the money
        QCOMPARE(table.messages(), QStringList{"You Win! Beside you Poker!"});
        QCOMPARE(heard.take(),
                 QStringList{"You Win! Beside you Poker! Your Money 831. My Money 769"});
        key(table, Qt::Key_1);  // the draw is over: nothing happens, nothing is said
        QCOMPARE(heard.take(), QStringList());
    }

    void a_fold_tells_the_result_and_the_money() {
        Table table;
        whole_hand_script(table);
        Heard heard(table);
        table.start_match(1);
        key(table, Qt::Key_D);
        heard.take();
        key(table, Qt::Key_F);
        QCOMPARE(heard.take(), QStringList{"I have won. Your Money 790. My Money 810"});
    }

    // The end of a match is told after its money, in the words of its box.
    void the_end_of_a_match_is_told_data() {
        QTest::addColumn<QString>("console");
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("told");
        QTest::newRow("won") << "mko qwvzx"
                             << QList<Qt::Key>{Qt::Key_D, Qt::Key_C, Qt::Key_C, Qt::Key_5,
                                               Qt::Key_X, Qt::Key_C, Qt::Key_C}
                             << QStringList{"You Win! Beside you Poker!", "I have lost"}
                             << "You Win! Beside you Poker! Your Money 1631. My Money -31. "
                                "I have lost";
        QTest::newRow("lost by a fold")
            << "gv,rny sowkad" << QList<Qt::Key>{Qt::Key_D, Qt::Key_F}
            << QStringList{"I have won", "The Yahoo! I have won! "}
            << "I have won. Your Money -10. My Money 1610. The Yahoo! I have won!";
    }
    void the_end_of_a_match_is_told() {
        QFETCH(QString, console);
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(QStringList, boxes);
        QFETCH(QString, told);
        Table table;
        whole_hand_script(table);
        Heard heard(table);
        table.start_match(1);
        for (int i = 0; i < 4; ++i) {
            table.console(console);
        }
        for (Qt::Key pressed : keys) {
            heard.take();
            key(table, pressed);
        }
        QCOMPARE(table.messages(), boxes);
        QCOMPARE(heard.take(), QStringList{told});
        if (table.find<QAction>("ToolButton4")->isVisible()) {
            // A won match: each of her pictures, as the player asks for it.
            key(table, Qt::Key_V);
            QCOMPARE(heard.take(), QStringList{"Anna, stage 1 of 5"});
            key(table, Qt::Key_V);
            QCOMPARE(heard.take(), QStringList{"Anna, stage 2 of 5"});
        }
    }

    // Each box closes the move notice as it opens: a screen reader would find
    // two alerts of one caption, and the notice tells a move already past.
    void a_box_closes_the_move_notice() {
        Table table;
        whole_hand_script(table);
        table.start_match(1);
        QStringList notice_at_box;
        tessaro::MessageBoxes::set_answerer([&](QWidget*, const QString& text) {
            table.messages() << text;
            notice_at_box << (table.form3().isVisible() ? "notice open" : "notice closed");
        });
        for (Qt::Key pressed : {Qt::Key_D, Qt::Key_C, Qt::Key_C, Qt::Key_5, Qt::Key_X, Qt::Key_C}) {
            key(table, pressed);
        }
        QVERIFY2(table.form3().isVisible(), "her answer is in the notice before the showdown");
        key(table, Qt::Key_C);
        QCOMPARE(table.messages(), QStringList{"You Win! Beside you Poker!"});
        QCOMPARE(notice_at_box, QStringList{"notice closed"});
        QVERIFY(!table.form1().timer().isActive());
    }

    // A box runs an event loop of its own while it is open, and the screen
    // reader reads it: the result and the money of the hand it shows are said
    // once it was closed, never into it.
    void the_money_waits_for_the_result_box_to_close_data() {
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("money");
        QTest::newRow("showdown") << QList<Qt::Key>{Qt::Key_D, Qt::Key_C, Qt::Key_C, Qt::Key_5,
                                                    Qt::Key_X, Qt::Key_C, Qt::Key_C}
                                  << "You Win! Beside you Poker!"
                                  << "You Win! Beside you Poker! Your Money 831. My Money 769";
        QTest::newRow("fold") << QList<Qt::Key>{Qt::Key_D, Qt::Key_F} << "I have won"
                              << "I have won. Your Money 790. My Money 810";
    }
    void the_money_waits_for_the_result_box_to_close() {
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(QString, box);
        QFETCH(QString, money);
        Table table;
        whole_hand_script(table);
        Heard heard(table);
        table.start_match(1);
        QStringList said_while_open;
        tessaro::MessageBoxes::set_answerer([&](QWidget*, const QString& text) {
            table.messages() << text;
            said_while_open << heard.take();  // the box's own event loop
        });
        for (Qt::Key pressed : keys.first(keys.size() - 1)) {
            key(table, pressed);
        }
        heard.take();
        key(table, keys.last());
        QCOMPARE(table.messages(), QStringList{box});
        QCOMPARE(said_while_open, QStringList());
        QCOMPARE(heard.take(), QStringList{money});
    }

    // Continue tells the hand and the money of the match taken up; then each
    // move tells what the hand is now, not what it was when it was kept.
    void a_match_taken_up_tells_its_hand_then_the_new_one() {
        Table table;
        whole_hand_script(table);
        table.start_match(1);
        for (Qt::Key pressed : {Qt::Key_D, Qt::Key_C, Qt::Key_C, Qt::Key_5}) {
            key(table, pressed);
        }
        table.restart();
        Heard heard(table);
        table.find<QAction>("N12")->trigger();
        QCOMPARE(heard.take(),
                 QStringList{"Your cards: Ace of Clubs, Ace of Diamonds, Ace of Hearts, Two of "
                             "Clubs, Three of Diamonds. Overwind not necessary You cards and click "
                             "on button Discard. Your Money 789. My Money 789"});
        key(table, Qt::Key_X);
        QCOMPARE(heard.take(), QStringList{"My Rate 5. Your cards: Ace of Clubs, Ace of Diamonds, "
                                           "Ace of Hearts, Two of Clubs, Ace of Spades. "
                                           "Presently Your move!"});
        key(table, Qt::Key_F);
        QCOMPARE(heard.take(), QStringList{"I have won. Your Money 789. My Money 811"});
    }

    void the_partner_dialog_tells_a_preview() {
        Table table;
        Heard heard(table);
        QStringList said;
        when_modal([&](QWidget* dialog) {
            activate(dialog);
            dialog->findChild<QWidget*>("RadioButton2")->setFocus();
            key_to_focus(Qt::Key_P);
            said << heard.take();
            static_cast<QDialog*>(dialog)->reject();
        });
        key(table, QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(said, QStringList{"Your choice Bella"});
    }

    // Her cards, her picture, the player's cards, the labels that show
    // something, the buttons that can be pressed.
    void tab_walks_the_table() {
        Table table;
        whole_hand_script(table);
        table.start_match(1);
        key(table, Qt::Key_D);
        QCOMPARE(QApplication::focusWidget(), &table.form1());
        auto* ring = table.form1().findChild<tessaro::FocusRing*>();
        QVERIFY(!ring->isVisible());

        QStringList walked;
        for (int k = 0; k < 21; ++k) {
            key_to_focus(Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, (QStringList{"Image6",      "Image7",      "Image8",      "Image9",
                                      "Image10",     "aimage21",    "aimage1",     "aimage2",
                                      "aimage3",     "aimage4",     "aimage5",     "Label11",
                                      "Label3",      "Label7",      "Label10",     "Label2",
                                      "ToolButton5", "ToolButton6", "ToolButton7", "ToolButton8",
                                      "ToolButton9"}));
        QVERIFY(ring->isVisible());
        QCOMPARE(ring->geometry().size(), QApplication::focusWidget()->size());

        // The arrows walk the same way.
        key_to_focus(Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("ToolButton8"));
        key_to_focus(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("ToolButton9"));

        // A click, on a card or elsewhere on the table, hands the focus back to the
        // window, and the frame goes.
        for (const char* clicked : {"aimage2", "aimage3", "table"}) {
            table.find<QWidget>("aimage2")->setFocus(Qt::TabFocusReason);
            QVERIFY(ring->isVisible());
            QTest::mouseClick(table.find<QWidget>(clicked), Qt::LeftButton, {}, QPoint(2, 2));
            QCOMPARE(QApplication::focusWidget(), &table.form1());
            QVERIFY(!ring->isVisible());
        }
    }

    // Qt says only "showing" when a widget appears: a reader that read the hint
    // while it was hidden must not keep it invisible; hidden, it says nothing.
    void the_hint_is_visible_to_a_reader_and_showing_only_when_shown() {
        Table table;
        whole_hand_script(table);
        table.start_match(1);
        QAccessibleInterface* hint =
            QAccessible::queryAccessibleInterface(table.find<QLabel>("Label1"));
        QCOMPARE(hint->role(), QAccessible::StaticText);
        QVERIFY(!hint->state().invisible);
        QCOMPARE(hint->text(QAccessible::Name), QString());  // hidden, it says nothing
        key(table, Qt::Key_D);
        key(table, Qt::Key_C);
        key(table, Qt::Key_C);  // the draw opens
        QVERIFY(!hint->state().invisible);
        QCOMPARE(hint->text(QAccessible::Name),
                 QString("Overwind not necessary You cards and click on button Discard"));
    }

    void space_marks_the_focused_card() {
        Table table;
        whole_hand_script(table);
        Heard heard(table);
        table.start_match(1);
        key(table, Qt::Key_D);
        key(table, Qt::Key_C);
        key(table, Qt::Key_C);
        heard.take();
        auto* card = table.find<QWidget>("aimage3");
        card->setFocus(Qt::TabFocusReason);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(card);
        QCOMPARE(face->role(), QAccessible::CheckBox);

        key_to_focus(Qt::Key_Space);
        QVERIFY(table.form1().state().marks_my[2]);
        QVERIFY(face->state().checked);
        // The screen reader reads the focused card's new state itself.
        QCOMPARE(heard.take(), QStringList());
        key_to_focus(Qt::Key_Space);
        QVERIFY(!table.form1().state().marks_my[2]);
        QVERIFY(!face->state().checked);
        QCOMPARE(QApplication::focusWidget(), card);
    }

    // A key of the partner dialog (P, V, Enter) does nothing in the main window.
    void a_windows_keys_act_only_in_it() {
        Table table;
        whole_hand_script(table);
        table.start_match(1);
        auto* choice = table.form2().findChild<QLabel*>(QStringLiteral("Label1"));
        const QString before = choice->text();
        int accepted = 0;
        QObject::connect(&table.form2(), &QDialog::accepted, [&accepted] { ++accepted; });
        table.form2().findChild<QWidget*>("RadioButton2")->setFocus();
        for (Qt::Key pressed : {Qt::Key_P, Qt::Key_Return}) {
            key(table, pressed);
        }
        QCOMPARE(choice->text(), before);
        QCOMPARE(accepted, 0);
    }

    // Keys pressed while the screen reader's modifier is down are its own.
    void the_screen_readers_modifier_keeps_keys_away() {
        Table table;
        whole_hand_script(table);
        table.start_match(1);
        activate(&table.form1());
        for (Qt::Key modifier : {Qt::Key_Insert, Qt::Key_CapsLock}) {
            QTest::keyPress(&table.form1(), modifier);
            key(table, Qt::Key_D);
            key(table, Qt::Key_F1);
            QTest::keyRelease(&table.form1(), modifier);
            QVERIFY(table.enabled("ToolButton1"));
        }
        key(table, Qt::Key_D);  // a plain key press deals
        QVERIFY(!table.enabled("ToolButton1"));
    }

    void learn_mode_and_the_keypad_belong_to_a_running_screen_reader() {
        Table table;
        whole_hand_script(table);
        table.start_match(1);
        key(table, Qt::Key_D);
        QCOMPARE(table.form1().state().hod_count, 0);
        tessaro::ScreenReaderKeys& keys = table.desktop().keys;
        const auto tell_status = [&keys](bool enabled) {
            const QVariantMap status{{QStringLiteral("IsEnabled"), enabled}};
            return QMetaObject::invokeMethod(&keys, "status_read", Q_ARG(QVariantMap, status));
        };
        QVERIFY(tell_status(true));
        QVERIFY(keys.screen_reader_running());

        // Learn mode: the modifier and H, then every key is the reader's until Escape.
        QTest::keyPress(&table.form1(), Qt::Key_Insert);
        key(table, Qt::Key_H);
        QTest::keyRelease(&table.form1(), Qt::Key_Insert);
        key(table, Qt::Key_C);
        key(table, Qt::Key_F4);
        QCOMPARE(table.form1().state().hod_count, 0);
        key(table, Qt::Key_Escape);
        key(table, Qt::Key_C);
        QCOMPARE(table.form1().state().hod_count, 1);

        // The keys the accessibility bridge delivers after the reader failed to
        // answer about them (a busy reader): a key of the game's acts, once.
        const auto late = [&table](Qt::Key pressed, Qt::KeyboardModifiers modifiers,
                                   const QString& text) {
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QCoreApplication::postEvent(&table.form1(),
                                            new QKeyEvent(type, pressed, modifiers, text));
            }
        };
        QSignalSpy said(&table.form1().announcer(), &tessaro::Announcer::said);
        qWarning("QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.NoReply\"");
        late(Qt::Key_C, {}, QStringLiteral("c"));
        QCoreApplication::processEvents();
        QCOMPARE(table.form1().state().hod_count, 2);
        // One the reader could have claimed, held with its modifier, is left to
        // it, and the player hears so.
        qWarning("QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.NoReply\"");
        QCoreApplication::postEvent(&table.form1(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Insert, {}));
        late(Qt::Key_1, {}, QStringLiteral("1"));
        QCoreApplication::postEvent(&table.form1(),
                                    new QKeyEvent(QEvent::KeyRelease, Qt::Key_Insert, {}));
        QCoreApplication::processEvents();
        QVERIFY(!table.form1().state().marks_my[0]);
        QVERIFY(said.wait(1000));
        QVERIFY2(said.back().front().toString().contains(
                     QStringLiteral("The game left that key to the screen reader")),
                 qPrintable(said.back().front().toString()));
        // Without the modifier the same late key marks the card.
        qWarning("QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.NoReply\"");
        late(Qt::Key_1, {}, QStringLiteral("1"));
        QCoreApplication::processEvents();
        QVERIFY(table.form1().state().marks_my[0]);

        // The reader took the keys that began learn mode, so the game never
        // had them; a key it then answered for late is still its own.
        QVERIFY(table.form1().state().change_open);
        {
            HeldKeys bridge;
            QTest::keyPress(&table.form1(), Qt::Key_Insert);
            QTest::keyClick(&table.form1(), Qt::Key_H);
            QTest::keyRelease(&table.form1(), Qt::Key_Insert);
            bridge.reader_takes_them();
            said.clear();
            QTest::keyClick(&table.form1(), Qt::Key_2);  // the draw is open: 2 would mark
            bridge.reader_answers_late();
            QVERIFY(!table.form1().state().marks_my[1]);
            QVERIFY(said.wait(1000));
            QVERIFY(said.back().front().toString().contains(
                QStringLiteral("The game left that key to the screen reader")));
            // Escape ends learn mode; answered late it is still the reader's,
            // and the key after it the game's.
            QTest::keyClick(&table.form1(), Qt::Key_Escape);
            QTest::keyClick(&table.form1(), Qt::Key_2);
            bridge.reader_answers_late();
            QVERIFY(table.form1().state().marks_my[1]);
        }

        // Keypad Enter is "where am I": the partner dialog stays open.
        QStringList seen;
        when_modal([&](QWidget* dialog) {
            activate(dialog);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
            seen << (dialog->isVisible() ? "open" : "closed");
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            seen << (dialog->isVisible() ? "open" : "closed");
            if (dialog->isVisible()) {
                static_cast<QDialog*>(dialog)->reject();
            }
        });
        key(table, QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(seen, (QStringList{"open", "closed"}));

        // Once no reader runs, keypad Enter is Enter again.
        QVERIFY(tell_status(false));
        seen.clear();
        when_modal([&](QWidget* dialog) {
            activate(dialog);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
            seen << (dialog->isVisible() ? "open" : "closed");
            if (dialog->isVisible()) {
                static_cast<QDialog*>(dialog)->reject();
            }
        });
        key(table, QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(seen, QStringList{"closed"});
    }
};

TESSARO_UI_TEST("screen_reader", ScreenReaderTest)
#include "screen_reader_test.moc"
