#pragma once

#include <QWidget>

namespace tessaro {

// A dotted frame drawn over whichever of the watched widgets has the keyboard
// focus, for pictures that draw no focus of their own. It lies on top, lets
// the mouse through and takes no room, so nothing under it moves.
class FocusRing : public QWidget {
    Q_OBJECT
  public:
    explicit FocusRing(QWidget* parent);

    void watch(QWidget* widget);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessaro
