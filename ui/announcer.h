#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace tessaro {

// Says what just happened on the table through the screen reader, though
// the keyboard focus stays where it is. The parts told while one key or
// click is handled are said together, in the order of Part, once it is
// done: a screen reader cuts off what it is saying for each new message,
// so her bet, the new cards and "your move" are one message.
//
// On Qt 6.8 and later the message is an accessible announcement. Older Qt
// has none, and the screen readers of its time speak a notification when
// it appears: there the message is the name of a small notification that
// is shown for it, in the window that was active.
class Announcer : public QObject {
    Q_OBJECT
  public:
    enum class Part {
        Notice,
        Cards,
        Mark,
        Hint,
        Coach,
        Result,
        Money,
        MatchEnd,
        Preview,
        YourMove,
        Count
    };

    // language: the offset of the language the parts are in, which stops
    // each part as a sentence before the next.
    Announcer(QObject* parent, std::function<int()> language);

    // Adds a part to the message of the current event; a part told twice keeps the last text.
    void tell(QWidget* context, Part part, const QString& text);

  signals:
    // The message, as it goes to the screen reader.
    void said(const QString& message);

  private:
    void say();

    std::array<QString, static_cast<std::size_t>(Part::Count)> parts_;
    std::function<int()> language_;
    QPointer<QWidget> context_;
    bool pending_ = false;
};

}  // namespace tessaro
