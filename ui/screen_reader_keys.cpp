#include "ui/screen_reader_keys.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QKeyEvent>
#include <QKeySequence>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <iterator>

namespace tessaro {

namespace {

constexpr Qt::KeyboardModifiers kChordModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool is_key_event(const QEvent* event) {
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
           event->type() == QEvent::ShortcutOverride;
}

// Insert (the keypad's too) in Orca's desktop layout, Caps Lock in its laptop layout.
bool is_reader_modifier(int key) {
    return key == Qt::Key_Insert || key == Qt::Key_CapsLock;
}

// The keypad keys Orca's desktop layout takes for itself. With Num Lock on,
// the digits are digits and stay the game's.
bool is_reader_keypad_key(const QKeyEvent* event) {
    if (!(event->modifiers() & Qt::KeypadModifier)) {
        return false;
    }
    switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Plus:
        case Qt::Key_Minus:
        case Qt::Key_Asterisk:
        case Qt::Key_Slash:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_PageUp:
        case Qt::Key_Left:
        case Qt::Key_Clear:
        case Qt::Key_Right:
        case Qt::Key_End:
        case Qt::Key_Down:
        case Qt::Key_PageDown:
        case Qt::Key_Delete:
            return true;
        default:
            return false;
    }
}

QAction* key_action(QWidget* window, const QKeyEvent* event) {
    if (window == nullptr || (event->modifiers() & kChordModifiers)) {
        return nullptr;
    }
    const QKeySequence pressed(event->keyCombination());
    // The window's own actions only: the dialogs are the main window's children.
    for (QAction* action : window->findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        if (action->shortcuts().contains(pressed)) {
            return action;
        }
    }
    return nullptr;
}

const QString kBusService = QStringLiteral("org.a11y.Bus");
const QString kBusPath = QStringLiteral("/org/a11y/bus");
const QString kStatus = QStringLiteral("org.a11y.Status");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

bool flag(const QVariantMap& properties, const QString& name, bool otherwise) {
    const auto found = properties.find(name);
    if (found == properties.end()) {
        return otherwise;
    }
    QVariant value = *found;
    if (value.canConvert<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value.toBool();
}

// The one that is installed, for the message handler (which any thread may call).
std::atomic<ScreenReaderKeys*> g_installed{nullptr};

}  // namespace

ScreenReaderKeys::ScreenReaderKeys(QObject* parent) : QObject(parent) {
    QApplication::instance()->installEventFilter(this);
    ScreenReaderKeys* none = nullptr;
    if (g_installed.compare_exchange_strong(none, this)) {
        previous_handler_ = qInstallMessageHandler(&ScreenReaderKeys::on_message);
    }
}

ScreenReaderKeys::~ScreenReaderKeys() {
    if (g_installed.load() == this) {
        qInstallMessageHandler(previous_handler_);
        g_installed.store(nullptr);
    }
}

void ScreenReaderKeys::on_message(QtMsgType type, const QMessageLogContext& context,
                                  const QString& message) {
    ScreenReaderKeys* keys = g_installed.load();
    // The bridge's words, in the main thread, for a reader that did not answer about its keys.
    if (keys != nullptr && QThread::currentThread() == keys->thread() &&
        message.startsWith(QLatin1String("QSpiApplication::keyEventError"))) {
        keys->unanswered_ = true;
    }
    // Qt 6.8 reports the text events of a word-wrapped label's own text
    // document, which its accessibility bridge has no use for, at every change.
    if (message == QLatin1String("Received text event for invalid interface.")) {
        return;
    }
    QtMessageHandler previous = keys != nullptr ? keys->previous_handler_ : nullptr;
    if (previous != nullptr) {
        previous(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

void ScreenReaderKeys::watch_screen_reader() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    bus.connect(kBusService, kBusPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                SLOT(status_changed(QString, QVariantMap, QStringList)));
    QDBusMessage get_all = QDBusMessage::createMethodCall(kBusService, kBusPath, kProperties,
                                                          QStringLiteral("GetAll"));
    get_all << kStatus;
    bus.callWithCallback(get_all, this, SLOT(status_read(QVariantMap)));
}

void ScreenReaderKeys::status_read(const QVariantMap& properties) {
    status_changed(kStatus, properties, {});
}

void ScreenReaderKeys::status_changed(const QString& interface, const QVariantMap& changed,
                                      const QStringList&) {
    if (interface != kStatus) {
        return;
    }
    // Orca turns IsEnabled on as it starts; a desktop's own switch is ScreenReaderEnabled.
    enabled_ = flag(changed, QStringLiteral("IsEnabled"), enabled_);
    reader_enabled_ = flag(changed, QStringLiteral("ScreenReaderEnabled"), reader_enabled_);
    reader_running_ = enabled_ || reader_enabled_;
    if (!reader_running_) {
        learning_ = false;
    }
}

void ScreenReaderKeys::key_came(const QKeyEvent& event) {
    ScreenReaderKeys* keys = g_installed.load();
    if (keys != nullptr && QThread::currentThread() == keys->thread()) {
        keys->came(event);
    }
}

void ScreenReaderKeys::came(const QKeyEvent& event) {
    watched_ = true;
    passed_on_ = nullptr;
    came_.push_back({event.type(), event.key(), event.nativeScanCode(), readers_key(event)});
    // The keys the reader took never come on: the oldest are let go.
    while (came_.size() > kKeysRemembered) {
        came_.pop_front();
    }
}

bool ScreenReaderKeys::readers_key(const QKeyEvent& event) {
    const int key = event.key();
    const bool press = event.type() == QEvent::KeyPress;
    if (is_reader_modifier(key)) {
        if (press) {
            modifier_held_ = true;
        } else if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat()) {
            modifier_held_ = false;
        }
        return false;
    }
    if (learning_) {
        if (press && key == Qt::Key_Escape) {
            learning_ = false;
        }
        return true;
    }
    if (modifier_held_) {
        if (press && key == Qt::Key_H && reader_running_) {
            learning_ = true;
        }
        return true;
    }
    return reader_running_ && is_reader_keypad_key(&event);
}

bool ScreenReaderKeys::came_as_readers(const QKeyEvent& event) {
    // The bridge hands on the keys it held in the order they came; the ones
    // before this one were taken by the reader.
    for (auto it = came_.begin(); it != came_.end(); ++it) {
        if (it->type == event.type() && it->key == event.key() &&
            it->scan_code == event.nativeScanCode()) {
            const bool readers = it->readers;
            came_.erase(came_.begin(), std::next(it));
            return readers;
        }
    }
    // Not a key from the window system (one the program sent itself).
    return readers_key(event);
}

bool ScreenReaderKeys::eventFilter(QObject* watched, QEvent* event) {
    if (!is_key_event(event)) {
        return QObject::eventFilter(watched, event);
    }
    auto* key_event = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    if (event->spontaneous()) {
        unanswered_ = false;  // a new key, which the screen reader is asked about first
    }
    // Delivered by the bridge without the reader's answer.
    const bool late = !event->spontaneous() && unanswered_ && reader_running_;
    bool swallow = false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Comes before its key press; the key is judged as it stands now.
        swallow = readers_key(*key_event);
        // A single-key move waits for its key press, which the screen reader has seen.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!swallow && widget != nullptr && key_action(widget->window(), key_event) != nullptr) {
            event->accept();
            return true;
        }
    } else if (!watched->isWindowType() && event == passed_on_) {
        // Handed on by its window to the focused widget: judged there.
        passed_on_ = nullptr;
        return QObject::eventFilter(watched, event);
    } else {
        // Judged as the key stood when it was pressed, which only the
        // application object saw when the bridge held it back.
        swallow = watched_ ? came_as_readers(*key_event) : readers_key(*key_event);
        passed_on_ = !swallow && watched->isWindowType() ? event : nullptr;
    }
    if (swallow) {
        if (late && press && told_) {
            auto* widget = qobject_cast<QWidget*>(watched);
            told_(widget != nullptr ? widget->window() : nullptr);
        }
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool trigger_key_action(QWidget* window, const QKeyEvent* event) {
    QAction* action = key_action(window, event);
    if (action == nullptr || event->isAutoRepeat()) {
        return false;
    }
    if (action->isEnabled() && action->isVisible()) {
        action->trigger();
    }
    return true;
}

}  // namespace tessaro
