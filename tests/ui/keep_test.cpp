// The match kept between runs: Continue after a restart shows the same table
// and plays on; a finished match is not kept; a damaged file is set aside;
// the record counts the hands and a match left for a new one.

#include "settings/settings_lock.h"
#include "ui/announcer.h"
#include "ui/message_box.h"
#include "ui/transition_image.h"
#include "ui_fixture.h"
#include "ui_test_main.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using tessaro::testing::Table;
namespace fs = std::filesystem;

namespace {

// Object names of the card views that table_seen looks up. The aimage ones take the player's
// clicks in the tests below: aimage5 is his fifth card, the one marked for exchange.
const char* const kCards[] = {"aimage1", "aimage2", "aimage3", "aimage4", "aimage5",
                              "Image6",  "Image7",  "Image8",  "Image9",  "Image10"};
const char* const kLabels[] = {"Label1",  "Label2",  "Label3",  "Label7",
                               "Label10", "Label11", "Label12", "Label13"};
const char* const kButtons[] = {"ToolButton1", "ToolButton3", "ToolButton4",
                                "ToolButton5", "ToolButton6", "ToolButton7",
                                "ToolButton8", "ToolButton9", "ToolButton10"};

// Card views come in two classes that hold their picture differently. The checked cast finds a
// TransitionImage, and whatever fails it is taken for a QLabel without a further check, so a view
// passed here must be one of the two.
QImage picture_of(QWidget* view) {
    if (auto* image = qobject_cast<tessaro::TransitionImage*>(view)) {
        return image->picture().toImage();
    }
    return static_cast<QLabel*>(view)->pixmap().toImage();
}

// Everything the player perceives of the table, by eye and by screen reader.
QStringList table_seen(Table& t) {
    // One string per widget in a fixed order, 29 in all: 10 cards, the partner, 8 labels, 9
    // buttons and the cursor. QCOMPARE on two such lists names the first index that differs, which
    // leads back to the widget.
    QStringList seen;
    for (const char* name : kCards) {
        auto* view = t.find<QWidget>(name);
        const QImage picture = picture_of(view);
        // The picture goes in as a hash of its raw bytes, or 0 when there is none, which keeps a
        // failure message readable. The hashes are compared only within one run of the test and
        // are not meant to be stored.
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
        // The quotes make an empty text or an empty accessible name show up in a failure message.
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

// Gives nullptr when the form has no action of that name. The callers use the result unchecked, so
// the name must exist.
QAction* menu_item(Table& t, const char* name) {
    return t.form1().findChild<QAction*>(QString::fromLatin1(name));
}

// A file that is missing gives an empty string, the same as an empty file, so tests that care
// about the difference ask exists() as well. Opened in text mode, it has "\n" line ends on each
// platform, which the searches for "\n..." below rely on.
std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Her first bet 10, his three aces; her answers 1, 5, 15 (see the main window test).
void script_hand(Table& t) {
    // The numbers are handed out in the order added, so one draw more or less in the game shifts
    // all that follow. Cards count 13 to a suit: 16 is 13 + 3, the Three of Diamonds, and 40 is 39
    // + 1, the Ace of Spades that replaces it. The 2 and 0 become her bets 10 and 1; after her
    // five new cards, the 1 and 3 become 5 and 15.
    t.random().add({1, 14, 27, 2, 16, 5, 19, 33, 47, 10});
    t.random().add({2, 0});
    t.random().add({0, 0, 0, 0, 40});
    t.random().add({4, 18, 32, 9, 11, 1, 3});
}

// What was set aside in folder of `name`: the paths of "<name>.damaged-*".
std::vector<fs::path> set_aside(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(name + ".damaged-", 0) == 0) {
            aside.push_back(entry.path());
        }
    }
    return aside;
}

QString native(const fs::path& path) {
    return QDir::toNativeSeparators(QString::fromStdString(path.string()));
}

// Makes the game read the kept file `name` as a player would: Continue for
// the match; for the record, a hand folded (the first hand that ends).
// Returns the messages that speak of it.
QStringList take_kept_file(Table& t, const QString& name) {
    const bool match = name == QLatin1String("match.txt");
    if (match) {
        menu_item(t, "N12")->trigger();
    } else {
        t.start_match(1);
        t.random().add({1, 14, 27, 2, 16, 5, 19, 33, 47, 10, 2});
        t.click("ToolButton1");
        t.click("ToolButton5");
    }
    QStringList about;
    for (const QString& message : t.messages()) {
        if (message.contains(match ? QStringLiteral("match") : QStringLiteral("record")) ||
            message.contains(QStringLiteral("Сохранённ")) ||
            message.contains(QStringLiteral("статистик"))) {
            about << message;
        }
    }
    return about;
}

// The scripted hand played to its showdown: deal, call, call, the fifth card
// marked and exchanged, call, call.
void play_to_showdown(Table& t) {
    t.click("ToolButton1");
    t.click("ToolButton6");
    t.click("ToolButton6");
    QTest::mouseClick(t.find<QWidget>("aimage5"), Qt::LeftButton);
    t.click("ToolButton3");
    t.click("ToolButton6");
    t.click("ToolButton6");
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
                                        : QStringLiteral("Твои карты: туз треф")),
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
                                                                   : QStringLiteral("туз пик"));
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
        // Confirms that the five console entries took her from 800 to -200. Without that the
        // showdown would not end the match, and the checks further down would fail for a reason
        // hard to see.
        QCOMPARE(t.form1().state().money_ai, -200);
        script_hand(t);
        t.click("ToolButton1");
        t.click("ToolButton6");
        t.click("ToolButton6");
        QTest::mouseClick(t.find<QWidget>("aimage5"), Qt::LeftButton);
        t.click("ToolButton3");
        t.click("ToolButton6");
        // Her money is already below zero here, yet the match is still kept: it is the showdown
        // that ends it and removes the file.
        QVERIFY(std::filesystem::exists(t.folder() / "match.txt"));
        t.click("ToolButton6");  // the showdown: the match is won
        // An action and a tool button share this name. The type given to find picks the action
        // here, while table_seen asks for the button.
        QVERIFY(t.find<QAction>("ToolButton4")->isVisible());
        QVERIFY(!std::filesystem::exists(t.folder() / "match.txt"));
        t.click("ToolButton4");  // her pictures: still nothing kept
        QVERIFY(!std::filesystem::exists(t.folder() / "match.txt"));
        const std::string record = file_text(t.folder() / "record.txt");
        // The first number is now 1, the match won, beside the one hand played and won.
        QVERIFY2(record.find("\npartner-2 1 0 0 1 1 0 0 0 ") != std::string::npos, record.c_str());
        t.restart();
        QVERIFY(!menu_item(t, "N12")->isEnabled());
    }

    void aDamagedKeptMatchIsSetAsideAndTold() {
        Table t;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before restart() looks at it.
        std::ofstream(t.folder() / "match.txt") << "tessaro-match 1\npartner 13\n";
        t.restart();
        // Continue is offered even for a file that cannot be taken up; the refusal comes when it
        // is chosen.
        QVERIFY(menu_item(t, "N12")->isEnabled());
        menu_item(t, "N12")->trigger();
        QCOMPARE(t.messages().size(), 1);
        QVERIFY2(t.messages().front().startsWith(
                     QStringLiteral("The saved match cannot be continued: ")),
                 qPrintable(t.messages().front()));
        QVERIFY(!std::filesystem::exists(t.folder() / "match.txt"));
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(t.folder())) {
            // rfind with position 0 tries the match at the start only, so this asks whether the
            // name begins with the prefix. What follows the prefix is left open.
            if (entry.path().filename().string().rfind("match.txt.damaged-", 0) == 0) {
                ++aside;
                QCOMPARE(file_text(entry.path()), std::string("tessaro-match 1\npartner 13\n"));
            }
        }
        // Needed besides the comparison in the loop, which checks nothing when no file was set
        // aside.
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
        // A directory under the file's name exists but cannot be read as text, whatever rights the
        // test runs with; taking away read permission would not stop an administrator.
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

    // A symbolic link in place of a kept file is refused like a damaged file:
    // the link itself is set aside, and nothing is done to or beside its target.
    void aLinkInPlaceOfAKeptFileIsSetAsideNotFollowed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        for (const char* name : {"match.txt", "record.txt"}) {
            for (const char* target : {"nothing", "/dev/null", "a file elsewhere", "itself"}) {
                QTest::addRow("%s to %s", name, target) << name << target;
            }
        }
    }
    void aLinkInPlaceOfAKeptFileIsSetAsideNotFollowed() {
        QFETCH(QString, name);
        QFETCH(QString, target);
        Table t;
        QTemporaryDir elsewhere_dir;
        const fs::path elsewhere = elsewhere_dir.path().toStdString();
        const fs::path path = t.folder() / name.toStdString();
        fs::path to = path;
        if (target == QLatin1String("nothing")) {
            to = elsewhere / "nothing.txt";
        } else if (target == QLatin1String("/dev/null")) {
            to = "/dev/null";
        } else if (target == QLatin1String("a file elsewhere")) {
            to = elsewhere / "mine.txt";
            std::ofstream(to) << "the player's own\n";
        }
        const fs::path lock_beside_target = tessaro::SettingsLock::lock_file(to);
        const bool lock_was_there = fs::exists(fs::symlink_status(lock_beside_target));
        fs::create_symlink(to, path);
        t.restart();
        const bool match = name == QLatin1String("match.txt");
        QCOMPARE(menu_item(t, "N12")->isEnabled(), match);

        const QStringList told = take_kept_file(t, name);
        const std::vector<fs::path> aside = set_aside(t.folder(), name.toStdString());
        QCOMPARE(aside.size(), std::size_t{1});
        QVERIFY(fs::is_symlink(aside.front()));
        QCOMPARE(fs::read_symlink(aside.front()), to);
        const QString why =
            QStringLiteral("the file is a symbolic link, which the game does not follow");
        QCOMPARE(told, QStringList{match ? "The saved match cannot be continued: " + why +
                                               ".\nIt was put aside as " + native(aside.front()) +
                                               ". Start a new match with New Game."
                                         : "Your record cannot be read: " + why +
                                               ".\nIt was put aside as " + native(aside.front()) +
                                               ", and a new record is kept from now on."});
        if (match) {
            QVERIFY(!fs::exists(fs::symlink_status(path)));
            QVERIFY(!menu_item(t, "N12")->isEnabled());
        } else {
            // The hand is counted in a new record of the game's own.
            QVERIFY(fs::is_regular_file(fs::symlink_status(path)));
            QVERIFY(file_text(path).find("\npartner-1 0 0 0 1 0 0 1 ") != std::string::npos);
        }
        if (target == QLatin1String("a file elsewhere")) {
            QCOMPARE(file_text(to), std::string("the player's own\n"));
        }
        if (target != QLatin1String("itself") && !lock_was_there) {
            QVERIFY2(!fs::exists(fs::symlink_status(lock_beside_target)),
                     lock_beside_target.c_str());
        }
        const std::vector<std::string> left{target == QLatin1String("a file elsewhere")
                                                ? std::vector<std::string>{"mine.txt"}
                                                : std::vector<std::string>{}};
        std::vector<std::string> there;
        for (const auto& entry : fs::directory_iterator(elsewhere)) {
            there.push_back(entry.path().filename().string());
        }
        QCOMPARE(there, left);
    }

    // A kept file that cannot be put aside stays where it is, and the one box
    // that refuses it says so and why, in the game's language.
    void aFileThatCannotBePutAsideStaysWhereItIs_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");  // %1: the file, %2: its lock file
        QTest::newRow("the match, in English")
            << "English"
            << "match.txt"
            << "The saved match cannot be continued: the file is not a file of this game.\nIt "
               "could not be put aside either, so it stays where it is: %1\nThe lock file %2 is "
               "a folder.\nRemove it; the game then makes a new lock file.";
        QTest::newRow("the match, in Russian")
            << "Russian"
            << "match.txt"
            << "Сохранённую партию нельзя продолжить: это не файл этой игры.\nПереименовать "
               "файл тоже не удалось, поэтому он остаётся на месте: %1\nФайл блокировки %2 — "
               "это папка.\nУдалите её; тогда игра создаст новый файл блокировки.";
        QTest::newRow("the record, in English")
            << "English"
            << "record.txt"
            << "Your record cannot be read: the file is not a file of this game.\nIt could not "
               "be put aside either, so it stays where it is: %1\nThe lock file %2 is a "
               "folder.\nRemove it; the game then makes a new lock file.";
    }
    void aFileThatCannotBePutAsideStaysWhereItIs() {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        Table t("[Configuration]\nLanguage=" + language.toStdString() + "\n");
        const fs::path path = t.folder() / name.toStdString();
        std::ofstream(path) << "[Configuration]\n";
        const fs::path lock = tessaro::SettingsLock::lock_file(path);
        fs::create_directory(lock);
        t.restart();

        const QStringList told = take_kept_file(t, name);
        QVERIFY2(!told.isEmpty(), qPrintable(t.messages().join("|")));
        QCOMPARE(told.front(), expected.arg(native(path), QString::fromStdString(lock.string())));
        QCOMPARE(file_text(path), std::string("[Configuration]\n"));
        QVERIFY(set_aside(t.folder(), name.toStdString()).empty());
    }

    // A record that cannot be is told as such, not as a table of the game.
    void aRecordThatCannotBeIsToldInItsOwnWords() {
        Table t;
        std::ofstream(t.folder() / "record.txt") << "tessaro-record 1\npartner-1 1 2 3\n";
        t.restart();
        const QStringList told = take_kept_file(t, QStringLiteral("record.txt"));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.front().startsWith(QStringLiteral(
                     "Your record cannot be read: the file holds counts that no record of games "
                     "can have.\nIt was put aside as ")),
                 qPrintable(told.front()));
    }

    // A write refused because a link stands in place of the match names the
    // saved match, in the game's language from its first line on; the link's
    // target is not made.
    void aWriteThroughALinkIsRefusedInTheGamesLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");  // %1: the file
        QTest::newRow("English")
            << "English"
            << "Unable to write to %1\nThe saved match is not a regular file (it is a folder, a "
               "device or a symbolic link, which the game does not follow).\nMove it aside or "
               "remove it; the game then saves the match in a new one.";
        QTest::newRow("Russian")
            << "Russian"
            << "Не удаётся записать файл %1\nСохранённая партия — не обычный файл (это папка, "
               "устройство или символьная ссылка, по которой игра не переходит).\nПереместите "
               "или удалите её; тогда игра сохранит партию в новый файл.";
    }
    void aWriteThroughALinkIsRefusedInTheGamesLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        Table t("[Configuration]\nLanguage=" + language.toStdString() + "\n");
        QTemporaryDir elsewhere;
        const fs::path to = fs::path(elsewhere.path().toStdString()) / "match.txt";
        const fs::path path = t.folder() / "match.txt";
        t.start_match(2);
        // A link put in place of the match while it is played (New Game sets
        // one that is there before aside, as any file it cannot read).
        fs::remove(path);
        fs::create_symlink(to, path);
        t.messages().clear();
        t.random().add({1, 14, 27, 2, 16, 5, 19, 33, 47, 10, 2});
        t.click("ToolButton1");
        QCOMPARE(t.messages(), QStringList{expected.arg(QString::fromStdString(path.string()))});
        QVERIFY(fs::is_symlink(path));
        QVERIFY(!fs::exists(fs::symlink_status(to)));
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
        play_to_showdown(t);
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
        play_to_showdown(t);  // the match is won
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
        // Starting anew without Continue gives up the match against partner 7, which is counted
        // though no hand of it was dealt, and the file then holds the match against partner 8.
        t.start_match(8);
        QVERIFY(!menu_item(t, "N12")->isEnabled());
        const std::string record = file_text(t.folder() / "record.txt");
        QVERIFY2(record.find("\npartner-7 0 0 1 ") != std::string::npos, record.c_str());
        QVERIFY(file_text(t.folder() / "match.txt").find("\npartner 8\n") != std::string::npos);
    }
};

TESSARO_UI_TEST("keep", KeepTest)
#include "keep_test.moc"
