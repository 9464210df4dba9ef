// The History window: the hands of the match in progress, newest first, as
// the window shows them and a screen reader names them; Copy, the keys, a
// match taken up with Continue, and texts that fit in every language.
//
// TESSARO_HISTORY_PICTURES=<folder> saves what the window looks like there
// as PNG files.

#include "ui/history_window.h"
#include "engine/hand_history_text.h"
#include "resources/languages.h"
#include "ui/application.h"
#include "ui/tform1.h"
#include "ui_fixture.h"
#include "ui_test_main.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

using tessaro::HistoryWindow;
using tessaro::PlayedHand;
using tessaro::testing::Table;
using tessaro::testing::when_modal;

namespace {

// The hand of the main window tests: she bets 10, 1, 5, 15 and he calls each
// time; at the draw he gives up his three for the fourth ace, she changes
// all five and ends with nothing. Then a hand he folds against her 1.
void two_hands(Table& table) {
    table.random().add({1, 14, 27, 2, 16, 5, 19, 33, 47, 10, 2, 0});
    table.random().add({0, 0, 0, 0, 40});
    table.random().add({4, 18, 32, 9, 11, 1, 3});
    table.start_match(2);
    table.click("ToolButton1");
    table.click("ToolButton6");
    table.click("ToolButton6");
    QTest::mouseClick(table.find<QWidget>("aimage5"), Qt::LeftButton);
    table.click("ToolButton3");
    table.click("ToolButton6");
    table.click("ToolButton6");
    table.random().add({3, 17, 30, 44, 7, 21, 35, 49, 12, 25, 0});
    table.click("ToolButton1");
    table.click("ToolButton5");
    QVERIFY(table.random().used_up());
}

const QStringList kShownDown{
    "Hand 1",
    "You were dealt: Ace of Clubs, Ace of Diamonds, Ace of Hearts, Two of Clubs, Three of "
    "Diamonds",
    "You exchanged Three of Diamonds for Ace of Spades",
    "Cards I exchanged: 5",
    "My cards: Four of Clubs, Five of Diamonds, Six of Hearts, Nine of Clubs, Jack of Clubs (no "
    "combination)",
    "Bets: me 10, you call, me 1, you call, me 5, you call, me 15, you call",
    "Pot: 62",
    "You Win! Beside you Poker!",
    "Your Money 831. My Money 769",
};

const QStringList kFolded{
    "Hand 2",
    "You were dealt: Three of Clubs, Four of Diamonds, Four of Hearts, Five of Spades, Seven of "
    "Clubs",
    "I did not show my cards: you folded",
    "Bets: me 1",
    "Pot: 1",
    "I have won",
    "Your Money 830. My Money 770",
};

// Opens History from the Game menu and runs inspect on its window, then closes it.
void with_history(Table& table, const std::function<void(HistoryWindow&)>& inspect) {
    bool seen = false;
    when_modal([&](QWidget* modal) {
        auto* window = qobject_cast<HistoryWindow*>(modal);
        QVERIFY(window != nullptr);
        seen = true;
        inspect(*window);
        window->close();
    });
    table.find<QAction>("N14")->trigger();
    QVERIFY(seen);
}

QListWidget* hands(HistoryWindow& window) {
    return window.findChild<QListWidget*>(QStringLiteral("hands"));
}

QPushButton* button(HistoryWindow& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

// What a screen reader is given for row k of the list.
QString row_name(QListWidget* list, int k) {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
    for (int i = 0; view != nullptr && i < view->childCount(); ++i) {
        QAccessibleInterface* cell = view->child(i);
        if (cell != nullptr && cell->role() == QAccessible::ListItem && k-- == 0) {
            return cell->text(QAccessible::Name);
        }
    }
    return {};
}

void save_picture(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("TESSARO_HISTORY_PICTURES");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

}  // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { tessaro::prepare_application(); }

    void hands_newest_first_with_their_lines() {
        Table table;
        QCOMPARE(table.find<QAction>("N14")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
        QCOMPARE(table.find<QAction>("N14")->text(), QString("History"));
        two_hands(table);
        with_history(table, [](HistoryWindow& window) {
            QCOMPARE(window.windowTitle(), QString("History"));
            QListWidget* list = hands(window);
            QVERIFY(list->isVisibleTo(&window));
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->item(0)->text(), kFolded.join('\n'));
            QCOMPARE(list->item(1)->text(), kShownDown.join('\n'));
            QCOMPARE(list->currentRow(), 0);
            // The control the window gives the keys to once it is active,
            // which a platform may make it only some time after showing it.
            QCOMPARE(window.focusWidget(), list);
            save_picture(window, QStringLiteral("history-english"));
        });
    }

    // Each row is read whole, one sentence a line, as the arrows reach it.
    void a_row_is_read_whole() {
        Table table;
        two_hands(table);
        with_history(table, [](HistoryWindow& window) {
            QListWidget* list = hands(window);
            QCOMPARE(row_name(list, 0), kFolded.join(". ") + ".");
            QCOMPARE(row_name(list, 1), kShownDown.join(". ").replace("Poker!.", "Poker!") + ".");
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(list->currentRow(), 1);
        });
    }

    void copy_puts_the_chosen_hand_on_the_clipboard() {
        Table table;
        two_hands(table);
        with_history(table, [](HistoryWindow& window) {
            QApplication::clipboard()->clear();
            QTest::mouseClick(button(window, "copy"), Qt::LeftButton);
            QCOMPARE(QApplication::clipboard()->text(), kFolded.join('\n'));
            hands(window)->setCurrentRow(1);
            QTest::keyClick(hands(window), Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), kShownDown.join('\n'));
        });
    }

    void in_russian() {
        Table table("[Configuration]\nLanguage=Russian\n");
        QCOMPARE(table.find<QAction>("N14")->text(), QString("История"));
        two_hands(table);
        with_history(table, [](HistoryWindow& window) {
            QCOMPARE(window.windowTitle(), QString("История"));
            const QStringList lines = hands(window)->item(0)->text().split('\n');
            QCOMPARE(lines.value(0), QString("Раздача 2"));
            QCOMPARE(lines.value(2), QString("Я не открыла карты: ты спасовал"));
            QCOMPARE(lines.value(3), QString("Ставки: я 1"));
            QCOMPARE(button(window, "copy")->text(), QString("Копировать"));
            QCOMPARE(button(window, "close")->text(), QString("Закрыть"));
            save_picture(window, QStringLiteral("history-russian"));
        });
    }

    // Before a hand has ended there is nothing to show or copy.
    void before_any_hand_ends() {
        Table table;
        table.random().add({1, 14, 27, 2, 16, 5, 19, 33, 47, 10, 2});
        table.start_match(1);
        table.click("ToolButton1");
        with_history(table, [](HistoryWindow& window) {
            QVERIFY(!hands(window)->isVisibleTo(&window));
            auto* none = window.findChild<QLabel*>(QStringLiteral("no_hand"));
            QVERIFY(none->isVisibleTo(&window));
            QCOMPARE(none->text(), QString("No hand of this match has ended yet."));
            QVERIFY(!button(window, "copy")->isEnabled());
            QCOMPARE(window.focusWidget(), button(window, "close"));
        });
    }

    // The hands are kept with the match: Continue after a restart brings them back.
    void continue_brings_the_hands_back() {
        Table table;
        two_hands(table);
        table.restart();
        table.find<QAction>("N12")->trigger();
        with_history(table, [](HistoryWindow& window) {
            QCOMPARE(hands(window)->count(), 2);
            QCOMPARE(hands(window)->item(0)->text(), kFolded.join('\n'));
            QCOMPARE(hands(window)->item(1)->text(), kShownDown.join('\n'));
        });
        // A new match starts with none.
        table.start_match(3);
        with_history(table,
                     [](HistoryWindow& window) { QVERIFY(!hands(window)->isVisibleTo(&window)); });
    }

    // A hand decided by the sums of the card values: after who won, the
    // heading and both sums, each after its title, punctuated as the
    // language writes it, and read as one sentence of its own.
    void a_hand_decided_by_the_sums_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<bool>("won");
        QTest::addColumn<QString>("line");
        // The stop before the next line, as the language writes it.
        QTest::addColumn<QString>("stop");
        QTest::addRow("English, won")
            << 0 << true << QString("You Win! Count of the cards: Of my card 48, Of you card 60")
            << QString(". ");
        QTest::addRow("English, lost")
            << 0 << false
            << QString("I have won. Count of the cards: Of my card 60, Of you card 48")
            << QString(". ");
        QTest::addRow("Russian") << 1000 << true
                                 << QString(
                                        "Ты выиграл ! Подсчет карт. Мои карты 48. Ваши карты 60")
                                 << QString(". ");
        QTest::addRow("French")
            << 3000 << false
            << QString(
                   "J'ai gagné\u00a0! Décompte des points. Mes points\u00a0: 60. "
                   "Tes points\u00a0: 48")
            << QString(". ");
        QTest::addRow("German") << 2000 << true
                                << QString(
                                       "Du hast gewonnen! Gleiche Hand – die Kartenwerte "
                                       "entscheiden: Meine Summe: 48, Deine Summe: 60")
                                << QString(". ");
        // Chinese stops a sentence with 。 and puts no blank after a stop.
        QTest::addRow("Chinese") << 9000 << true
                                 << QString("你赢了！牌型相同，比点数：我的点数 48，你的点数 60")
                                 << QString("。");
    }

    void a_hand_decided_by_the_sums() {
        QFETCH(int, lang);
        QFETCH(bool, won);
        QFETCH(QString, line);
        QFETCH(QString, stop);
        PlayedHand hand;
        hand.number = 3;
        hand.end = PlayedHand::End::showdown;
        hand.dealt = {13, 12, 11, 2, 3};
        hand.hers = {26, 25, 24, 15, 16};
        hand.bets = {1, 0, 1, 0, 1, 0, 1, 0};
        hand.pot = 8;
        hand.outcome = won ? tessaro::HandResult::Outcome::won : tessaro::HandResult::Outcome::lost;
        hand.decided_by_sums = true;
        hand.sum_my = won ? 60 : 48;
        hand.sum_ai = won ? 48 : 60;
        hand.money_my = won ? 804 : 796;
        hand.money_ai = won ? 796 : 804;
        HistoryWindow window(nullptr, {hand}, lang);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList lines = hands(window)->item(0)->text().split('\n');
        QVERIFY2(lines.contains(line), qPrintable(lines.join('\n')));
        // The line after the result, the money, starts a sentence of its own.
        const int at = static_cast<int>(lines.indexOf(line));
        QVERIFY(at + 1 < lines.size());
        QVERIFY2(row_name(hands(window), 0).contains(line + stop + lines[at + 1]),
                 qPrintable(row_name(hands(window), 0)));
        if (lang == 9000) {
            // Her cards and their name, in the full-width brackets of Chinese.
            QVERIFY2(lines.contains(QString("我的牌：方块K、方块Q、方块J、方块2、方块3（高牌）")),
                     qPrintable(lines.join('\n')));
            save_picture(window, QStringLiteral("history-chinese"));
        }
        window.close();
    }

    // Every language: the buttons' captions fit them, and the longest hand
    // there can be wraps inside the list without a sideways scroll.
    void texts_fit_data() {
        QTest::addColumn<int>("lang");
        for (const tessaro::Language& language : tessaro::languages()) {
            QTest::addRow("%s", language.word.data()) << language.offset;
        }
    }

    void texts_fit() {
        QFETCH(int, lang);
        PlayedHand hand;
        hand.number = 99;
        hand.end = PlayedHand::End::showdown;
        hand.dealt = {11, 24, 37, 50, 12};
        hand.drew = true;
        hand.exchanged = {true, true, true, true, false};
        hand.got = {13, 26, 39, 52, 12};
        hand.partner_drew = 3;
        hand.hers = {10, 23, 36, 49, 9};
        hand.bets = {15, 15, 15, 15, 15, 15, 15, 15};
        hand.pot = 240;
        hand.outcome = tessaro::HandResult::Outcome::won;
        hand.decided_by_sums = true;
        hand.sum_my = 60;
        hand.sum_ai = 48;
        hand.money_my = 1540;
        hand.money_ai = -80;
        HistoryWindow window(nullptr, {hand}, lang);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const char* name : {"copy", "close"}) {
            QPushButton* b = button(window, name);
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 12 <= b->width(),
                     qPrintable(b->text()));
        }
        QListWidget* list = hands(window);
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        const QRect row = list->visualItemRect(list->item(0));
        const QString text = list->item(0)->text();
        QVERIFY2(row.width() <= list->viewport()->width(), qPrintable(text));
        // Every line of the hand is there and the row is tall enough for all
        // of them wrapped at its width, with a margin to spare: nothing is cut.
        QCOMPARE(text.count('\n') + 1,
                 static_cast<int>(tessaro::played_hand_lines(hand, lang).size()));
        const QRect wrapped = list->fontMetrics().boundingRect(
            QRect(0, 0, row.width() - 16, 1 << 20), Qt::TextWordWrap, text);
        QVERIFY2(wrapped.height() <= row.height(),
                 qPrintable(QString("%1 high for %2").arg(row.height()).arg(wrapped.height())));
        save_picture(window, QStringLiteral("history-fit-") + QString::number(lang));
        window.close();
    }
};

TESSARO_UI_TEST("history_window", HistoryWindowTest)
#include "history_window_test.moc"
