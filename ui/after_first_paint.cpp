#include "ui/after_first_paint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tessaro {

namespace {

constexpr int kLatestMs = 1000;

// Watches the window's expose events. Qt draws the widgets into the window
// while it handles the first expose, so a zero timer started then fires
// after the window's first picture is out.
class FirstPaintWatch : public QObject {
  public:
    FirstPaintWatch(QWidget& window, std::function<void()> work)
        : QObject(&window), work_(std::move(work)) {
        if (QWindow* handle = window.windowHandle()) {
            handle->installEventFilter(this);
        }
        QTimer::singleShot(kLatestMs, this, [this] { run(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return false;
    }

  private:
    void run() {
        if (done_) {
            return;
        }
        done_ = true;
        deleteLater();
        work_();
    }

    std::function<void()> work_;
    bool done_ = false;
};

}  // namespace

void after_first_paint(QWidget& window, std::function<void()> work) {
    new FirstPaintWatch(window, std::move(work));
}

}  // namespace tessaro
