// Every language of the table in the real windows: which one the game
// starts in, the Language menu, Qt's own texts, and every text measured
// against its control and drawn by a font of its script (run at scale 1 and 2).
#include "resources/languages.h"
#include "resources/partners.h"
#include "ui/application.h"
#include "ui/caption_fit.h"
#include "ui/text.h"
#include "ui/tform1.h"
#include "ui/tform2.h"
#include "ui/tform3.h"
#include "ui/tform4.h"
#include "ui_fixture.h"
#include "ui_test_main.h"

#include <QAction>
#include <QApplication>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>

#include <filesystem>
#include <tuple>

using tessaro::Language;
using tessaro::languages;
using tessaro::tx;
using tessaro::testing::Table;

namespace {

std::string config_for(const Language& language) {
    return "[Configuration]\nLanguage=" + std::string(language.word) + "\n";
}

QString word(const Language& language) {
    return tessaro::qs(language.word);
}

// What a text needs in a font, on one line.
int width(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

// The fonts of a text that draw some of it as boxes: Qt falls back from the
// game's face to any font that has a character, and where none has it, it
// draws the missing-glyph box (glyph 0) of the last one it tried.
QStringList boxed_in(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList fonts;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (run.glyphIndexes().contains(0u)) {
            fonts << run.rawFont().familyName();
        }
    }
    return fonts;
}

// The locale variables of a run, put back afterwards.
class LocaleScope {
  public:
    explicit LocaleScope(const QByteArray& lang) {
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", lang);
    }
    ~LocaleScope() { qputenv("LANG", "C.UTF-8"); }
};

}  // namespace

class LanguagesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { tessaro::prepare_application(); }

    void the_desktops_language_without_a_setting_data() {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("game_menu");
        QTest::addRow("German desktop") << QByteArray("de_DE.UTF-8") << QString("Spiel");
        QTest::addRow("Russian desktop") << QByteArray("ru_RU.UTF-8") << QString("Игра");
        QTest::addRow("Brazilian desktop") << QByteArray("pt_BR.UTF-8") << tx(12001, 6000);
        QTest::addRow("Chinese desktop") << QByteArray("zh_CN.UTF-8") << QString("游戏");
        QTest::addRow("Japanese desktop") << QByteArray("ja_JP.UTF-8") << QString("ゲーム");
        QTest::addRow("Korean desktop") << QByteArray("ko_KR.UTF-8") << QString("게임");
        // The traditional characters of Taiwan are not in the table.
        QTest::addRow("Taiwanese desktop") << QByteArray("zh_TW.UTF-8") << QString("Game");
        QTest::addRow("Thai desktop") << QByteArray("th_TH.UTF-8") << QString("Game");
        QTest::addRow("C locale") << QByteArray("C") << QString("Game");
    }

    void the_desktops_language_without_a_setting() {
        QFETCH(QByteArray, lang);
        QFETCH(QString, game_menu);
        LocaleScope locale(lang);
        Table table;
        QCOMPARE(table.find<QMenu>("N1")->title(), game_menu);
        // Nothing is written at start-up.
        QVERIFY(!std::filesystem::exists(table.folder() / "config.ini"));
    }

    void a_stored_word_wins_over_the_desktop() {
        LocaleScope locale("de_DE.UTF-8");
        {
            Table table("[Configuration]\nLanguage=French\n");
            QCOMPARE(table.find<QMenu>("N1")->title(), tx(12001, 3000));
            QCOMPARE(table.find<QToolButton>("ToolButton1")->text(), tx(12008, 3000));
        }
        // A word this version does not know, or an empty one, is English as before.
        for (const char* stored : {"Klingon", "", "russian"}) {
            Table table(std::string("[Configuration]\nLanguage=") + stored + "\n");
            QCOMPARE(table.find<QMenu>("N1")->title(), QString("Game"));
        }
    }

    void the_language_menu_lists_every_language_and_switches_every_text() {
        Table table;
        QMenu* menu = table.find<QMenu>("N8");
        QStringList captions;
        for (QAction* item : menu->actions()) {
            captions << item->text();
        }
        QCOMPARE(captions,
                 QStringList({"Russian", "English", "Deutsch", "Français", "Español", "Italiano",
                              "Português (Brasil)", "Polski", "Українська", "简体中文", "日本語",
                              "한국어", "Nederlands", "Türkçe", "Čeština"}));

        table.find<QAction>("Language_de")->trigger();
        QVERIFY(table.config().find("Language=German") != std::string::npos);
        QCOMPARE(table.find<QMenu>("N1")->title(), QString("Spiel"));
        QCOMPARE(table.find<QAction>("N9")->text(), tx(12050, 2000));
        QCOMPARE(table.find<QAction>("N12")->text(), tx(12201, 2000));
        QCOMPARE(table.find<QToolButton>("ToolButton5")->text(), tx(12012, 2000));
        QCOMPARE(table.find<QAction>("ToolButton5")->toolTip(), tx(12013, 2000));
        QCOMPARE(table.label("Label11"), tx(12028, 2000));
        // Qt's own texts too: an edit box's context menu and a message box's buttons.
        const auto menu_texts = [] {
            QLineEdit edit;
            std::unique_ptr<QMenu> context(edit.createStandardContextMenu());
            QStringList texts;
            for (QAction* item : context->actions()) {
                texts << item->text();
            }
            return texts.join('|');
        };
        QVERIFY2(menu_texts().contains("Alles auswählen"), qPrintable(menu_texts()));
        {
            QMessageBox box(QMessageBox::NoIcon, "Tessaro", "?",
                            QMessageBox::Ok | QMessageBox::Cancel);
            QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("Abbrechen"));
        }

        table.find<QAction>("N9")->trigger();
        QVERIFY(table.config().find("Language=Russian") != std::string::npos);
        QCOMPARE(table.find<QMenu>("N1")->title(), QString("Игра"));
        QCOMPARE(table.find<QAction>("Language_de")->text(), QString("Deutsch"));
        {
            QMessageBox box(QMessageBox::NoIcon, "Tessaro", "?",
                            QMessageBox::Ok | QMessageBox::Cancel);
            QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("Отмена"));
        }

        // The codes with a territory name Qt's files too (qtbase_zh_CN).
        for (const auto& [item, word, cancel] :
             {std::tuple{"Language_zh_CN", "Chinese", "取消"},
              std::tuple{"Language_ja", "Japanese", "キャンセル"},
              std::tuple{"Language_ko", "Korean", "취소"}}) {
            table.find<QAction>(item)->trigger();
            QVERIFY(table.config().find(std::string("Language=") + word) != std::string::npos);
            QCOMPARE(table.find<QMenu>("N1")->title(),
                     tx(12001, tessaro::language_of_word(word).offset));
            QMessageBox box(QMessageBox::NoIcon, "Tessaro", "?",
                            QMessageBox::Ok | QMessageBox::Cancel);
            QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString(cancel));
        }

        table.find<QAction>("N10")->trigger();
        QCOMPARE(table.find<QMenu>("N1")->title(), QString("Game"));
        QVERIFY2(menu_texts().contains("Select All"), qPrintable(menu_texts()));
    }

    void every_text_fits_its_control_data() {
        QTest::addColumn<int>("row");
        for (std::size_t k = 0; k < languages().size(); ++k) {
            QTest::newRow(languages()[k].word.data()) << static_cast<int>(k);
        }
    }

    void every_text_fits_its_control() {
        QFETCH(int, row);
        const Language& shown = languages()[static_cast<std::size_t>(row)];
        const int l = shown.offset;
        Table table(config_for(shown));
        tessaro::TForm1& form = table.form1();
        const QString what = word(shown) + ": ";
        // Every text is measured in the font it is drawn in, and must be drawn:
        // a missing face of the script would draw boxes of about the same width.
        QStringList boxes;
        const auto measured = [&](const QFont& font, const QString& text) {
            const QStringList fonts = boxed_in(font, text);
            if (!fonts.isEmpty()) {
                boxes << text + " (in " + fonts.join(", ") + ")";
            }
            return width(font, text);
        };
        // A character that no font has is found out.
        QVERIFY(!boxed_in(form.font(), QStringLiteral("\u0378")).isEmpty());

        // The menu bar within the window; the menus on the screen.
        QMenuBar* bar = form.menuBar();
        const QList<QAction*> titles = bar->actions();
        QVERIFY2(bar->actionGeometry(titles.last()).right() < form.width(), qPrintable(what));
        for (QAction* title : titles) {
            measured(bar->font(), title->text());
            for (QAction* item : title->menu()->actions()) {
                measured(title->menu()->font(), item->text());
            }
        }

        // Tool-button captions, in the narrowed face where it must be.
        for (QToolButton* button : form.findChildren<QToolButton*>()) {
            if (button->text().isEmpty()) {
                continue;
            }
            QVERIFY2(measured(button->font(), button->text()) <= button->width() - 8,
                     qPrintable(what + button->text() + " stretch " +
                                QString::number(button->font().stretch()) + " width " +
                                QString::number(width(button->font(), button->text()))));
        }

        // The labels of the table, with the widest numbers a match shows: the
        // money of both (1600 at most), a step (15 at most) and the pot.
        const auto left_of = [&](const char* name) { return table.find<QWidget>(name)->x(); };
        struct Row {
            const char* label;
            int title;
            const char* number;
            int stop;  // where the next control begins
        };
        const int picture = left_of("aimage21");
        for (const Row r :
             {Row{"Label11", 12028, " 1600", left_of("Label7")},
              Row{"Label3", 12025, " 15", left_of("Label7")},
              Row{"Label7", 12026, " 999", left_of("Label10")},
              Row{"Label10", 12027, " 1600", picture}, Row{"Label2", 12024, " 15", picture}}) {
            QLabel* label = table.find<QLabel>(r.label);
            const QString text = tx(r.title, l) + QLatin1String(r.number);
            QVERIFY2(label->x() + measured(label->font(), text) < r.stop - 2,
                     qPrintable(what + text));
        }
        // The combination names between the partner's cards and the player's.
        for (const char* name : {"Label12", "Label13"}) {
            QLabel* label = table.find<QLabel>(name);
            for (int id = 12031; id <= 12037; ++id) {
                QVERIFY2(label->x() + measured(label->font(), tx(id, l)) < picture - 2,
                         qPrintable(what + tx(id, l)));
            }
        }
        // The exchange hint, on one line in the narrowed face.
        QLabel* hint = table.find<QLabel>("Label1");
        QCOMPARE(hint->text(), tx(12029, l));
        QVERIFY2(measured(hint->font(), hint->text()) <= hint->width(),
                 qPrintable(what + hint->text()));

        // The move notice: its upper line holds her bet or the draw's cry.
        tessaro::TForm3& notice = table.form3();
        for (const QString& text : {tx(12024, l) + QStringLiteral(" 15"), tx(12030, l)}) {
            notice.show_text(text);
            for (QLabel* line : notice.findChildren<QLabel*>()) {
                QVERIFY2(measured(line->font(), line->text()) <= line->width() - 4,
                         qPrintable(what + line->text()));
            }
        }
        notice.hide();

        // The partner dialog: the choice with the longest name, the view buttons.
        tessaro::TForm2& dialog = table.form2();
        dialog.show();
        QLabel* choice = dialog.findChild<QLabel*>("Label1");
        const QWidget* ok = dialog.findChild<QWidget*>("Button1");
        for (int girl = 1; girl <= 12; ++girl) {
            const QString text =
                tx(12061, l) + QLatin1Char(' ') + tessaro::qs(tessaro::partner(girl).name);
            const QPoint at = choice->mapTo(&dialog, QPoint(0, 0));
            QVERIFY2(at.x() + measured(choice->font(), text) < ok->x() - 2,
                     qPrintable(what + text));
        }
        for (QPushButton* view : dialog.findChildren<QPushButton*>()) {
            if (view->objectName() == QLatin1String("Button1")) {
                continue;
            }
            QVERIFY2(measured(view->font(), view->text()) <= view->width() - 6,
                     qPrintable(what + view->text()));
        }
        dialog.hide();

        // The card-back chooser's line for backs it cannot show.
        tessaro::TForm4& chooser = table.form4();
        QLabel* note = chooser.findChild<QLabel*>("Label1");
        QVERIFY2(measured(note->font(), tx(12116, l)) <= note->width(),
                 qPrintable(what + tx(12116, l)));

        // The fonts the package depends on (debian/control) draw every script.
        QVERIFY2(boxes.isEmpty(),
                 qPrintable(what + "no installed font draws " + boxes.join(" | ")));
    }
};

TESSARO_UI_TEST("languages", LanguagesTest)
#include "languages_test.moc"
