// The partner dialog with its gallery, and the card-back chooser.

#include "ui/after_first_paint.h"
#include "ui/application.h"
#include "ui/sound_list.h"
#include "ui_fixture.h"
#include "ui_test_main.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using tessaro::testing::Table;
using tessaro::testing::when_modal;

namespace {

// Settings text in which each of the twelve partners has her own marker, so gallery_cycles may
// press any view button. The values are compared letter for letter and belong to one partner each;
// only_exact_markers_enable_view_buttons shows what a changed one does.
const std::string kAllBeaten =
    "[Win]\nGirl1=amber\nGirl2=birch\nGirl3=coral\nGirl4=dune\nGirl5=ember\nGirl6=fern\n"
    "Girl7=gale\nGirl8=heath\nGirl9=ivy\nGirl10=jade\nGirl11=kelp\nGirl12=lark\n";

QRadioButton* radio(tessaro::TForm2& dialog, int girl) {
    return dialog.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(girl));
}
// View buttons are numbered one above their partner: partner 1 has Button2 and partner 12 has
// Button13. Button1 is not one of them.
QPushButton* view(tessaro::TForm2& dialog, int girl) {
    return dialog.findChild<QPushButton*>(QStringLiteral("Button%1").arg(girl + 1));
}
// The frame title tells the two modes apart: a bare name such as "Greta" during a preview, the
// name followed by " View" in the gallery.
QString frame_title(tessaro::TForm2& dialog) {
    return dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title();
}

}  // namespace

// Nearly every test builds its own Table from a settings text, works the real dialogs through
// their object names and then checks widgets, game state and the settings written, so no test
// depends on what another left behind. The start-up test builds a Desktop instead, because it has
// to look at the time before the card backs are loaded.
class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { tessaro::prepare_application(); }

    void first_opening_shows_partner_one() {
        Table table;
        tessaro::TForm2& dialog = table.form2();
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("Choice Players"));
        QCOMPARE(frame_title(dialog), QString("Anna"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QString("Your choice Anna"));
        QCOMPARE(view(dialog, 1)->text(), QString("View"));
        QCOMPARE(view(dialog, 1)->toolTip(), QString("Next picture"));
        for (int girl = 1; girl <= 12; ++girl) {
            // Without a [Win] section no partner counts as beaten, so all twelve view buttons are
            // off.
            QVERIFY(!view(dialog, girl)->isEnabled());
        }
        // Push buttons in a QDialog are autoDefault unless told otherwise, and would then take
        // over Enter when they get the focus.
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->autoDefault());
        dialog.hide();
    }

    void russian_view_captions_fit() {
        Table table("[Configuration]\nLanguage=Russian\n");
        table.form2().show();
        QPushButton* button = view(table.form2(), 12);
        QCOMPARE(button->text(), QString("Просмотр"));
        // Measured in the button's own font, so a change of font or of translation that makes the
        // caption wider than 49 pixels shows up here.
        QVERIFY(QFontMetrics(button->font()).horizontalAdvance(button->text()) <= 49);
        table.form2().hide();
    }

    void only_exact_markers_enable_view_buttons() {
        // One case per line: a correct marker, one with a capital letter, partner 1's marker under
        // partner 5, and a correct marker under a key written in lower case.
        Table table("[Win]\nGirl3=coral\nGirl4=Dune\nGirl5=amber\ngirl6=fern\n");
        tessaro::TForm2& dialog = table.form2();
        dialog.show();
        QVERIFY(view(dialog, 3)->isEnabled());
        QVERIFY(!view(dialog, 4)->isEnabled());  // other letter case
        QVERIFY(!view(dialog, 5)->isEnabled());  // another partner's marker
        QVERIFY(view(dialog, 6)->isEnabled());   // key names ignore letter case
        dialog.hide();
    }

    void any_mouse_button_previews_without_choosing() {
        Table table;
        tessaro::TForm2& dialog = table.form2();
        dialog.show();
        // Qt toggles a radio button with the left button only. The right one therefore separates
        // the two effects: the preview moves to partner 5 while the choice stays at 1.
        QTest::mousePress(radio(dialog, 5), Qt::RightButton, {}, QPoint(5, 8));
        QTest::mouseRelease(radio(dialog, 5), Qt::RightButton, {}, QPoint(5, 8));
        QCOMPARE(frame_title(dialog), QString("Elena"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QString("Your choice Elena"));
        QCOMPARE(dialog.chosen_girl(), 1);

        // A choice from the keyboard shows no preview; Enter confirms it.
        QTest::keyClick(radio(dialog, 2), Qt::Key_Space);
        QCOMPARE(dialog.chosen_girl(), 2);
        // Partner 2 is chosen now, yet the preview of partner 5 stays: choice and preview are kept
        // apart.
        QCOMPARE(frame_title(dialog), QString("Elena"));
        QTest::keyClick(radio(dialog, 2), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Tokens: p<n> presses partner n's name, v<n> presses her view button,
    // r closes and reopens the dialog. steps: gallery step after each v.
    void gallery_cycles_data() {
        QTest::addColumn<QString>("script");
        // Needs one number for each v token of the script, in order; p and r tokens add none.
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QString>("title");
        // The preview of partner 3 counts as her first picture, so the first v3 goes to step 2.
        // After step 5 the gallery wraps round to 1.
        QTest::newRow("her preview on show")
            << "p3 v3 v3 v3 v3 v3" << QList<int>{2, 3, 4, 5, 1} << "Chloe View";
        QTest::newRow("another preview") << "p4 v3" << QList<int>{1} << "Chloe View";
        // Leaving a partner forgets her place: v3 reaches step 4, v5 starts at 1, and the next v3
        // starts at 1 again instead of going on to 5.
        QTest::newRow("moving to another")
            << "p1 v3 v3 v3 v3 v5 v3" << QList<int>{1, 2, 3, 4, 1, 1} << "Chloe View";
        // Closing is not leaving: step 4 survives the reopening and the next v3 gives 5.
        QTest::newRow("kept over reopening")
            << "p1 v3 v3 v3 v3 r v3" << QList<int>{1, 2, 3, 4, 5} << "Chloe View";
        // Nothing is pressed before v1, but the dialog opens with partner 1 on show, so her view
        // button goes straight to step 2.
        QTest::newRow("design state") << "v1" << QList<int>{2} << "Anna View";
        QTest::newRow("preview ends the gallery") << "v2 p7" << QList<int>{1} << "Greta";
    }
    void gallery_cycles() {
        QFETCH(QString, script);
        QFETCH(QList<int>, steps);
        QFETCH(QString, title);
        Table table(kAllBeaten);
        tessaro::TForm2& dialog = table.form2();
        dialog.show();
        QList<int> seen;
        for (const QString& token : script.split(' ')) {
            // For the token "r" the rest is empty and n becomes 0; that branch does not use it.
            const int n = token.mid(1).toInt();
            if (token[0] == 'p') {
                QTest::mouseClick(radio(dialog, n), Qt::LeftButton, {}, QPoint(5, 8));
            } else if (token[0] == 'v') {
                QTest::mouseClick(view(dialog, n), Qt::LeftButton);
                // The step is noted after every view press and the whole list compared at the end,
                // so a failure is measured against the complete expected run.
                seen.append(dialog.gallery_step());
                QVERIFY(dialog.gallery_layout());
                QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->isHidden());
            } else {
                dialog.hide();
                dialog.show();
            }
        }
        QCOMPARE(seen, steps);
        QCOMPARE(frame_title(dialog), title);
        // The expected title also selects the layout to check. Panel1 keeps its right edge in
        // both: 8 + 345 = 353 in the preview, 224 + 129 = 353 in the gallery, where only its left
        // part gives way.
        if (!title.endsWith(" View")) {
            QVERIFY(!dialog.gallery_layout());
            QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->size(),
                     QSize(185, 289));
            QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("Panel1"))->geometry(),
                     QRect(8, 304, 345, 57));
            QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->isVisible());
        } else {
            QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("Panel1"))->geometry(),
                     QRect(224, 304, 129, 57));
        }
        dialog.hide();
    }

    void match_against_a_beaten_partner_offers_next_picture() {
        Table table("[Win]\nGirl4=dune\n");
        table.start_match(4);
        QCOMPARE(table.form1().state().girl, 4);
        // Against a beaten partner the match opens at picture 1, and one press of ToolButton4
        // leads to 2.
        QCOMPARE(table.form1().state().view_step, 1);
        QVERIFY(table.find<QAction>("ToolButton4")->isVisible());
        QVERIFY(table.enabled("ToolButton1"));
        table.click("ToolButton4");
        QCOMPARE(table.form1().state().view_step, 2);

        table.start_match(5);  // never beaten: New Game hid the button and it stays hidden
        QVERIFY(!table.find<QAction>("ToolButton4")->isVisible());
    }

    void close_box_starts_nothing() {
        Table table;
        table.start_match(2);
        // Written straight into the state, to show afterwards that closing the dialog left the
        // running match and its money alone.
        table.form1().state().money_my = 500;
        // Arranged before the trigger, because N2 opens the dialog modally and trigger() returns
        // only after it has been closed.
        when_modal([](QWidget* dialog) { dialog->close(); });
        table.find<QAction>("N2")->trigger();
        QCOMPARE(table.form1().state().girl, 2);
        QCOMPARE(table.form1().state().money_my, 500);
        QVERIFY(table.find<QAction>("N11")->isEnabled());
        QCOMPARE(table.form1().sounds().last_played(), 1);
    }

    void chooser_stores_the_clicked_back() {
        Table table("[Configuration]\nLanguage=English\n");
        tessaro::TForm4& chooser = table.form4();
        for (int cell = 1; cell <= 12; ++cell) {
            QVERIFY(chooser.cell_has_picture(cell));
        }
        // The back's number is the cell plus 53: 12 gives 65, 1 gives 54, 6 gives 59. Cell 12 goes
        // first because 54 is also the back in use when the settings name none; clicked first,
        // cell 1 would change nothing in the state.
        const std::pair<int, int> clicks[] = {{12, 65}, {1, 54}, {6, 59}};
        for (const auto& [cell, back] : clicks) {
            chooser.show();
            QCOMPARE(chooser.windowTitle(), QString("Select Shirt"));
            QTest::mouseClick(chooser.findChild<QLabel*>(QStringLiteral("Image%1").arg(cell)),
                              Qt::LeftButton);
            QVERIFY(chooser.isHidden());
            QCOMPARE(table.form1().state().backshirt, back);
            QVERIFY(table.config().find("Backshirt=" + std::to_string(back)) != std::string::npos);
            // Storing the back must leave the other settings in the file as they were.
            QVERIFY(table.config().find("Language=English") != std::string::npos);
        }
    }

    void chooser_stays_open_when_the_write_fails_data() {
        // The column "unable" keeps its %1, which the test fills with the path of the settings
        // file.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("unable");
        QTest::addColumn<QString>("why");
        // The settings file is a folder (see break_settings_file).
        QTest::newRow("English") << "English"
                                 << "Unable to write to %1"
                                 << "The settings file is not a regular file (it is a folder, a "
                                    "device or a link to nothing).\nMove it aside or remove it; "
                                    "the game then starts a new one.";
        QTest::newRow("Russian") << "Russian"
                                 << "Не удаётся записать файл %1"
                                 << "Файл настроек — не обычный файл (это папка, устройство или "
                                    "ссылка в никуда).\nПереместите или удалите его; тогда игра "
                                    "заведёт новый.";
    }

    void chooser_stays_open_when_the_write_fails() {
        QFETCH(QString, language);
        QFETCH(QString, unable);
        QFETCH(QString, why);
        Table table("[Configuration]\nLanguage=" + language.toStdString() + "\n");
        // Only after the Table is built: the language has to be read from a good file first, so
        // that just the later write fails.
        table.break_settings_file();
        tessaro::TForm4& chooser = table.form4();
        chooser.show();
        QTest::mouseClick(chooser.findChild<QLabel*>(QStringLiteral("Image3")), Qt::LeftButton);
        QCOMPARE(table.messages().size(), 1);
        const QString file = QString::fromStdString(table.form1().settings_path().string());
        // Every line in the game's language, the first one too.
        QCOMPARE(table.messages().first(), unable.arg(file) + "\n" + why);
        QVERIFY(chooser.isVisible());
        // Cell 3 stands for back 56, but the state keeps 54: a back that could not be stored is
        // not taken into play either, and the chooser stays open for another try.
        QCOMPARE(table.form1().state().backshirt, 54);
        chooser.hide();
    }

    // Another copy of the game holds the settings file's lock: the chooser's
    // write waits for it, and meanwhile the program goes on with its events
    // (here a timer that makes the other copy let go).
    void chooser_write_waits_for_another_copy_and_the_program_goes_on() {
        Table table("[Configuration]\nLanguage=English\n");
        const std::string lock = (table.folder() / ".config.ini.lock").string();
        // flock locks belong to the opened file, not to the process, so this separate open can
        // play the other copy from within the same program. O_CREAT makes the lock file if it is
        // not there yet.
        int held = ::open(lock.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(held >= 0);
        // LOCK_NB makes the test fail at once, instead of hanging, if the lock is already taken.
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        tessaro::TForm4& chooser = table.form4();
        chooser.show();
        std::string seen_by_timer = "timer not run";
        // The timer can fire only while events are processed, and that happens first inside the
        // waiting write. It reads the settings before closing the descriptor, which releases the
        // lock; the unchanged text proves that nothing was written while the lock was held. A wait
        // that processed no events would never see the lock released.
        QTimer::singleShot(0, [&] {
            seen_by_timer = table.config();
            ::close(held);
            held = -1;
        });
        chooser.ImageClick(4);  // no event is processed before the write
        QCOMPARE(seen_by_timer, std::string("[Configuration]\nLanguage=English\n"));
        QCOMPARE(held, -1);
        QVERIFY(table.messages().isEmpty());
        QVERIFY(chooser.isHidden());
        QCOMPARE(table.form1().state().backshirt, 57);
        QVERIFY(table.config().find("Backshirt=57") != std::string::npos);
    }

    // A damaged card file leaves the cells empty: none can be chosen or
    // reached, the chooser says why, and once the file is put right the
    // next opening fills them.
    void chooser_without_its_backs_chooses_nothing_until_the_card_file_is_repaired() {
        const std::string config = "[Configuration]\nLanguage=English\nBackshirt=56\n";
        // Built without the card file, which alone brings a message at start-up; it is cleared so
        // that the counts below cover the chooser only.
        Table table(config, false);
        table.messages().clear();
        QFile real(QStringLiteral(TESSARO_CARDS_DAT));
        QVERIFY(real.open(QIODevice::ReadOnly));
        const QByteArray good = real.readAll();
        QByteArray damaged = good;
        // The length stays the same; one wrong byte at the start is enough for the file to be
        // refused.
        damaged[0] = 'X';
        const auto cards = QString::fromStdString((table.folder() / "cards.dat").string());
        // Truncate replaces the former contents entirely, so the good and the damaged file can be
        // swapped in turn.
        const auto put_cards = [&](const QByteArray& bytes) {
            QFile file(cards);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(bytes), bytes.size());
        };
        put_cards(damaged);

        tessaro::TForm4& chooser = table.form4();
        // Showing the chooser tries the card file again, which is why the message comes now and
        // why a later opening can succeed.
        chooser.show();
        QCOMPARE(table.messages().size(), 1);
        QVERIFY(table.messages().first().startsWith("Unable to use the card file " + cards + "\n"));
        QVERIFY(
            table.messages().first().endsWith("\nThe card file is damaged or is not a card "
                                              "file.\nReinstall the game to replace it."));
        auto* line = chooser.findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(line->isVisible());
        QCOMPARE(
            line->text(),
            QString("Backs without a picture cannot be chosen: the card file cannot be read."));
        // The explanation has to fit inside the window, not be cut off at its edge.
        QVERIFY(chooser.rect().contains(line->geometry()));
        for (int cell = 1; cell <= 12; ++cell) {
            auto* image = chooser.findChild<QLabel*>(QStringLiteral("Image%1").arg(cell));
            QVERIFY(!chooser.cell_has_picture(cell));
            // An empty cell is left out of the Tab order, and its accessible name tells a screen
            // reader that it is unavailable.
            QCOMPARE(image->focusPolicy(), Qt::NoFocus);
            QCOMPARE(image->accessibleName(),
                     QStringLiteral("card back %1 of 12, unavailable").arg(cell));
        }
        auto* fifth = chooser.findChild<QLabel*>(QStringLiteral("Image5"));
        // The mouse and both keys are sent straight to the cell, so they test its refusal even
        // though it takes no focus. Window, settings, state and message count must all stay as
        // they were.
        QTest::mouseClick(fifth, Qt::LeftButton);
        QTest::keyClick(fifth, Qt::Key_Return);
        QTest::keyClick(fifth, Qt::Key_Space);
        QVERIFY(chooser.isVisible());
        QCOMPARE(table.config(), config);
        QCOMPARE(table.form1().state().backshirt, 56);
        QCOMPARE(table.messages().size(), 1);
        chooser.hide();

        put_cards(good);
        table.messages().clear();
        chooser.show();
        QVERIFY(table.messages().isEmpty());
        QVERIFY(!line->isVisible());
        for (int cell = 1; cell <= 12; ++cell) {
            QVERIFY(chooser.cell_has_picture(cell));
            QCOMPARE(
                chooser.findChild<QLabel*>(QStringLiteral("Image%1").arg(cell))->accessibleName(),
                QStringLiteral("card back %1 of 12").arg(cell));
        }
        // The same label that refused before now works: cell 5 stores back 58.
        QTest::mouseClick(fifth, Qt::LeftButton);
        QVERIFY(chooser.isHidden());
        QCOMPARE(table.form1().state().backshirt, 58);
        QVERIFY(table.config().find("Backshirt=58") != std::string::npos);

        // Backs once loaded stay: a card file damaged later does not empty them.
        put_cards(damaged);
        chooser.show();
        QVERIFY(table.messages().isEmpty());
        QVERIFY(chooser.cell_has_picture(1));
        QVERIFY(!line->isVisible());
        chooser.hide();
    }

    // Start-up leaves the backs until the main window has been drawn; the
    // chooser never shows without them, even when it is opened before that.
    void chooser_has_its_backs_after_the_first_paint_or_before_it_shows() {
        QTemporaryDir dir;
        std::filesystem::create_symlink(
            TESSARO_CARDS_DAT, std::filesystem::path(dir.path().toStdString()) / "cards.dat");
        // Set before any Desktop exists, so that settings looked up under this variable land in
        // the temporary folder and not in the user's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("xdg")));
        tessaro::testing::ScriptedRandom random;
        // Two ways to the same end: the backs come after the main window's first paint, or the
        // chooser is opened before any paint and has to fetch them itself.
        for (const bool drawn_first : {true, false}) {
            tessaro::Desktop desktop(std::filesystem::path(dir.path().toStdString()), random);
            tessaro::TForm4& chooser = desktop.form4;
            QVERIFY(!chooser.cell_has_picture(1));
            if (drawn_first) {
                desktop.form1.show();
                tessaro::after_first_paint(desktop.form1,
                                           [&desktop] { desktop.finish_start_up(); });
                // Still empty, since no events have run since the callback was handed over; the
                // wait below lets the paint and then the loading happen.
                QVERIFY(!chooser.cell_has_picture(1));
                QVERIFY(QTest::qWaitFor([&] { return chooser.cell_has_picture(12); }, 5000));
            } else {
                // The cells are checked directly after this call, with no event loop between, so
                // show() itself must have filled them.
                chooser.show();
            }
            for (int cell = 1; cell <= 12; ++cell) {
                QVERIFY(chooser.cell_has_picture(cell));
            }
            chooser.hide();
        }
    }

    void chooser_without_card_library_still_chooses() {
        Table table({}, false);
        QCOMPARE(table.messages().size(), 1);
        QVERIFY(!table.form4().cell_has_picture(1));
        // Called directly because the empty cells accept no click; storing a back does not depend
        // on having its picture.
        table.form4().saveini(60);
        QCOMPARE(table.form1().state().backshirt, 60);
    }
};

// A Q_OBJECT class defined in a .cpp file needs its generated .moc file included after the class,
// or its meta-object is missing when linking.
TESSARO_UI_TEST("dialogs", DialogsTest)
#include "dialogs_test.moc"
