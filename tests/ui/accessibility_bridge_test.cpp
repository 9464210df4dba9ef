// Which Qt releases need the game to keep its accessibility bridge on, so
// that a screen reader started after the game can read it, and that a value
// the user gave the variable is kept.

#include "ui/accessibility_bridge.h"
#include "ui_test_main.h"

#include <QTest>
#include <QtGlobal>

// Needs no window: the tests call the version check directly and then watch what the preparation
// does to the process environment.
class AccessibilityBridgeTest : public QObject {
    Q_OBJECT

  private slots:
    // The switch lies at 6.8.0: 6.7.3 still needs the bridge kept on, 6.8.0 does not.
    void version_decides_data() {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("kept_on");
        QTest::newRow("Debian 12") << QByteArray("6.4.2") << true;
        QTest::newRow("6.7 untried") << QByteArray("6.7.3") << true;
        QTest::newRow("6.8.0") << QByteArray("6.8.0") << false;
        QTest::newRow("Debian 13") << QByteArray("6.8.2") << false;
        // Compared as text, 6.10 would sort before 6.8 and be taken for an older release; the
        // parts must be compared as numbers.
        QTest::newRow("two-digit minor") << QByteArray("6.10.1") << false;
        QTest::newRow("next major") << QByteArray("7.0.0") << false;
        QTest::newRow("earlier major") << QByteArray("5.15.8") << true;
    }
    void version_decides() {
        QFETCH(QByteArray, version);
        QFETCH(bool, kept_on);
        QCOMPARE(tessaro::bridge_misses_late_screen_readers(version.constData()), kept_on);
    }

    // The expected answer comes from the Qt the test runs on, so the test fits either outcome of
    // the version check.
    void variable_follows_the_running_qt() {
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        tessaro::prepare_accessibility_bridge();
        QCOMPARE(qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
                 tessaro::bridge_misses_late_screen_readers(qVersion()));
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
            QCOMPARE(qgetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QByteArray("1"));
        }
    }

    void users_value_is_kept_data() {
        QTest::addColumn<QByteArray>("value");
        // Set but empty is still the user's choice, so it must not be replaced by 1.
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("zero") << QByteArray("0");
        QTest::newRow("yes") << QByteArray("yes");
    }
    void users_value_is_kept() {
        QFETCH(QByteArray, value);
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", value);
        tessaro::prepare_accessibility_bridge();
        QVERIFY(qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
        QCOMPARE(qgetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), value);
        // The variable belongs to the process and would otherwise stay for whatever test runs
        // next.
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    }
};

TESSARO_UI_TEST_GUILESS("accessibility_bridge", AccessibilityBridgeTest)
#include "accessibility_bridge_test.moc"
