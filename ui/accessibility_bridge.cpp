#include "ui/accessibility_bridge.h"

#include <QByteArray>
#include <QString>
#include <QVersionNumber>
#include <QtGlobal>

namespace tessaro {

namespace {

// The first Qt seen to bring an application onto the accessibility bus when
// IsEnabled turns true after it started (tests/a11y/late_screen_reader.sh):
// Qt 6.4 does not, Qt 6.8 does. The releases between were not tried and are
// treated as 6.4.
const QVersionNumber kFollowsLateScreenReaders(6, 8);

constexpr const char* kAlwaysOn = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";

}  // namespace

bool bridge_misses_late_screen_readers(const char* qt_version) {
    const QVersionNumber version = QVersionNumber::fromString(QString::fromLatin1(qt_version));
    return !version.isNull() && version < kFollowsLateScreenReaders;
}

void prepare_accessibility_bridge() {
    // Qt tests only whether the variable is set, so the user's value, even an
    // empty one, stands as it is.
    if (!qEnvironmentVariableIsSet(kAlwaysOn) && bridge_misses_late_screen_readers(qVersion())) {
        qputenv(kAlwaysOn, QByteArray("1"));
    }
}

}  // namespace tessaro
