#include "ui/key_watch.h"

#include "ui/screen_reader_keys.h"

#include <QKeyEvent>

namespace tessaro {

KeyWatchingApplication::KeyWatchingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KeyWatchingApplication::notify(QObject* receiver, QEvent* event) {
    if (event->spontaneous() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        ScreenReaderKeys::key_came(*static_cast<const QKeyEvent*>(event));
    }
    return QApplication::notify(receiver, event);
}

}  // namespace tessaro
