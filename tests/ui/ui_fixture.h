#pragma once

#include "engine/random.h"
#include "ui/desktop.h"

#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "support/scripted_random.h"

namespace tessaro::testing {

// A folder that stands for the executable's: the card-face library beside
// it, config.ini written there. Messages are read instead of shown.
class Table {
  public:
    explicit Table(const std::string& config_ini = {}, bool with_cards = true);
    ~Table();

    Desktop& desktop() { return *desktop_; }
    TForm1& form1() { return desktop_->form1; }
    TForm2& form2() { return desktop_->form2; }
    TForm3& form3() { return desktop_->form3; }
    TForm4& form4() { return desktop_->form4; }
    ScriptedRandom& random() { return random_; }
    QStringList& messages() { return messages_; }
    std::filesystem::path folder() const;
    std::string config() const;  // config.ini as it is now, "" when missing
    // Makes every later write of config.ini fail.
    void break_settings_file();

    // Tool button, label, card view ... of the main window by name.
    template <typename T>
    T* find(const char* name) {
        return form1().findChild<T*>(QString::fromLatin1(name));
    }
    void click(const char* tool_button);
    bool enabled(const char* tool_button);
    QString label(const char* name);
    // F11, the text typed into the hidden console, Enter, F11 again.
    void console(const QString& typed);
    // New Game, then OK in the partner dialog with partner girl chosen.
    void start_match(int girl = 1);
    // Quits the program and starts it again in the same folder.
    void restart();

  private:
    QTemporaryDir dir_;
    ScriptedRandom random_;
    QStringList messages_;
    std::unique_ptr<Desktop> desktop_;
};

// Three aces, a deuce and a three for the player (codes 1, 14, 27, 2, 16);
// nothing for the partner; her opening bet 10 and her answer 1; then his
// exchange (slot 5 gets code 40), hers, and her bets 5 and 15.
void whole_hand_script(Table& table);

// Everything the game says through the screen reader while it is listened to.
class Heard {
  public:
    explicit Heard(Table& table);
    // What was said since the last call; waits for the end of the event, when the game speaks.
    QStringList take();

  private:
    QStringList said_;
};

// Runs action on the modal dialog as soon as one is open.
void when_modal(std::function<void(QWidget*)> action);

}  // namespace tessaro::testing
