/*
 * Gathers the texts told while one event is handled into one message and passes it to the screen
 * reader from the event loop. tell() files a text under its part and starts a zero timer for the
 * first; say() then joins the parts in order, empties them, emits said() and sends the message on.
 * Qt 6.8 and later gets an announcement event, older Qt a one-pixel child of the context's window,
 * shown anew with the message as its name.
 */
#include "ui/announcer.h"

#include "resources/sentences.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QWidget>

namespace tessaro {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// The notification that carries a message on Qt before 6.8: one pixel in the
// window's corner that draws nothing and lets the mouse through. The screen
// reader speaks its name each time it appears.
class SpokenNotification : public QWidget {
  public:
    explicit SpokenNotification(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("SpokenNotification"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
    }
};

class NotificationAccessible : public QAccessibleWidget {
  public:
    explicit NotificationAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
};

// SpokenNotification has no Q_OBJECT, so its class name cannot tell it from a plain QWidget; the
// cast does. Null leaves other objects to the remaining factories.
QAccessibleInterface* make_notification(const QString&, QObject* object) {
    if (auto* widget = dynamic_cast<SpokenNotification*>(object)) {
        return new NotificationAccessible(widget);
    }
    return nullptr;
}

void show_notification(QWidget* context, const QString& text) {
    static const bool installed = [] {
        QAccessible::installFactory(make_notification);
        return true;
    }();
    (void)installed;
    QWidget* window = context->window();
    auto* notification = dynamic_cast<SpokenNotification*>(window->findChild<QWidget*>(
        QStringLiteral("SpokenNotification"), Qt::FindDirectChildrenOnly));
    if (notification == nullptr) {
        notification = new SpokenNotification(window);
    }
    // Hidden first, since show() on a widget still visible from the last message would make
    // nothing appear.
    notification->hide();
    notification->setAccessibleName(text);
    notification->raise();
    notification->show();
}

}  // namespace
#endif

Announcer::Announcer(QObject* parent, std::function<int()> language)
    : QObject(parent), language_(std::move(language)) {}

void Announcer::tell(QWidget* context, Part part, const QString& text) {
    parts_.at(static_cast<std::size_t>(part)) = text;
    context_ = context;
    if (!pending_) {
        pending_ = true;
        QTimer::singleShot(0, this, &Announcer::say);
    }
}

void Announcer::say() {
    // Cleared before said() goes out, so that a tell() from a connected slot starts a timer of its
    // own.
    pending_ = false;
    const int lang = language_();
    std::string sentences;
    for (QString& part : parts_) {
        append_sentence(sentences, part.toStdString(), lang);
        part.clear();
    }
    const QString message = QString::fromStdString(sentences);
    // The parts are already empty here, so texts for a window that is gone do not slip into a
    // later message.
    if (message.isEmpty() || context_.isNull()) {
        return;
    }
    emit said(message);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(context_.data(), message);
    QAccessible::updateAccessibility(&event);
#else
    if (QAccessible::isActive()) {
        show_notification(context_.data(), message);
    }
#endif
}

}  // namespace tessaro
