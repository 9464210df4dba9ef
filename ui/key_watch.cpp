#include "ui/key_watch.h"

#include "ui/screen_reader_keys.h"

#include <QKeyEvent>

namespace tessaro {

KeyWatchingApplication::KeyWatchingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KeyWatchingApplication::notify(QObject* receiver, QEvent* event) {
    // A key goes to its window first, which hands it on to the focused
    // widget from within this call: it came once.
    const bool came = watching_ == nullptr && event->spontaneous() &&
                      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease);
    if (!came) {
        return QApplication::notify(receiver, event);
    }
    ScreenReaderKeys::key_came(*static_cast<const QKeyEvent*>(event));
    watching_ = event;
    const bool taken = QApplication::notify(receiver, event);
    watching_ = nullptr;
    return taken;
}

}  // namespace tessaro
