// A second copy of the game reaching the running one: the ask and its answer
// through the socket, a socket left by a killed copy, a copy that does not
// answer or has ended, and what the running copy does when asked.
#include "ui_test_main.h"

#include "resources/languages.h"
#include "resources/text_ids.h"
#include "support/temp_dir.h"
#include "ui/announcer.h"
#include "ui/come_to_front.h"
#include "ui/message_box.h"
#include "ui/running_copy.h"
#include "ui/text.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tessaro {
namespace {

using namespace std::chrono_literals;

// Asks from another thread, as the second copy does from its own process,
// while this thread's event loop lets the listener answer.
AskResult ask_while_serving(const QString& socket, const ActivationTokens& tokens,
                            std::chrono::milliseconds patience, std::function<bool()> ended = {}) {
    auto asked = std::async(std::launch::async,
                            [&] { return ask_running_copy(socket, tokens, patience, ended); });
    while (asked.wait_for(0ms) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return asked.get();
}

// A socket file with nobody listening at it, as a killed copy leaves it.
void leave_socket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

}  // namespace

class RunningCopyTest : public QObject {
    Q_OBJECT

  private slots:
    // The tokens arrive whole, whatever they hold; the socket is private and
    // goes with the listener.
    void aCopyAskedComesToFrontWithTheTokens() {
        test::TempDir dir;
        const QString socket = QString::fromStdString((dir / "copy.socket").string());
        std::optional<ActivationTokens> asked;
        {
            RunningCopyListener listener(socket,
                                         [&](const ActivationTokens& tokens) { asked = tokens; });
            QVERIFY(listener.listen());
            struct stat info {};
            QCOMPARE(::lstat(QFile::encodeName(socket).constData(), &info), 0);
            QVERIFY(S_ISSOCK(info.st_mode));
            QCOMPARE(info.st_mode & 0077, 0u);

            const ActivationTokens tokens{"wayland token 1/2+=", "host name_TIME1234 \"x\"\n"};
            QCOMPARE(ask_while_serving(socket, tokens, 3000ms), AskResult::answered);
            QVERIFY(asked.has_value());
            QCOMPARE(asked->xdg_activation_token, tokens.xdg_activation_token);
            QCOMPARE(asked->startup_id, tokens.startup_id);

            asked.reset();
            QCOMPARE(ask_while_serving(socket, {}, 3000ms), AskResult::answered);
            QVERIFY(asked.has_value());
            QVERIFY(asked->xdg_activation_token.isEmpty() && asked->startup_id.isEmpty());
        }
        QVERIFY(!QFile::exists(socket));
    }

    // The holder of the lock replaces a socket that a killed copy left, and
    // nothing else that stands under the name.
    void aLeftSocketIsReplacedAndNothingElse() {
        test::TempDir dir;
        const QString socket = QString::fromStdString((dir / "copy.socket").string());
        leave_socket(socket);
        int asked = 0;
        {
            RunningCopyListener listener(socket, [&](const ActivationTokens&) { ++asked; });
            QVERIFY(listener.listen());
            QCOMPARE(ask_while_serving(socket, {}, 3000ms), AskResult::answered);
            QCOMPARE(asked, 1);
        }
        test::write_bytes(dir / "copy.socket", "kept\n");
        RunningCopyListener listener(socket, [](const ActivationTokens&) {});
        QVERIFY(!listener.listen());
        QCOMPARE(test::read_bytes(dir / "copy.socket"), std::string("kept\n"));
    }

    // A copy that holds the lock but does not answer (stopped, hung), one
    // that never listens, and one that ends while it is asked.
    void aCopyThatDoesNotAnswerOrHasEnded() {
        test::TempDir dir;
        const QString socket = QString::fromStdString((dir / "copy.socket").string());
        {
            int asked = 0;
            RunningCopyListener listener(socket, [&](const ActivationTokens&) { ++asked; });
            QVERIFY(listener.listen());
            // Its event loop does not run: the ask is queued and never read.
            const auto begun = std::chrono::steady_clock::now();
            QCOMPARE(ask_running_copy(socket, {}, 300ms, [] { return false; }),
                     AskResult::unanswered);
            QVERIFY(std::chrono::steady_clock::now() - begun >= 300ms);
            QCoreApplication::processEvents();
        }
        QCOMPARE(ask_running_copy(socket, {}, 200ms, [] { return false; }), AskResult::unanswered);
        std::atomic<int> looks{0};
        QCOMPARE(ask_running_copy(socket, {}, 3000ms, [&] { return ++looks == 3; }),
                 AskResult::ended);
        QCOMPARE(looks.load(), 3);
        QCOMPARE(ask_running_copy(QString(), {}, 200ms, [] { return true; }), AskResult::ended);
    }

    // Each set of kept files has a socket of its own in the runtime folder,
    // or beside the files without one; too long a path gives none.
    void theSocketIsNamedAfterTheFolder() {
        test::TempDir dir;
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QString::fromStdString(dir.path().string())));
        const QString one = running_copy_socket(dir / "one");
        const QString two = running_copy_socket(dir / "two");
        QVERIFY(one.startsWith(QString::fromStdString(dir.path().string()) + "/tessaro-"));
        QVERIFY(one != two);
        QCOMPARE(running_copy_socket(dir / "one" / ".." / "one"), one);
        qunsetenv("XDG_RUNTIME_DIR");
        const QString beside = running_copy_socket(dir / "one");
        qputenv("XDG_RUNTIME_DIR",
                QFile::encodeName(QString::fromStdString((dir / "gone").string())));
        QCOMPARE(running_copy_socket(dir / "one"), beside);
        QCOMPARE(beside, QString::fromStdString((dir / "one").string()) +
                             one.mid(one.lastIndexOf('/')).replace("/tessaro-", "/.tessaro-"));
        QVERIFY(running_copy_socket(dir / std::string(120, 'x')).isEmpty());
        qputenv("XDG_RUNTIME_DIR", runtime);
    }

    // The second copy's end: status 0 when the running copy answered; when
    // it does not, one box in the stored language and status 1; none when
    // the running copy ended meanwhile, and this one plays.
    void aSecondCopyEndsOrReportsOrPlays() {
        test::TempDir dir;
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QString::fromStdString(dir.path().string())));
        QStringList boxes;
        MessageBoxes::set_answerer([&](QWidget*, const QString& text) { boxes << text; });
        const int german = language_of_word("German").offset;
        const std::filesystem::path kept = dir / "kept";

        QCOMPARE(leave_to_running_copy(kept, {}, german, [] { return false; }),
                 std::optional<int>(1));
        QCOMPARE(boxes, QStringList{tx(text_id::kAlreadyRunning, german)});
        QCOMPARE(leave_to_running_copy(kept, {}, german, [] { return true; }),
                 std::optional<int>());
        {
            int asked = 0;
            RunningCopyListener listener(running_copy_socket(kept),
                                         [&](const ActivationTokens&) { ++asked; });
            QVERIFY(listener.listen());
            auto left = std::async(std::launch::async, [&] {
                return leave_to_running_copy(kept, {}, german, [] { return false; });
            });
            while (left.wait_for(0ms) != std::future_status::ready) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            QCOMPARE(left.get(), std::optional<int>(0));
            QCOMPARE(asked, 1);
        }
        QCOMPARE(boxes.size(), 1);
        MessageBoxes::set_answerer({});
        qputenv("XDG_RUNTIME_DIR", runtime);
    }

    // Asked, the running copy shows its window however the player left it,
    // puts the dialog that holds the game in front, and says so in its language.
    void theWindowAndItsDialogComeToFrontAndTheReaderIsTold() {
        QWidget main;
        main.resize(200, 100);
        const int german = language_of_word("German").offset;
        Announcer announcer(&main, [german] { return german; });
        QSignalSpy said(&announcer, &Announcer::said);

        main.showMinimized();
        main.hide();
        come_to_front(main, announcer, german, {});
        QVERIFY(main.isVisible());
        QVERIFY(!main.isMinimized());
        QTRY_COMPARE(said.count(), 1);
        QCOMPARE(said.at(0).at(0).toString(), tx(text_id::kAlreadyOpen, german));
        QVERIFY(said.at(0).at(0).toString() != tx(text_id::kAlreadyOpen, 0));

        QDialog dialog(&main);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);
        main.showMinimized();
        main.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        come_to_front(main, announcer, 0, {});
        QVERIFY(!main.isMinimized());
        QVERIFY(dialog.isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);
        QTRY_COMPARE(said.count(), 2);
        QCOMPARE(said.at(1).at(0).toString(), tx(text_id::kAlreadyOpen, 0));
    }
};

TESSARO_UI_TEST("running_copy", RunningCopyTest)

}  // namespace tessaro

#include "running_copy_test.moc"
