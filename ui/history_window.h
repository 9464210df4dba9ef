#pragma once

#include "engine/hand_history.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace tessaro {

// The hands of the match in progress, newest first: one row a hand, its
// lines as the partner tells them (hand_history_text.h). A row's
// screen-reader name is the whole hand as sentences, so that a reader says
// all of it when the arrows reach it. Copy puts the chosen hand on the
// clipboard as plain text; Ctrl+C does the same.
class HistoryWindow : public QDialog {
    Q_OBJECT
  public:
    // hands: newest first; lang: the offset of the language to show them in.
    HistoryWindow(QWidget* parent, std::vector<PlayedHand> hands, int lang);

    // The chosen hand as the clipboard gets it: its lines, '\n' between them.
    QString chosen_text() const;
    void copy_chosen() const;

  protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<PlayedHand> hands_;
    int lang_;
    QListWidget* list_;
    QLabel* empty_;
    QPushButton* copy_button_;
    QPushButton* close_button_;
    bool told_first_row_ = false;
};

}  // namespace tessaro
