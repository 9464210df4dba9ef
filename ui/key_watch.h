#pragma once

#include <QApplication>

namespace tessaro {

// The game's application object. It shows each key, as it comes from the
// window system, to the screen reader's key keeper (ScreenReaderKeys)
// before anything else sees it, Qt's accessibility bridge included: the
// bridge holds every key back while it asks the screen reader, and drops the
// keys the reader takes, so that the program would never learn, say, that
// the reader's learn mode began.
class KeyWatchingApplication : public QApplication {
    Q_OBJECT
  public:
    KeyWatchingApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

  private:
    const QEvent* watching_ = nullptr;  // the key being delivered
};

}  // namespace tessaro
