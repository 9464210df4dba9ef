#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace tessaro {

// Every modal message of the program passes through here: results, match
// ends, the about text and errors. The box is captioned "Tessaro", has one
// OK button, is application-modal over its parent and returns when closed.
// Tests install an answerer that reads the text instead of showing a box.
// Questions are boxes of the same kind with Yes and No, in the language of
// error_language(); No is the default and Escape.
class MessageBoxes {
  public:
    using Answerer = std::function<void(QWidget* parent, const QString& text)>;
    using Asker = std::function<bool(QWidget* parent, const QString& text)>;
    using Opening = std::function<void()>;

    static void show(QWidget* parent, const QString& text);
    // Replaces the real box (empty function: the real box again).
    static void set_answerer(Answerer answerer);

    // True when the player answers Yes.
    static bool ask(QWidget* parent, const QString& text);
    // Replaces the real question box (empty function: the real box again).
    static void set_asker(Asker asker);

    static const QString& title();

    // Runs as each box opens, an answered one too: what was on the screen
    // about the move before it is out of date by then (empty function:
    // nothing).
    static void set_on_open(Opening opening);
};

// Runs one handler; an exception that leaves it is shown in a box (see
// error_text(), in the language of error_language()) and the program goes on
// with the next event.
template <typename Handler>
void guarded(QWidget* parent, Handler&& handler);

void show_error(QWidget* parent, const char* what);
void show_error(QWidget* parent, const std::exception& error);

template <typename Handler>
void guarded(QWidget* parent, Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        show_error(parent, error);
    } catch (...) {
        show_error(parent, "Unknown error");
    }
}

}  // namespace tessaro
