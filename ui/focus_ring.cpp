/*
 * Moves one overlay widget onto whichever watched widget gains the focus: watch() installs the
 * ring as an event filter, and eventFilter() places, raises and shows it.
 */
#include "ui/focus_ring.h"

#include <QEvent>
#include <QPainter>

namespace tessaro {

FocusRing::FocusRing(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

// The widget must lie inside the ring's parent, since mapTo() needs an ancestor.
void FocusRing::watch(QWidget* widget) {
    widget->installEventFilter(this);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
    // The widget may lie deeper than the frame (a tool button in its bar).
    const QRect place(widget->mapTo(parentWidget(), QPoint(0, 0)), widget->size());
    if (event->type() == QEvent::FocusIn) {
        setGeometry(place);
        raise();
        show();
    } else if (event->type() == QEvent::FocusOut && geometry() == place) {
        // If the ring has already moved to another widget, a late FocusOut leaves it there.
        hide();
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), 2, Qt::DotLine);
    painter.setPen(pen);
    // A 2-pixel pen straddles its line, so the frame is drawn one pixel in.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

}  // namespace tessaro
