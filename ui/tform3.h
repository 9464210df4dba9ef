#pragma once

#include "ui/dialog_needs.h"

#include <QWidget>

class QLabel;

namespace tessaro {

// The move notice: a small window that tells for two seconds what has just
// happened and that it is the player's move. Not modal; it never takes the
// keyboard focus; the main window's Timer1 hides it.
class TForm3 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm3(DialogNeeds needs);

    // Sets the upper line and shows the window; FormShow runs when it was hidden.
    void show_text(const QString& text);
    QString upper_text() const;
    QString lower_text() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormShow();

    DialogNeeds needs_;
    QLabel* Panel1;
    QLabel* Panel2;
};

}  // namespace tessaro
