#pragma once

#include <QLabel>
#include <QString>

#include <array>

class QWidget;

namespace tessaro {

// The names a screen reader gives the pictures of the main window: the ten
// card views and the partner picture. The window reports what it shows;
// the names follow, in the current language, and the change is announced.
class AccessibleNames {
  public:
    // views: the player's aimage1..aimage5, then the partner's Image6..Image10.
    AccessibleNames(const std::array<QWidget*, 10>& views, QWidget* partner_picture);

    // View index (0..9) now shows picture number (a face 1..52 or a back 54..65);
    // card: the card that lies there, named when the player's view shows its back.
    void card_shown(int view, int number, int card, int lang);
    void partner_shown(int girl, int stage, int lang);
    // Every name again, after a language switch.
    void rename(int lang);

    // True while the player's view (0..4) is turned over for exchange.
    static bool marked(const QWidget* view);

  private:
    struct Shown {
        int number = 0;
        int card = 0;
    };
    void name_card(int view, int lang);

    std::array<QWidget*, 10> views_;
    std::array<Shown, 10> shown_{};
    QWidget* partner_picture_;
    int girl_ = 0;
    int stage_ = 0;
};

// A label that the game shows and hides: a screen reader that read it while
// it was hidden finds it again once it is shown (see accessible_names.cpp).
class ShownAndHiddenLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

// Gives the widget its name and tells a screen reader when it changed.
void set_accessible_name(QWidget* widget, const QString& name);
// Tells a screen reader that a window with news has appeared (as a message box does).
void announce(QWidget* window);
// The table's pictures and the move notice get their roles and states from here;
// call once before the first window is shown.
void install_accessible_roles();

}  // namespace tessaro
