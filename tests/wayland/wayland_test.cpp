// The game's own windows on a real Wayland compositor (Weston, started by
// with_weston.sh): the main window with its pictures, the partner dialog,
// the move notice and a message box each over the main window, and a whole
// hand played through the real widgets. Wayland lets no client place its
// windows, so each window that belongs to the main window must say so
// (its transient parent) and leave the placing to the compositor.
//
// Screenshots, taken by the compositor and grabbed from the windows, are
// kept in the folder given as TESSARO_WAYLAND_SHOTS.

#include "ui/application.h"
#include "ui/message_box.h"
#include "ui/transition_image.h"
#include "ui_fixture.h"
#include "ui_test_main.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <set>

using tessaro::testing::Table;
using tessaro::testing::when_modal;

namespace {

QString shots_folder() {
    const QString folder = qEnvironmentVariable("TESSARO_WAYLAND_SHOTS");
    QDir().mkpath(folder);
    return folder;
}

// The compositor's own picture of the screen, as the player sees it.
bool compositor_screenshot(const QString& name) {
    const QString folder = shots_folder();
    QDir(folder + QStringLiteral("/take")).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/take"));
    QProcess shooter;
    shooter.setWorkingDirectory(folder + QStringLiteral("/take"));
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    // The compositor answers through this process's own event loop.
    if (!QTest::qWaitFor([&] { return shooter.state() == QProcess::NotRunning; }, 20000) ||
        shooter.exitCode() != 0) {
        qWarning("weston-screenshooter: %s", shooter.readAllStandardError().constData());
        return false;
    }
    const QStringList taken = QDir(folder + QStringLiteral("/take")).entryList(QDir::Files);
    if (taken.size() != 1) {
        return false;
    }
    QFile::remove(folder + QLatin1Char('/') + name);
    return QFile::rename(folder + QStringLiteral("/take/") + taken.first(),
                         folder + QLatin1Char('/') + name) &&
           QDir(folder + QStringLiteral("/take")).removeRecursively();
}

// How many different colours a picture has: a blank or failed picture has
// one or two.
int colours(const QImage& image) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            seen.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(seen.size());
}

bool over_main_window(QWidget* window, QWidget& main_window) {
    return window->windowHandle() != nullptr &&
           window->windowHandle()->transientParent() == main_window.windowHandle();
}

}  // namespace

class WaylandTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY(!qEnvironmentVariable("TESSARO_WAYLAND_SHOTS").isEmpty());
        tessaro::prepare_application();
        tessaro::set_program_icon();
    }

    void table_partner_dialog_and_a_hand() {
        const QString shots = qEnvironmentVariable("TESSARO_WAYLAND_SHOTS");
        Table table;
        // Three aces, a deuce and a three for him, nothing for her; she bets
        // 10, 1, 5 and 15; his three (fifth card) becomes the fourth ace.
        table.random().add({1, 14, 27, 2, 16, 5, 19, 33, 47, 10, 2, 0, 0, 0, 0, 0, 40});
        table.random().add({4, 18, 32, 9, 11, 1, 3});
        tessaro::TForm1& form1 = table.form1();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        QCOMPARE(form1.size(), QSize(674, 440 + form1.menuWidget()->height()));
        QVERIFY(!table.find<QLabel>("Image24")->pixmap().isNull());  // the banner
        QVERIFY(colours(form1.grab().toImage()) > 50);

        // New Game: the partner dialog over the main window, her preview in it.
        bool dialog_checked = false;
        when_modal([&](QWidget* dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QVERIFY(over_main_window(dialog, form1));
            auto* choice = dialog->findChild<QWidget*>(QStringLiteral("RadioButton3"));
            QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(5, choice->height() / 2));
            auto* preview = dialog->findChild<tessaro::TransitionImage*>(QStringLiteral("aimage1"));
            QVERIFY(!preview->picture().isNull());
            QVERIFY(colours(dialog->grab().toImage()) > 50);
            QVERIFY(compositor_screenshot(QStringLiteral("wayland-partner-dialog.png")));
            QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("Button1")),
                              Qt::LeftButton);
            dialog_checked = true;
        });
        table.find<QAction>("N2")->trigger();
        QVERIFY(dialog_checked);
        QCOMPARE(form1.state().girl, 3);

        // A whole hand: deal, call twice, exchange the fifth card, call to the showdown.
        table.click("ToolButton1");
        tessaro::TForm3& notice = table.form3();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        QVERIFY(over_main_window(&notice, form1));
        QVERIFY(!table.find<tessaro::TransitionImage>("aimage21")->picture().isNull());
        QVERIFY(compositor_screenshot(QStringLiteral("wayland-table.png")));
        form1.grab().save(shots + QStringLiteral("/wayland-table-window.png"));
        table.click("ToolButton6");
        table.click("ToolButton6");
        QTest::mouseClick(table.find<QWidget>("aimage5"), Qt::LeftButton);
        table.click("ToolButton3");  // Discard
        table.click("ToolButton6");
        table.click("ToolButton6");  // the showdown
        QCOMPARE(table.messages(), QStringList{"You Win! Beside you Poker!"});
        QCOMPARE(table.label("Label11"), QString("Your Money 831"));
        QCOMPARE(table.label("Label10"), QString("My Money 769"));
        QVERIFY(table.enabled("ToolButton1"));
        QVERIFY(table.random().used_up());

        // The move notice closes on its timer, wherever the compositor put it.
        QVERIFY(QTest::qWaitFor([&] { return notice.isHidden(); }, 5000));
    }

    // A real message box (About) over the main window; closing it returns.
    void message_box_over_the_main_window() {
        Table table;
        tessaro::MessageBoxes::set_answerer({});
        tessaro::TForm1& form1 = table.form1();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        bool seen = false;
        when_modal([&](QWidget* box) {
            QVERIFY(qobject_cast<QMessageBox*>(box) != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            QVERIFY(over_main_window(box, form1));
            QVERIFY(compositor_screenshot(QStringLiteral("wayland-message-box.png")));
            seen = true;
            box->close();
        });
        table.find<QAction>("N7")->trigger();
        QVERIFY(seen);
    }
};

TESSARO_UI_TEST("wayland", WaylandTest)
#include "wayland_test.moc"
