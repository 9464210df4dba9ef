#pragma once

#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <cstddef>
#include <deque>
#include <functional>

class QKeyEvent;
class QWidget;

namespace tessaro {

// Keeps the screen reader's keys out of the game, in every window of it.
//
// - The single-key moves (letters, digits, function keys without Ctrl or
//   Alt) are taken on the key press and not as shortcuts: a shortcut acts
//   before the screen reader has seen the key, a key press reaches the
//   windows only after the screen reader has let it pass. The windows call
//   trigger_key_action() from their key handlers.
// - While Insert or Caps Lock, the screen reader's modifier, is held down,
//   no other key does anything here; Orca's learn mode (modifier and H)
//   lasts until Escape, and takes every key meanwhile.
// - While a screen reader runs, the keypad keys of its desktop layout
//   (Enter, +, -, *, / and the keypad with Num Lock off) are its own.
// - Qt's accessibility bridge asks the screen reader about each key and
//   waits 100 ms for the answer; when none comes it says so
//   ("QSpiApplication::keyEventError") and delivers the keys it holds,
//   whether the reader would have taken them or not. A busy reader answers
//   late often. Such a key acts as any other, exactly once, unless the
//   reader could have claimed it (held with its modifier, a keypad key of
//   its layout, in learn mode): that one is set aside, and the player is
//   told (set_on_set_aside), never left to guess. It is judged as it stood
//   when it was pressed, from the keys as they came (key_came): the keys
//   that began learn mode reached the reader alone.
class ScreenReaderKeys : public QObject {
    Q_OBJECT
  public:
    explicit ScreenReaderKeys(QObject* parent);
    ~ScreenReaderKeys() override;
    ScreenReaderKeys(const ScreenReaderKeys&) = delete;
    ScreenReaderKeys& operator=(const ScreenReaderKeys&) = delete;

    // Starts following whether a screen reader runs, as the desktop's
    // accessibility bus tells it.
    void watch_screen_reader();
    bool screen_reader_running() const { return reader_running_; }

    // Told, with the window that had the key, when a key the screen reader
    // did not answer for in time is set aside as the reader's.
    void set_on_set_aside(std::function<void(QWidget* window)> told) { told_ = std::move(told); }

    // Each key as it comes from the window system, before Qt's accessibility
    // bridge holds it back (KeyWatchingApplication): the keeper then judges
    // a key as it stood when it was pressed, learn mode and the modifier
    // included, even when the reader took the keys that began them.
    static void key_came(const QKeyEvent& event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void status_read(const QVariantMap& properties);
    void status_changed(const QString& interface, const QVariantMap& changed,
                        const QStringList& invalidated);

  private:
    static void on_message(QtMsgType type, const QMessageLogContext& context,
                           const QString& message);

    // A key that came, as the bridge hands it on, and whether it is the reader's.
    struct Came {
        QEvent::Type type;
        int key;
        quint32 scan_code;
        bool readers;
    };
    static constexpr std::size_t kKeysRemembered = 256;

    void came(const QKeyEvent& event);
    // Whether the key is the reader's; follows the modifier and learn mode.
    bool readers_key(const QKeyEvent& event);
    // The same, as it was judged when the key came.
    bool came_as_readers(const QKeyEvent& event);

    QtMessageHandler previous_handler_ = nullptr;
    std::deque<Came> came_;
    bool watched_ = false;
    // The key event last let pass at its window, which the window then hands
    // to its focused widget.
    const QEvent* passed_on_ = nullptr;
    bool unanswered_ = false;
    bool modifier_held_ = false;
    bool learning_ = false;
    bool reader_running_ = false;
    bool enabled_ = false;
    bool reader_enabled_ = false;
    std::function<void(QWidget*)> told_;
};

// A single-key move of the window that the key press names, triggered when
// it is enabled; false when there is none.
bool trigger_key_action(QWidget* window, const QKeyEvent* event);

}  // namespace tessaro
