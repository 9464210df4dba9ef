// The main window driven through its real widgets: captions, a whole hand,
// fold, showdown, match ends, the notice, the console and failures.

#include "resources/card_library.h"
#include "ui/after_first_paint.h"
#include "ui/application.h"
#include "ui/game_size.h"
#include "ui/message_box.h"
#include "ui/sound_list.h"
#include "ui/transition_image.h"
#include "ui_fixture.h"
#include "ui_test_main.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <fstream>
#include <iterator>

using tessaro::testing::Table;
using tessaro::testing::when_modal;

namespace {

// Expected picture for a card code, to be held against shown(). It reads the full library named by
// TESSARO_CARDS_DAT, not the copy in a table's folder, so it stays right in tests that damage or
// remove that copy. Both sides are converted to ARGB32 because QImage's comparison treats images
// of different formats as different even where the pixels look alike.
QImage card_picture(int number) {
    const tessaro::CardLibrary library(TESSARO_CARDS_DAT);
    const std::vector<std::uint8_t> png = library.fetch(number, 1);
    // Through a pixmap, as the window loads it: its alpha edge is premultiplied on the way.
    QPixmap picture;
    // loadFromData returns false on bad data and leaves the pixmap null; the comparison with a
    // drawn card then fails, so a wrong code does not pass unnoticed.
    picture.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG");
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The partner's cards are plain labels and the player's are TransitionImage widgets, hence two
// overloads. Each returns what the widget holds now, in the format card_picture uses.
QImage shown(QLabel* view) {
    return view->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage shown(tessaro::TransitionImage* view) {
    return view->picture().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Three aces, a deuce and a three for the player; nothing for the partner.
void deal_script(Table& table) {
    // The first five codes go to the player, the next five to the partner. The rank is (code - 1)
    // % 13 + 1: 1, 14 and 27 give 1 (aces), 2 gives 2, and 16 gives 3. Hers are 5, 6, 7, 8 and 10,
    // one short of a straight, so changing a single code here can change who wins.
    table.random().add({1, 14, 27, 2, 16, 5, 19, 33, 47, 10});
}

// A whole hand: the partner bets 10, 1, 5, 15; the player calls four times
// and, at the draw, exchanges his three (slot 5) for the fourth ace; she
// replaces all five of hers and ends with nothing.
void hand_script(Table& table) {
    // The numbers are used up in the order they are added, so this script follows the course of
    // the hand exactly. A bet is a position in 1, 5, 10, 15: number 2 means 10, 0 means 1, 1 means
    // 5 and 3 means 15.
    deal_script(table);
    table.random().add({2, 0});                    // her opening bet 10, her answer 1
    // The exchange takes one number for each of the five slots, kept cards included. The four
    // zeros belong to slots that stay as they are; leaving them out would shift every later
    // number.
    table.random().add({0, 0, 0, 0, 40});          // his exchange: slot 5 gets code 40
    // Five codes for her new cards, of ranks 4, 5, 6, 9 and 11, which make no combination, then
    // the numbers of her two bets after the draw.
    table.random().add({4, 18, 32, 9, 11, 1, 3});  // her exchange, then her bets 5 and 15
}

// Writes a copy of the card-face library whose pictures of card `number`
// (at every scale) are garbage, as a damaged file would be.
void write_library_with_broken_card(const std::filesystem::path& to, int number) {
    // The whole library is read into memory and changed there, so the source file stays untouched.
    // The target must not be a link to it: opening for writing with trunc would follow the link
    // and empty the real library.
    std::ifstream in(TESSARO_CARDS_DAT, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reads four bytes as a little-endian number, starting from the highest byte. The cast to
    // unsigned char matters: a plain char of 0x80 or more may be negative and would fill the upper
    // bits with ones.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) {
            v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        }
        return v;
    };
    // The layout relied on here: the number of entries at byte 12, then entries of 32 bytes from
    // byte 16 on. Entry 2, for example, starts at 16 + 32 * 2 = 80. Within an entry the card
    // number is at 0, the picture's offset at 16 and its length at 24.
    const std::uint32_t count = u32(12);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 16 + 32 * std::size_t{i};
        // There is no break after a match, because the same card number has an entry for each
        // scale and all of them have to be damaged.
        if (u32(entry) == static_cast<std::uint32_t>(number)) {
            // The first 33 bytes left whole are the 8-byte PNG signature and the 25-byte IHDR
            // chunk (4 length, 4 type, 13 data, 4 checksum). The file's size and its index do not
            // change, so the library can still be opened and only this card fails.
            const std::size_t offset = u32(entry + 16);  // below 4 GiB: the high words are 0
            const std::size_t length = u32(entry + 24);
            // Signature and header stay whole; the picture data after them does not.
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset + 33), length - 33,
                        '\x5a');
        }
    }
    std::ofstream(to, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

// Qt Test runs each private slot as a test, feeding it the rows of the slot with the same name
// plus _data where there is one. Each test that plays builds its own Table, queues the random
// numbers the game will take, presses real widgets and then compares labels, pictures, messages
// and state. The helpers stand in a plain private section so that they are not run as tests
// themselves.
class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before the other slots. It has to come before the first window, since the texts
    // measured below depend on the application font being set.
    void initTestCase() { tessaro::prepare_application(); }

    // Work that start-up leaves for later runs from the event loop once the
    // window has been drawn, not before.
    void deferred_start_up_work_runs_after_the_first_paint() {
        QWidget window;
        window.resize(200, 100);
        int paints = 0;
        // Counts the window's paint events from outside. Returning false lets each event go on to
        // the window, which therefore is painted as usual.
        struct PaintCounter : QObject {
            int& count;
            explicit PaintCounter(int& into) : count(into) {}
            bool eventFilter(QObject*, QEvent* event) override {
                count += event->type() == QEvent::Paint ? 1 : 0;
                return false;
            }
        } counter(paints);
        window.installEventFilter(&counter);
        window.show();
        // -1 stands for work that has not run. It differs from 0, which would mean the work ran
        // before the window had been painted, the very case to be told apart.
        int paints_before_work = -1;
        int runs = 0;
        tessaro::after_first_paint(window, [&] {
            ++runs;
            paints_before_work = paints;
        });
        // Neither show() nor the registration may run the work directly; it has to wait for the
        // event loop, which first turns in the next line.
        QCOMPARE(paints_before_work, -1);
        QVERIFY(QTest::qWaitFor([&] { return paints_before_work >= 0; }, 5000));
        QVERIFY(paints_before_work > 0);
        QVERIFY(window.windowHandle()->isExposed());
        QTest::qWait(1200);  // the latest-time timer does not run it again
        QCOMPARE(runs, 1);
    }

    // Each row gives the text of the settings file and the captions expected from it, in the order
    // in which TForm1Check reads them by index.
    void captions_follow_the_stored_language_data() {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QStringList>(
            "expected");  // N1, N11, Deal, Deal hint, Fold, Label11, Label1, next picture
        QTest::newRow("no file")
            << QString()
            << QStringList{"Game",
                           "Backshirt",
                           "Go !",
                           "Begin Play",
                           "Fold",
                           "Your Money",
                           "Overwind not necessary You cards and click on button Discard",
                           "View"};
        QTest::newRow("Russian")
            << QString("[Configuration]\nLanguage=Russian\n")
            << QStringList{"Игра",
                           "Рубашка",
                           "Расклад",
                           "Новый расклад",
                           "Пас",
                           "Ваши деньги",
                           "Переверните не нужные Вам карты и кликните на кнопку Смена карт",
                           "Просмотр"};
        // The language word is matched with its case: "russian" is not "Russian", so this row
        // expects the same English captions as the row without a file.
        QTest::newRow("lower-case russian")
            << QString("[Configuration]\nLanguage=russian\n")
            << QStringList{"Game",
                           "Backshirt",
                           "Go !",
                           "Begin Play",
                           "Fold",
                           "Your Money",
                           "Overwind not necessary You cards and click on button Discard",
                           "View"};
    }
    void captions_follow_the_stored_language() {
        QFETCH(QString, config);
        QFETCH(QStringList, expected);
        Table table(config.toStdString());
        // A failed comparison inside the helper returns from the helper only; the lines below
        // still run, and Qt Test marks the row as failed all the same.
        TForm1Check(table, expected);
        QCOMPARE(table.form1().windowTitle(), QString("Tessaro ver.5.00a"));
        // At start every tool button is disabled and the next-picture button hidden.
        for (const char* name : {"ToolButton1", "ToolButton3", "ToolButton5", "ToolButton6",
                                 "ToolButton7", "ToolButton8", "ToolButton9", "ToolButton10"}) {
            QVERIFY2(!table.enabled(name), name);
        }
        QVERIFY(!table.find<QAction>("ToolButton4")->isVisible());
        QVERIFY(table.find<QLabel>("Label1")->isHidden());
        auto* console = table.find<QLineEdit>("Edit1");
        // Both are accepted: a console that has not been created yet and one that exists but is
        // hidden.
        QVERIFY(console == nullptr || console->isHidden());
        // Starting without a settings file must not create one; only a change made by the player
        // writes it.
        if (config.isEmpty()) {
            QVERIFY(!std::filesystem::exists(table.folder() / "config.ini"));
        }
    }

    // The backs are the codes 54 to 65. Both ends are tested together with their outer neighbours:
    // 65 is kept, while 53 and 66 fall back to 54, as does a word that is no number.
    void start_up_keeps_only_real_card_backs_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("backshirt");
        QTest::newRow("missing") << QString() << 54;
        QTest::newRow("53") << "53" << 54;
        QTest::newRow("54") << "54" << 54;
        QTest::newRow("65") << "65" << 65;
        QTest::newRow("66") << "66" << 54;
        QTest::newRow("word") << "blue" << 54;
        // Hexadecimal values are accepted too: 0x3A is 3 * 16 + 10 = 58, which lies within 54 to
        // 65.
        QTest::newRow("hex") << "0x3A" << 58;
    }
    void start_up_keeps_only_real_card_backs() {
        QFETCH(QString, stored);
        QFETCH(int, backshirt);
        // The row without a stored value passes no file text at all; the others write a Backshirt
        // line under the section heading.
        Table table(stored.isEmpty() ? std::string()
                                     : "[Configuration]\nBackshirt=" + stored.toStdString() + "\n");
        QCOMPARE(table.form1().state().backshirt, backshirt);
    }

    void language_commands_switch_at_once_and_are_stored() {
        Table table("[Configuration]\nBackshirt=60\n");
        // The ten codes of a deal and one number for her opening bet of 10. The hand is left
        // there, so that the language changes while money is shown on the table.
        table.random().add({1, 14, 27, 2, 16, 5, 19, 33, 47, 10, 2});
        table.start_match();
        table.click("ToolButton1");
        QCOMPARE(table.label("Label11"), QString("Your Money 800"));

        table.find<QAction>("N9")->trigger();
        QCOMPARE(table.find<QMenu>("N1")->title(), QString("Игра"));
        QCOMPARE(table.find<QToolButton>("ToolButton3")->text(), QString("Смена карт"));
        QCOMPARE(table.label("Label11"),
                 QString("Ваши деньги"));  // bare title until the next refresh
        QVERIFY(table.config().find("Language=Russian") != std::string::npos);
        // Storing one key must keep the others: the back chosen at the start is still in the file
        // after the language has been written.
        QVERIFY(table.config().find("Backshirt=60") != std::string::npos);

        table.find<QAction>("N10")->trigger();
        QCOMPARE(table.find<QMenu>("N1")->title(), QString("Game"));
        QVERIFY(table.config().find("Language=English") != std::string::npos);
        QVERIFY(table.messages().isEmpty());
    }

    // Game → Coach, Size and Sound show the kept switches, and keep each change.
    void game_menu_switches_are_kept() {
        // Sound starts off, so that loading the sound module can be tied to the moment the switch
        // is turned on.
        Table table("[Configuration]\nSound=0\nZoom=150\n");
        auto* sound = table.find<QAction>("Sound");
        auto* coach = table.find<QAction>("Coach");
        QVERIFY(!sound->isChecked());
        QVERIFY(!table.form1().sounds().on());
        QVERIFY(!coach->isChecked());
        QVERIFY(table.find<QAction>("Size150")->isChecked());
        QCOMPARE(table.find<QAction>("Size150")->text(), QString("150%"));
        table.desktop().finish_start_up();
        QVERIFY(!table.form1().sounds().loaded());  // sounds off: the module is never loaded

        // Turning sounds on loads the module at once, since the start-up work that would otherwise
        // load it is already over. The checks that follow read the file after each change, because
        // a switch is stored when it is triggered and not when the game ends.
        sound->trigger();
        QVERIFY(table.form1().sounds().on());
        QVERIFY(table.form1().sounds().loaded());
        coach->trigger();
        QVERIFY(table.config().find("Sound=1") != std::string::npos);
        QVERIFY(table.config().find("Coach=1") != std::string::npos);
        sound->trigger();
        QVERIFY(table.config().find("Sound=0") != std::string::npos);
        QVERIFY(table.messages().isEmpty());

        // A size that cannot be kept: the box says why, the game stays as it is drawn.
        table.break_settings_file();
        // This comes last because the settings file is unusable from here on. The failed write
        // must leave the check mark on 150 and ask for no new start; otherwise the game would
        // start again in the old size.
        table.find<QAction>("Size200")->trigger();
        QCOMPARE(table.messages().size(), 1);
        QVERIFY(table.find<QAction>("Size150")->isChecked());
        QVERIFY(!tessaro::new_start_requested());
    }

    void a_new_size_is_kept_and_starts_the_game_again() {
        Table table("[Configuration]\nZoom=100\n");
        // Sounds on, as by default: still loaded only after the first paint.
        QVERIFY(table.form1().sounds().on());
        QVERIFY(!table.form1().sounds().loaded());
        table.find<QAction>("Size100")->trigger();  // the size it has: nothing to do
        QVERIFY(!tessaro::new_start_requested());
        // The check above for no request has to stand before this line: new_start_requested()
        // belongs to no single table, and choosing 200 turns it on.
        table.find<QAction>("Size200")->trigger();
        QVERIFY(table.config().find("Zoom=200") != std::string::npos);
        QVERIFY(tessaro::new_start_requested());
    }

    // The sizes on top of the desktop's own scale, which a new start keeps.
    void game_size_scales_on_top_of_the_desktop() {
        // qgetenv gives a null array for a variable that is not set, which isNull() tells from one
        // set to nothing. The end of this block uses that to restore the variable exactly or
        // remove it.
        const QByteArray saved = qgetenv("QT_SCALE_FACTOR");
        // Must be unset before the first call. The desktop's own factor is remembered in this
        // variable, and a value already there would be taken in place of the 1.25 set below.
        qunsetenv("TESSARO_DESKTOP_SCALE");
        qputenv("QT_SCALE_FACTOR", "1.25");
        // The result is the desktop's factor times the percentage: 1.25 * 200 / 100 = 2.5. The
        // next call gives 1.25 * 150 / 100 = 1.875; multiplying the 2.5 already in the variable
        // would give 3.75.
        tessaro::apply_game_size(200);
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2.5"));
        tessaro::apply_game_size(150);  // a new start: still on top of 1.25, not of 2.5
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("1.875"));
        tessaro::give_back_desktop_scale();
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("1.25"));
        qputenv("TESSARO_DESKTOP_SCALE", "");
        // QT_SCALE_FACTOR still holds 1.25 at this point, yet the result is 150 / 100 = 1.5: once
        // the remembering variable is set, it counts and the current factor does not.
        tessaro::apply_game_size(150);
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("1.5"));
        tessaro::apply_game_size(100);
        // At 100 percent with no desktop factor the variable is removed rather than set to 1,
        // leaving the environment as if no size had been chosen.
        QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
        qunsetenv("TESSARO_DESKTOP_SCALE");
        if (saved.isNull()) {
            qunsetenv("QT_SCALE_FACTOR");
        } else {
            qputenv("QT_SCALE_FACTOR", saved);
        }

        // Only 100, 150 and 200 are sizes. 0x96 is 9 * 16 + 6 = 150 and is kept; 175 is not
        // rounded to a neighbour but falls back to 100, like a word.
        const std::array<std::pair<const char*, int>, 6> kept{{{"", 100},
                                                               {"Zoom=150", 150},
                                                               {"Zoom=0x96", 150},
                                                               {"Zoom=175", 100},
                                                               {"Zoom=big", 100},
                                                               {"Zoom=200", 200}}};
        for (const auto& [line, percent] : kept) {
            Table table(std::string("[Configuration]\n") + line + "\n");
            QCOMPARE(tessaro::read_game_size(table.form1().settings()), percent);
        }
        // One step moves to the neighbouring size in 100, 150, 200 and stops at either end instead
        // of going round.
        QCOMPARE(tessaro::next_game_size(100, -1), 100);
        QCOMPARE(tessaro::next_game_size(100, +1), 150);
        QCOMPARE(tessaro::next_game_size(200, +1), 200);
        QCOMPARE(tessaro::next_game_size(200, -1), 150);
    }

    void russian_exchange_hint_stays_clear_of_the_partner_picture() {
        Table table("[Configuration]\nLanguage=Russian\n");
        auto* hint = table.find<QLabel>("Label1");
        // The limits below hold for text drawn at 11 pixels. Checking the font first shows whether
        // a failure comes from the font or from the hint's text and place.
        QCOMPARE(QApplication::font().pixelSize(), 11);
        QVERIFY2(hint->geometry().right() < 384,
                 qPrintable(QString::number(hint->geometry().right())));
        QVERIFY(hint->geometry().bottom() < 328);  // one line, above the money labels
    }

    // The reference course of a hand, with what is enabled and shown after each step. Two calls
    // open the draw, Discard ends it, and two more calls lead to the showdown. Other tests repeat
    // these presses through play_whole_hand without checking the steps between.
    void whole_hand_to_the_showdown() {
        Table table;
        hand_script(table);
        table.start_match(2);
        QCOMPARE(table.form1().state().girl, 2);
        QVERIFY(table.enabled("ToolButton1"));
        QVERIFY(!table.enabled("ToolButton5"));
        QCOMPARE(table.label("Label11"), QString("Your Money 800"));

        table.click("ToolButton1");  // Deal
        QVERIFY(!table.enabled("ToolButton1"));
        QVERIFY(!table.find<QAction>("N11")->isEnabled());
        QVERIFY(table.enabled("ToolButton5") && table.enabled("ToolButton10"));
        QVERIFY(!table.enabled("ToolButton3"));
        QCOMPARE(table.label("Label2"), QString("My Rate 10"));
        // The pot holds only her bet so far; his share follows when he calls.
        QCOMPARE(table.label("Label7"), QString("General Rate 10"));
        QCOMPARE(table.form3().upper_text(), QString("My Rate 10"));
        // Her cards lie face down, so the label shows the default back, 54. His first card shows
        // code 1, the first number of the script.
        QCOMPARE(shown(table.find<QLabel>("Image6")), card_picture(54));
        QCOMPARE(shown(table.find<tessaro::TransitionImage>("aimage1")), card_picture(1));

        table.click("ToolButton6");  // first call; she answers 1
        QVERIFY(table.enabled("ToolButton6"));
        QCOMPARE(table.label("Label2"), QString("My Rate 1"));

        table.click("ToolButton6");  // second call opens the draw
        // Calling is blocked while the draw is open, so the exchange cannot be passed over;
        // Discard takes its place until it has been pressed.
        QVERIFY(!table.enabled("ToolButton6"));
        QVERIFY(table.enabled("ToolButton3"));
        QVERIFY(table.find<QLabel>("Label1")->isVisible());
        QCOMPARE(table.find<QWidget>("aimage5")->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(table.form3().upper_text(), QString("Change not necessary cards !"));

        // Marking a card turns it over, so slot 5 shows the back until the exchange puts code 40
        // there.
        QTest::mouseClick(table.find<QWidget>("aimage5"), Qt::LeftButton);
        QCOMPARE(shown(table.find<tessaro::TransitionImage>("aimage5")), card_picture(54));
        table.click("ToolButton3");  // Discard
        QVERIFY(!table.enabled("ToolButton3"));
        QVERIFY(table.find<QLabel>("Label1")->isHidden());
        QCOMPARE(table.find<QWidget>("aimage5")->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(shown(table.find<tessaro::TransitionImage>("aimage5")), card_picture(40));
        QVERIFY(table.enabled("ToolButton6"));

        table.click("ToolButton6");
        table.click("ToolButton6");  // fourth move: the showdown
        QCOMPARE(table.messages(), QStringList{"You Win! Beside you Poker!"});
        QCOMPARE(table.label("Label13"), QString("Poker!"));
        QCOMPARE(table.label("Label12"), QString());
        // Her bets were 10 + 1 + 5 + 15 = 31 and he matched each of them, so the pot is 62. The
        // winner ends with 800 + 31 = 831 and the loser with 800 - 31 = 769; the sum stays 1600.
        QCOMPARE(table.label("Label11"), QString("Your Money 831"));
        QCOMPARE(table.label("Label10"), QString("My Money 769"));
        QCOMPARE(table.label("Label7"), QString("General Rate 62"));
        QVERIFY(table.enabled("ToolButton1"));
        QVERIFY(table.find<QAction>("N11")->isEnabled());
        QVERIFY(!table.enabled("ToolButton5"));
        // The showdown turns her cards over. Code 4 is the first card of her exchange, not the 5
        // she was dealt, so this also shows that her new hand is the one on the table.
        QCOMPARE(shown(table.find<QLabel>("Image6")), card_picture(4));
        QCOMPARE(table.form1().sounds().last_played(), 4);
        // Nothing of the script is left over. If the game took one number more or fewer, or took
        // them in another order, this or a check above would fail.
        QVERIFY(table.random().used_up());
    }

    void fold_against_the_opening_bet() {
        Table table;
        deal_script(table);
        // Number 2 makes her open with 10, the whole stake of this hand.
        table.random().add({2});
        table.start_match();
        table.click("ToolButton1");
        table.click("ToolButton5");
        QCOMPARE(table.messages(), QStringList{"I have won"});
        // Folding costs him the matching 10: 800 - 10 = 790. She had paid 10 as well and takes the
        // pot of 20: 790 + 20 = 810. The label below still shows the 790 she had after betting.
        QCOMPARE(table.form1().state().money_my, 790);
        QCOMPARE(table.form1().state().money_ai, 810);
        QCOMPARE(table.label("Label10"), QString("My Money 790"));  // not refreshed by the fold
        QVERIFY(table.enabled("ToolButton1"));
        QVERIFY(table.find<QAction>("N11")->isEnabled());
        QVERIFY(!table.enabled("ToolButton6"));
        QCOMPARE(shown(table.find<QLabel>("Image10")), card_picture(54));  // still face down
    }

    void lost_match_by_a_fold() {
        Table table;
        deal_script(table);
        table.random().add({2});
        table.start_match();
        // Each entry of this console word moves 200 from the player to the partner, as the console
        // test shows, so four of them take his 800 to 0. The next 10 he loses then end the match.
        for (int i = 0; i < 4; ++i) {
            table.console("gv,rny sowkad");
        }
        QCOMPARE(table.form1().state().money_my, 0);
        // A balance of exactly 0 does not end the match: a new hand can still be dealt.
        table.click("ToolButton1");
        table.click("ToolButton5");
        QCOMPARE(table.messages(), (QStringList{"I have won", "The Yahoo! I have won! "}));
        QVERIFY(!table.enabled("ToolButton1"));
    }

    void won_match_records_the_partner() {
        Table table;
        hand_script(table);
        table.start_match(3);
        // Four times 200 takes the partner from 800 to 0, so that the 31 she loses in the coming
        // hand puts her below zero and ends the match.
        for (int i = 0; i < 4; ++i) {
            table.console("mko qwvzx");
        }
        QCOMPARE(table.form1().state().money_ai, 0);
        play_whole_hand(table);
        QCOMPARE(table.messages(), (QStringList{"You Win! Beside you Poker!", "I have lost"}));
        QVERIFY(table.config().find("[Win]") != std::string::npos);
        // The number in the key is the partner the match was started with, here 3.
        QVERIFY(table.config().find("Girl3=coral") != std::string::npos);
        QVERIFY(table.find<QAction>("ToolButton4")->isVisible());
        QVERIFY(!table.enabled("ToolButton1"));
        QCOMPARE(shown(table.find<QLabel>("Image6")), card_picture(4));

        table.click("ToolButton4");
        QCOMPARE(table.form1().state().view_step, 1);
    }

    void failed_write_at_a_won_match_keeps_the_settlement() {
        Table table;
        hand_script(table);
        table.start_match(3);
        for (int i = 0; i < 4; ++i) {
            table.console("mko qwvzx");
        }
        // Broken only after the match has been prepared, so the first write to fail is the one
        // recording the win.
        table.break_settings_file();
        play_whole_hand(table);
        const auto file = QString::fromStdString(table.form1().settings_path().string());
        // The settings file is a folder (see break_settings_file): the message says so.
        const QString failed = "Unable to write to " + file +
                               "\nThe settings file is not a regular file (it is a folder, a "
                               "device or a link to nothing).\nMove it aside or remove it; the "
                               "game then starts a new one.";
        // The order matters: the result of the hand, then the end of the match, then the failure.
        // The write comes after the settlement and cannot undo it.
        QCOMPARE(table.messages(),
                 (QStringList{"You Win! Beside you Poker!", "I have lost", failed}));
        // She had 0 and lost 31. The money, the picture button and the blocked Deal button all
        // show that the match has ended although the win was not stored.
        QVERIFY(table.form1().state().money_ai < 0);
        QVERIFY(table.find<QAction>("ToolButton4")->isVisible());
        QVERIFY(!table.enabled("ToolButton1"));
        QVERIFY(!std::filesystem::is_regular_file(table.form1().settings_path()));

        // Cleared so that the next comparison sees only the message of the language change.
        table.messages().clear();
        table.find<QAction>("N9")->trigger();  // the language write fails too: nothing changes
        QCOMPARE(table.messages(), QStringList{failed});
        // 0 is the English text offset. The language is taken over only when it has been stored,
        // so the window and the file cannot disagree.
        QCOMPARE(table.form1().lang(), 0);
        QCOMPARE(table.find<QMenu>("N1")->title(), QString("Game"));
    }

    void card_clicks_mark_only_during_the_draw() {
        Table table;
        deal_script(table);
        // Her opening bet of 10 and her answer of 1, enough to reach the draw with two calls.
        table.random().add({2, 0});
        table.start_match();
        table.click("ToolButton1");
        auto* third = table.find<tessaro::TransitionImage>("aimage3");
        QTest::mouseClick(third, Qt::LeftButton);  // draw not open yet
        // The marks count from 0, so the third card, aimage3, is marks_my[2].
        QCOMPARE(table.form1().state().marks_my[2], false);
        QCOMPARE(table.form1().sounds().last_played(), 0);

        table.click("ToolButton6");
        table.click("ToolButton6");
        QTest::mouseClick(third, Qt::RightButton);
        QCOMPARE(table.form1().state().marks_my[2], false);
        QTest::mouseClick(third, Qt::LeftButton);
        QCOMPARE(table.form1().state().marks_my[2], true);
        QCOMPARE(shown(third), card_picture(54));
        QCOMPARE(table.form1().sounds().last_played(), 3);
        // A real double click: press, release, double-click press, release. One toggle.
        QTest::mousePress(third, Qt::LeftButton);
        QTest::mouseRelease(third, Qt::LeftButton);
        QTest::mouseDClick(third, Qt::LeftButton);
        QTest::mouseRelease(third, Qt::LeftButton);
        // The card was marked before the double click. One toggle clears the mark, while two would
        // set it again, so false shows that the second press did not count. The card then lies
        // face up again with code 27, the third one dealt.
        QCOMPARE(table.form1().state().marks_my[2], false);
        QCOMPARE(shown(third), card_picture(27));
    }

    void notice_runs_on_one_timer_and_leaves_the_focus() {
        Table table;
        deal_script(table);
        table.random().add({2, 0});
        table.start_match();
        table.form1().show();
        table.form1().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&table.form1()));

        table.click("ToolButton1");
        QTimer& timer = table.form1().timer();
        QVERIFY(table.form3().isVisible());
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 2000);
        QCOMPARE(timer.timerType(), Qt::PreciseTimer);
        QCOMPARE(table.form3().lower_text(), QString("Presently Your move!"));
        // The notice asks the window system not to take the focus. (Whether
        // it is obeyed cannot be seen here: the offscreen platform activates
        // every window it shows, a moment later, through a queued event.)
        QVERIFY(table.form3().testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(table.form3().focusPolicy(), Qt::NoFocus);
        QVERIFY(table.form3().isVisible());
        // Taken while the first notice is up, to be compared after the second one: a new text
        // replaces the old, but the two seconds run on from the first.
        const int first_left = timer.remainingTime();

        // Escape would close an ordinary dialog. The notice has to stay until its timer ends it.
        QTest::keyClick(&table.form3(), Qt::Key_Escape);
        QVERIFY(table.form3().isVisible());

        table.click("ToolButton6");  // her answer: a second notice while the first is up
        QCOMPARE(table.form3().upper_text(), QString("My Rate 1"));
        QVERIFY(timer.remainingTime() <= first_left);  // not restarted

        table.find<QAction>("N9")->trigger();
        QCOMPARE(table.form3().lower_text(),
                 QString("Presently Your move!"));  // set only when shown

        // Called directly instead of waiting two seconds. It hides the notice and also stops the
        // timer, so the next notice starts a full period of its own.
        table.form1().Timer1Timer();
        QVERIFY(table.form3().isHidden());
        QVERIFY(!timer.isActive());

        table.click("ToolButton6");  // opens the draw: the notice comes back, in Russian below
        QVERIFY(table.form3().isVisible());
        QCOMPARE(table.form3().lower_text(), QString("Сейчас Ваш ход..."));
        QVERIFY(timer.isActive());
        table.form1().hide();
    }

    void console_moves_money_and_nothing_else() {
        Table table;
        table.form1().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&table.form1()));
        QTest::keyClick(&table.form1(), Qt::Key_F11);
        auto* edit = table.find<QLineEdit>("Edit1");
        QVERIFY(edit->isVisible());
        QVERIFY(edit->hasFocus());
        QTest::keyClicks(edit, "abc");
        // The field shows a star for each character while text() keeps what was typed, which the
        // check after reopening relies on.
        QCOMPARE(edit->displayText(), QString("***"));
        QTest::keyClick(edit, Qt::Key_F11);
        QVERIFY(edit->isHidden());
        QCOMPARE(QApplication::focusWidget(), &table.form1());  // back to the window
        QTest::keyClick(&table.form1(), Qt::Key_F11);
        QCOMPARE(edit->text(), QString("abc"));  // survives hiding

        struct Case {
            const char* typed;
            Qt::Key key;
            int money_my;
            int money_ai;
        };
        // The cases build on one another, so their order counts: 800/800 becomes 1000/600, goes
        // back to 800/800 and ends at 600/1000. A trailing space or capital letters make a word
        // unknown, and the money stays as it was. The two amounts add up to 1600 throughout.
        const Case cases[] = {
            {"mko qwvzx", Qt::Key_Return, 1000, 600},     {"mko qwvzx ", Qt::Key_Return, 1000, 600},
            {"gv,rny sowkad", Qt::Key_Enter, 800, 800},   {"MKO QWVZX", Qt::Key_Return, 800, 800},
            {"gv,rny sowkad", Qt::Key_Return, 600, 1000},
        };
        for (const Case& c : cases) {
            edit->clear();
            QTest::keyClicks(edit, c.typed);
            QTest::keyClick(edit, c.key);
            // Return and the keypad's Enter both empty the field, whether the word was known or
            // not.
            QCOMPARE(edit->text(), QString());
            QCOMPARE(table.form1().state().money_my, c.money_my);
            QCOMPARE(table.form1().state().money_ai, c.money_ai);
        }
        QCOMPARE(table.label("Label11"), QString("Your Money"));  // no refresh
    }

    // A card picture that cannot be read in the middle of Discard is reported;
    // the hand is not stranded: Discard stays, and once the file is whole
    // again it finishes the exchange and the partner bets.
    void discard_can_be_pressed_again_after_a_broken_card() {
        Table table;
        hand_script(table);
        table.start_match(2);
        table.click("ToolButton1");  // Deal
        table.click("ToolButton6");
        table.click("ToolButton6");  // the draw opens
        QTest::mouseClick(table.find<QWidget>("aimage5"), Qt::LeftButton);

        const auto library = table.folder() / "cards.dat";
        // Removed first so that a new file is created. Were this entry a link like the one made
        // further down, writing through it would destroy the real library.
        std::filesystem::remove(library);
        write_library_with_broken_card(library, 40);  // the card his exchange brings
        table.click("ToolButton3");                   // Discard
        QCOMPARE(table.messages().size(), 1);
        // The exchange is half done: Discard stays available to finish it, and calling stays
        // blocked until then. Marking is already closed, which is why the click on the second card
        // below leaves code 14 face up.
        QVERIFY(table.enabled("ToolButton3"));
        QVERIFY(!table.enabled("ToolButton6"));
        QVERIFY(table.find<QLabel>("Label1")->isHidden());
        QTest::mouseClick(table.find<QWidget>("aimage2"), Qt::LeftButton);  // no more marking
        QCOMPARE(shown(table.find<tessaro::TransitionImage>("aimage2")), card_picture(14));

        std::filesystem::remove(library);
        std::filesystem::create_symlink(TESSARO_CARDS_DAT, library);
        // The second press finishes the exchange already begun and draws no new numbers for his
        // cards. The script holds them only once; drawing again would eat into her codes, and
        // neither card 40 nor her bet of 5 would come out.
        table.click("ToolButton3");  // Discard again
        QCOMPARE(table.messages().size(), 1);
        QVERIFY(!table.enabled("ToolButton3"));
        QCOMPARE(shown(table.find<tessaro::TransitionImage>("aimage5")), card_picture(40));
        QVERIFY(table.enabled("ToolButton6"));
        QCOMPARE(table.label("Label2"), QString("My Rate 5"));

        table.click("ToolButton6");
        table.click("ToolButton6");  // the showdown, as without the failure
        QCOMPARE(table.messages().last(), QString("You Win! Beside you Poker!"));
        QCOMPARE(table.label("Label11"), QString("Your Money 831"));
        QVERIFY(table.random().used_up());
    }

    void missing_card_library_is_reported_and_changes_nothing() {
        // The second argument leaves the table without its card library.
        Table table({}, false);
        // The chooser could not fetch its backs at start-up; start-up went on.
        QCOMPARE(table.messages().size(), 1);
        QVERIFY(table.messages().first().contains("cards.dat"));
        table.messages().clear();
        table.start_match();
        table.random().add({1, 14, 27, 2, 16, 5, 19, 33, 47, 10, 2});
        table.click("ToolButton1");
        QCOMPARE(table.messages().size(), 1);
        QVERIFY(table.messages().first().contains("cards.dat"));
        QVERIFY(table.enabled("ToolButton1"));
        QVERIFY(!table.enabled("ToolButton5"));
        // The failed deal must not have begun: nothing is in the pot, Deal can be pressed again
        // and Fold stays blocked.
        QCOMPARE(table.form1().state().bank, 0);
    }

    void message_box_is_titled_tessaro_with_one_button() {
        Table table;
        // An empty answerer makes the real message box open, so that its window can be examined.
        tessaro::MessageBoxes::set_answerer({});
        QString title, body;
        int buttons = 0;
        QWidget* parent = nullptr;
        // The starting values here and below are the opposite of what is expected, so the
        // comparisons at the end also fail if the callback never runs.
        Qt::WindowModality modality = Qt::NonModal;
        // What a screen reader finds in the box: its text as a label that
        // takes no focus, which is what readers read an alert's text from.
        int text_labels = 0;
        bool text_focusable = true;
        // Has to be set up before the command is triggered: the modal box holds up that call until
        // it is closed, so nothing after it could reach the box.
        when_modal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            title = box->windowTitle();
            body = box->text();
            buttons = static_cast<int>(box->buttons().size());
            parent = box->parentWidget();
            modality = box->windowModality();
            QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box);
            QVERIFY(alert != nullptr);
            for (int i = 0; i < alert->childCount(); ++i) {
                QAccessibleInterface* child = alert->child(i);
                // The name is compared with the box's own text, so that other static texts in the
                // box are not counted.
                if (child->role() == QAccessible::StaticText &&
                    child->text(QAccessible::Name) == body) {
                    ++text_labels;
                    text_focusable = child->state().focusable;
                }
            }
            // Closes the box and lets the trigger below return. Everything needed was copied out
            // before, as the box may be gone afterwards.
            box->buttons().first()->click();
        });
        table.find<QAction>("N7")->trigger();
        QCOMPARE(title, QString("Tessaro"));
        QVERIFY(body.startsWith("Tessaro ver.5.01b\n\n"));
        QCOMPARE(buttons, 1);
        QCOMPARE(parent, &table.form1());
        QCOMPARE(modality, Qt::ApplicationModal);
        QCOMPARE(text_labels, 1);
        QVERIFY(!text_focusable);
    }

  private:
    // Compares the captions by position with a row of captions_follow_the_stored_language_data; a
    // new caption has to be added at the same place in both.
    static void TForm1Check(Table& table, const QStringList& expected) {
        QCOMPARE(table.find<QMenu>("N1")->title(), expected[0]);
        QCOMPARE(table.find<QAction>("N11")->text(), expected[1]);
        QCOMPARE(table.find<QToolButton>("ToolButton1")->text(), expected[2]);
        // The command and its button share one object name, and the type given to find tells them
        // apart: the hint belongs to the QAction, the caption to the QToolButton.
        QCOMPARE(table.find<QAction>("ToolButton1")->toolTip(), expected[3]);
        QCOMPARE(table.find<QToolButton>("ToolButton5")->text(), expected[4]);
        QCOMPARE(table.label("Label11"), expected[5]);
        QCOMPARE(table.label("Label1"), expected[6]);
        QCOMPARE(table.find<QToolButton>("ToolButton4")->text(), expected[7]);
        QCOMPARE(table.find<QToolButton>("ToolButton1")->size(), QSize(70, 36));
        QCOMPARE(table.find<QToolButton>("ToolButton1")->toolButtonStyle(),
                 Qt::ToolButtonTextUnderIcon);
        // Reached by Tab, never taken by a click.
        QCOMPARE(table.find<QToolButton>("ToolButton1")->focusPolicy(), Qt::TabFocus);
        // Every caption fits its 70-pixel button whole.
        for (const char* name :
             {"ToolButton1", "ToolButton3", "ToolButton5", "ToolButton6", "ToolButton7",
              "ToolButton8", "ToolButton9", "ToolButton10", "ToolButton4"}) {
            auto* button = table.find<QToolButton>(name);
            // 62 is the 70-pixel width less 8 pixels for the button's edges. The button's own font
            // is used, since it may differ from the application's.
            QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) <= 62, name);
        }
    }

    // Plays the hand of hand_script from Deal to the showdown, which the player wins with four
    // aces. The script must be queued and a match started beforehand, and the presses must keep
    // this order because the scripted numbers are taken as they come.
    static void play_whole_hand(Table& table) {
        table.click("ToolButton1");
        table.click("ToolButton6");
        table.click("ToolButton6");
        QTest::mouseClick(table.find<QWidget>("aimage5"), Qt::LeftButton);
        table.click("ToolButton3");
        table.click("ToolButton6");
        table.click("ToolButton6");
    }
};

TESSARO_UI_TEST("main_window", MainWindowTest)
#include "main_window_test.moc"
