// The match kept between runs: Continue after a restart shows the same table
// and plays on; a finished match is not kept; a damaged file is set aside;
// the record counts the hands and a match left for a new one.

#include "ui/announcer.h"
#include "ui/message_box.h"
#include "ui/transition_image.h"
#include "ui_fixture.h"
#include "ui_test_main.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <sstream>

using tessaro::testing::Table;

namespace {

const char* const kCards[] = {"aimage1", "aimage2", "aimage3", "aimage4", "aimage5",
                              "Image6",  "Image7",  "Image8",  "Image9",  "Image10"};
const char* const kLabels[] = {"Label1",  "Label2",  "Label3",  "Label7",
                               "Label10", "Label11", "Label12", "Label13"};
const char* const kButtons[] = {"ToolButton1", "ToolButton3", "ToolButton4",
                                "ToolButton5", "ToolButton6", "ToolButton7",
                                "ToolButton8", "ToolButton9", "ToolButton10"};

QImage picture_of(QWidget* view) {
    if (auto* image = qobject_cast<tessaro::TransitionImage*>(view)) {
        return image->picture().toImage();
    }
    return static_cast<QLabel*>(view)->pixmap().toImage();
}

// Everything the player perceives of the table, by eye and by screen reader.
QStringList table_seen(Table& t) {
    QStringList seen;
    for (const char* name : kCards) {
        auto* view = t.find<QWidget>(name);
        const QImage picture = picture_of(view);
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(QLatin1String(name), view->accessibleName())
                    .arg(picture.isNull() ? 0
                                          : qHash(picture.bits() == nullptr
                                                      ? QByteArray()
                                                      : QByteArray(reinterpret_cast<const char*>(
                                                                       picture.constBits()),
                                                                   picture.sizeInBytes())))
                    .arg(view->isVisible());
    }
    auto* partner = t.find<tessaro::TransitionImage>("aimage21");
    const QImage face = partner->picture().toImage();
    seen << QStringLiteral("aimage21 %1 %2")
                .arg(partner->accessibleName())
                .arg(qHash(QByteArray(reinterpret_cast<const char*>(face.constBits()),
                                      face.sizeInBytes())));
    for (const char* name : kLabels) {
        auto* label = t.find<QLabel>(name);
        seen << QStringLiteral("%1 '%2' '%3' %4")
                    .arg(QLatin1String(name), label->text(), label->accessibleName())
                    .arg(label->isVisible());
    }
    for (const char* name : kButtons) {
        auto* button = t.find<QToolButton>(name);
        seen << QStringLiteral("%1 %2 %3")
                    .arg(QLatin1String(name))
                    .arg(button->isEnabled())
                    .arg(button->isVisible());
    }
    seen << QStringLiteral("cursor %1").arg(t.find<QWidget>("aimage1")->cursor().shape());
    return seen;
}

QAction* menu_item(Table& t, const char* name) {
    return t.form1().findChild<QAction*>(QString::fromLatin1(name));
}

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Her first bet 10, his three aces; her answers 1, 5, 15 (see the main window test).
void script_hand(Table& t) {
    t.random().add({1, 14, 27, 2, 16, 5, 19, 33, 47, 10});
    t.random().add({2, 0});
    t.random().add({0, 0, 0, 0, 40});
    t.random().add({4, 18, 32, 9, 11, 1, 3});
}

}  // namespace

class KeepTest : public QObject {
    Q_OBJECT
  private slots:
    void continueShowsTheSameTableAndPlaysOn_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("English");
        QTest::newRow("Russian") << QStringLiteral("Russian");
    }
    void continueShowsTheSameTableAndPlaysOn() {
        QFETCH(QString, language);
        Table t("[Configuration]\nLanguage=" + language.toStdString() + "\n");
        QVERIFY(!menu_item(t, "N12")->isEnabled());
        QCOMPARE(menu_item(t, "N12")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QVERIFY(!std::filesystem::exists(t.folder() / "match.txt"));
        t.start_match(4);
        script_hand(t);
        t.click("ToolButton1");                                         // deal
        t.click("ToolButton6");                                         // call
        t.click("ToolButton6");                                         // call: the draw opens
        QTest::mouseClick(t.find<QWidget>("aimage5"), Qt::LeftButton);  // marked
        const QStringList before = table_seen(t);
        const std::string kept = file_text(t.folder() / "match.txt");
        QVERIFY(!kept.empty());

        t.restart();
        // Start-up as ever: no match, the tool buttons off; Continue offered.
        QVERIFY(!t.enabled("ToolButton1"));
        QVERIFY(t.find<QLabel>("Label1")->isHidden());
        QVERIFY(menu_item(t, "N12")->isEnabled());
        QCOMPARE(file_text(t.folder() / "match.txt"), kept);  // nothing written at start-up

        QSignalSpy said(&t.form1().announcer(), &tessaro::Announcer::said);
        menu_item(t, "N12")->trigger();
        QCOMPARE(table_seen(t), before);
        // A screen reader hears the hand and the money taken up.
        QVERIFY(said.wait(1000));
        const QString heard = said.front().front().toString();
        const bool english = language == QLatin1String("English");
        QVERIFY2(heard.contains(english ? QStringLiteral("Your cards: Ace of Clubs")
                                        : QStringLiteral("Ваши карты: Туз треф")),
                 qPrintable(heard));
        QVERIFY2(heard.contains(english ? QStringLiteral("Your Money 789")
                                        : QStringLiteral("Ваши деньги 789")),
                 qPrintable(heard));
        QVERIFY(!menu_item(t, "N12")->isEnabled());
        QCOMPARE(file_text(t.folder() / "match.txt"), kept);

        // The match plays on from the kept marks: Discard exchanges slot 5.
        t.click("ToolButton3");
        QCOMPARE(t.find<QWidget>("aimage5")->accessibleName(), language == QLatin1String("English")
                                                                   ? QStringLiteral("Ace of Spades")
                                                                   : QStringLiteral("Туз пик"));
        t.click("ToolButton6");
        t.click("ToolButton6");  // the showdown
        QVERIFY(t.enabled("ToolButton1"));
        QVERIFY(QTest::qWaitFor([&] { return !t.messages().isEmpty(); }, 1000));

        // The hand is counted in the record, against partner 4.
        const std::string record = file_text(t.folder() / "record.txt");
        QVERIFY2(record.find("\npartner-4 0 0 0 1 1 0 0 0 ") != std::string::npos, record.c_str());
    }

    void aFinishedMatchIsNotKept() {
        Table t;
        t.start_match(2);
        QVERIFY(std::filesystem::exists(t.folder() / "match.txt"));
        // Her money below zero before the hand: his three aces end the match.
        for (int k = 0; k < 5; ++k) {
            t.console(QStringLiteral("mko qwvzx"));
        }
        QCOMPARE(t.form1().state().money_ai, -200);
        script_hand(t);
        t.click("ToolButton1");
        t.click("ToolButton6");
        t.click("ToolButton6");
        QTest::mouseClick(t.find<QWidget>("aimage5"), Qt::LeftButton);
        t.click("ToolButton3");
        t.click("ToolButton6");
        QVERIFY(std::filesystem::exists(t.folder() / "match.txt"));
        t.click("ToolButton6");  // the showdown: the match is won
        QVERIFY(t.find<QAction>("ToolButton4")->isVisible());
        QVERIFY(!std::filesystem::exists(t.folder() / "match.txt"));
        t.click("ToolButton4");  // her pictures: still nothing kept
        QVERIFY(!std::filesystem::exists(t.folder() / "match.txt"));
        const std::string record = file_text(t.folder() / "record.txt");
        QVERIFY2(record.find("\npartner-2 1 0 0 1 1 0 0 0 ") != std::string::npos, record.c_str());
        t.restart();
        QVERIFY(!menu_item(t, "N12")->isEnabled());
    }

    void aDamagedKeptMatchIsSetAsideAndTold() {
        Table t;
        std::ofstream(t.folder() / "match.txt") << "tessaro-match 1\npartner 13\n";
        t.restart();
        QVERIFY(menu_item(t, "N12")->isEnabled());
        menu_item(t, "N12")->trigger();
        QCOMPARE(t.messages().size(), 1);
        QVERIFY2(t.messages().front().startsWith(
                     QStringLiteral("The saved match cannot be continued: ")),
                 qPrintable(t.messages().front()));
        QVERIFY(!std::filesystem::exists(t.folder() / "match.txt"));
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(t.folder())) {
            if (entry.path().filename().string().rfind("match.txt.damaged-", 0) == 0) {
                ++aside;
                QCOMPARE(file_text(entry.path()), std::string("tessaro-match 1\npartner 13\n"));
            }
        }
        QCOMPARE(aside, 1);
        // As after a fresh start.
        QVERIFY(!t.enabled("ToolButton1"));
        QVERIFY(!menu_item(t, "N12")->isEnabled());
        t.start_match(1);
        QVERIFY(t.enabled("ToolButton1"));
    }

    // One that cannot be read at all is told as such, not as a foreign file.
    void anUnreadableKeptMatchIsToldAsUnreadable() {
        Table t;
        std::filesystem::create_directory(t.folder() / "match.txt");
        t.restart();
        QVERIFY(menu_item(t, "N12")->isEnabled());
        menu_item(t, "N12")->trigger();
        QCOMPARE(t.messages().size(), 1);
        QVERIFY2(t.messages().front().startsWith(QStringLiteral(
                     "The saved match cannot be continued: the file cannot be read.\n")),
                 qPrintable(t.messages().front()));
        QVERIFY(!std::filesystem::exists(t.folder() / "match.txt"));
        QVERIFY(!menu_item(t, "N12")->isEnabled());
    }

    // The game killed while the result box is up: the files as they were
    // then bring back the table the hand left, counted once.
    void aStopWhileTheResultIsShownTakesNothingBack() {
        Table t;
        t.start_match(4);
        script_hand(t);
        const auto match = t.folder() / "match.txt";
        const auto record = t.folder() / "record.txt";
        std::string match_at_box;
        std::string record_at_box;
        tessaro::MessageBoxes::set_answerer([&](QWidget*, const QString& text) {
            t.messages().append(text);
            if (match_at_box.empty()) {
                match_at_box = file_text(match);
                record_at_box = file_text(record);
            }
        });
        t.click("ToolButton1");
        t.click("ToolButton6");
        t.click("ToolButton6");
        QTest::mouseClick(t.find<QWidget>("aimage5"), Qt::LeftButton);
        t.click("ToolButton3");
        t.click("ToolButton6");
        t.click("ToolButton6");  // the showdown and its box
        QVERIFY(!match_at_box.empty());
        QVERIFY2(record_at_box.find("\npartner-4 0 0 0 1 1 0 0 0 ") != std::string::npos,
                 record_at_box.c_str());
        const QStringList after = table_seen(t);

        std::ofstream(match, std::ios::trunc) << match_at_box;
        std::ofstream(record, std::ios::trunc) << record_at_box;
        t.restart();
        menu_item(t, "N12")->trigger();
        QCOMPARE(table_seen(t), after);
        QVERIFY(t.enabled("ToolButton1"));
        QCOMPARE(file_text(record), record_at_box);
        // The next hand is the next one counted.
        script_hand(t);
        t.click("ToolButton1");
        t.click("ToolButton5");  // fold
        const std::string now = file_text(record);
        QVERIFY2(now.find("\npartner-4 0 0 0 2 1 0 1 0 ") != std::string::npos, now.c_str());
    }

    // Killed while the box says the match is won: it was counted, and nothing
    // is left to continue.
    void aStopWhileAWonMatchIsShownKeepsItWon() {
        Table t;
        t.start_match(2);
        for (int k = 0; k < 5; ++k) {
            t.console(QStringLiteral("mko qwvzx"));
        }
        script_hand(t);
        const auto match = t.folder() / "match.txt";
        const auto record = t.folder() / "record.txt";
        bool kept_at_box = true;
        std::string record_at_box;
        tessaro::MessageBoxes::set_answerer([&](QWidget*, const QString& text) {
            t.messages().append(text);
            if (record_at_box.empty()) {
                kept_at_box = std::filesystem::exists(match);
                record_at_box = file_text(record);
            }
        });
        t.click("ToolButton1");
        t.click("ToolButton6");
        t.click("ToolButton6");
        QTest::mouseClick(t.find<QWidget>("aimage5"), Qt::LeftButton);
        t.click("ToolButton3");
        t.click("ToolButton6");
        t.click("ToolButton6");  // the showdown: the match is won
        QVERIFY(!kept_at_box);
        QVERIFY2(record_at_box.find("\npartner-2 1 0 0 1 1 0 0 0 ") != std::string::npos,
                 record_at_box.c_str());
        t.restart();
        QVERIFY(!menu_item(t, "N12")->isEnabled());
        QCOMPARE(file_text(record), record_at_box);
    }

    // The kept files of a released version: Continue plays on and the record
    // is shown as it was counted.
    void filesOfAnOlderVersionAreTakenUp() {
        Table t;
        std::filesystem::copy_file(std::filesystem::path(KEPT_FORMATS) / "match-2.txt",
                                   t.folder() / "match.txt");
        std::filesystem::copy_file(std::filesystem::path(KEPT_FORMATS) / "record-1.txt",
                                   t.folder() / "record.txt");
        t.restart();
        QVERIFY(menu_item(t, "N12")->isEnabled());
        menu_item(t, "N12")->trigger();
        QVERIFY2(t.messages().isEmpty(), qPrintable(t.messages().join(" | ")));
        QVERIFY(!menu_item(t, "N12")->isEnabled());
        QVERIFY(file_text(t.folder() / "match.txt").rfind("tessaro-match 3\n", 0) == 0);
        QVERIFY(t.find<QLabel>("Label11")->text().contains(QStringLiteral("Your Money")));
        // Statistics, for the partner of the match taken up.
        QString played;
        QString won;
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (window == nullptr) {
                return;
            }
            played = window->findChild<QLabel*>(QStringLiteral("hands_played"))->text();
            won = window->findChild<QLabel*>(QStringLiteral("hands_won"))->text();
            window->reject();
        });
        menu_item(t, "N13")->trigger();
        QCOMPARE(played, QStringLiteral("1"));
        QCOMPARE(won, QStringLiteral("1"));
    }

    void aNewGameCountsTheKeptMatchAsLeft() {
        Table t;
        t.start_match(7);
        t.restart();
        t.start_match(8);
        QVERIFY(!menu_item(t, "N12")->isEnabled());
        const std::string record = file_text(t.folder() / "record.txt");
        QVERIFY2(record.find("\npartner-7 0 0 1 ") != std::string::npos, record.c_str());
        QVERIFY(file_text(t.folder() / "match.txt").find("\npartner 8\n") != std::string::npos);
    }
};

TESSARO_UI_TEST("keep", KeepTest)
#include "keep_test.moc"
