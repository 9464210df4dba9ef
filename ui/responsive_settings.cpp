#include "ui/responsive_settings.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace tessaro {

namespace {
// Long enough to repaint, short next to the lock's patience.
constexpr int kProcessingMs = 10;
}  // namespace

void process_events_but_input() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kProcessingMs);
}

IniFile responsive_settings(const SettingsLocation& location) {
    IniFile file(location);
    file.set_while_waiting(&process_events_but_input);
    return file;
}

}  // namespace tessaro
