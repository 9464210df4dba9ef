#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QWidget;

namespace tessaro {

class FocusRing;

// The keyboard focus over the table, for players who go by keys and for
// screen readers, which read what has the focus: her cards, her picture,
// the player's five cards, the labels of names, bets, pot and money, then
// the tool buttons. Tab and Shift+Tab or the arrow keys walk it; Space on
// one of the player's cards marks or unmarks it. A picture or label that
// shows nothing is passed over. The mouse never moves this focus, and a
// click hands the focus back to the window, so the frame is seen only by
// a player who uses the keyboard.
class TableFocus : public QObject {
    Q_OBJECT
  public:
    // mark(slot): Space on the player's card slot (0..4).
    TableFocus(QWidget* window, std::function<void(int)> mark);

    // Adds the next stop of the walk, in order; player_slot 0..4 for the player's cards.
    void add(QWidget* stop, int player_slot = -1);
    // A stop that now shows something (or nothing) can (or cannot) take the focus.
    void set_reachable(QWidget* stop, bool reachable);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool reachable(const QWidget* stop) const;
    // Gives the focus to the next (or previous) stop that can take it, after from.
    bool move(const QWidget* from, bool forward);

    struct Stop {
        QWidget* widget;
        int player_slot;
    };

    QWidget* window_;
    FocusRing* ring_;
    std::function<void(int)> mark_;
    std::vector<Stop> stops_;
};

}  // namespace tessaro
