/*
 * Walks the keyboard focus over a list of stops by filtering the events of the window, the table
 * and each stop. add() fixes the order of the walk, and set_reachable() opens or closes a stop
 * through its focus policy. move() then picks the next open stop for Tab and the arrow keys,
 * wrapping at both ends. The window itself holds the focus whenever no stop should have it.
 */
#include "ui/table_focus.h"

#include "ui/focus_ring.h"

#include <QKeyEvent>
#include <QWidget>

namespace tessaro {

TableFocus::TableFocus(QWidget* window, std::function<void(int)> mark)
    : QObject(window), window_(window), mark_(std::move(mark)) {
    // The table is looked up by object name, so it must exist before this object is made; without
    // one the ring is given the window.
    QWidget* table = window->findChild<QWidget*>(QStringLiteral("table"));
    ring_ = new FocusRing(table != nullptr ? table : window);
    window->installEventFilter(this);
    if (table != nullptr) {
        table->installEventFilter(this);  // a click on the cloth
    }
}

bool TableFocus::reachable(const QWidget* stop) const {
    // Visibility is judged relative to the window, so a stop still counts while the window itself
    // is not shown.
    return stop->focusPolicy() != Qt::NoFocus && stop->isEnabled() && stop->isVisibleTo(window_);
}

bool TableFocus::move(const QWidget* from, bool forward) {
    // The walk is the table's own list, the same whatever the order the widgets were made in.
    const auto count = static_cast<int>(stops_.size());
    // If from is not a stop, the walk enters at an end: forward from -1 reaches 0, backward from
    // count reaches count - 1.
    int at = forward ? -1 : count;
    for (int k = 0; k < count; ++k) {
        if (stops_[static_cast<std::size_t>(k)].widget == from) {
            at = k;
        }
    }
    for (int step = 1; step <= count; ++step) {
        // Adding count again keeps the index from going negative: with 5 stops, one step back from
        // 0 gives -1, then 4. The last step comes back to from itself.
        const int k = ((at + (forward ? step : -step)) % count + count) % count;
        QWidget* stop = stops_[static_cast<std::size_t>(k)].widget;
        if (reachable(stop)) {
            stop->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void TableFocus::add(QWidget* stop, int player_slot) {
    stops_.push_back(Stop{stop, player_slot});
    stop->installEventFilter(this);
    ring_->watch(stop);
}

void TableFocus::set_reachable(QWidget* stop, bool reachable) {
    stop->setFocusPolicy(reachable ? Qt::TabFocus : Qt::NoFocus);
    // Changing the policy does not take away a focus already held, so it is moved to the window.
    if (!reachable && stop->hasFocus()) {
        window_->setFocus(Qt::OtherFocusReason);
    }
}

bool TableFocus::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && widget->hasFocus()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // Shift+Tab can arrive as Backtab or as Tab with Shift; both go backward.
            const bool forward = key == Qt::Key_Tab &&
                                 !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier);
            if (move(widget, forward)) {
                return true;
            }
        }
    }
    // Tab works from the window too, but arrows and Space act only on a focused stop.
    if (widget == window_ || (event->type() != QEvent::MouseButtonPress && !widget->hasFocus())) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // A mouse player has no use for the keyboard's frame.
        QWidget* focus = window_->focusWidget();
        // Only a focus that lies on a stop is given up; an input field keeps its own.
        for (const Stop& stop : stops_) {
            if (stop.widget == focus) {
                window_->setFocus(Qt::MouseFocusReason);
                break;
            }
        }
    } else if (event->type() == QEvent::KeyPress && widget->hasFocus()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            return QObject::eventFilter(watched, event);
        }
        switch (key->key()) {
            case Qt::Key_Right:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Up: {
                move(widget, key->key() == Qt::Key_Right || key->key() == Qt::Key_Down);
                return true;
            }
            case Qt::Key_Space:
                for (const Stop& stop : stops_) {
                    if (stop.widget == widget && stop.player_slot >= 0) {
                        // A held Space marks once; its repeats are swallowed.
                        if (!key->isAutoRepeat()) {
                            mark_(stop.player_slot);
                        }
                        return true;
                    }
                }
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tessaro
