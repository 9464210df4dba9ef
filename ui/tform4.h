#pragma once

#include "ui/dialog_needs.h"

#include <QDialog>

#include <array>

class QLabel;

namespace tessaro {

class Game;

// The card-back chooser: the twelve backs in two rows of six; a click on one
// stores it in the settings file, makes it the current back and closes. A
// cell whose back could not be loaded cannot be chosen: clicks and keys pass
// it by, and a line under the rows says why.
class TForm4 : public QDialog {
    Q_OBJECT
  public:
    // game: where the chosen back is made current.
    TForm4(DialogNeeds needs, Game& game);

    // Loads the backs that are not loaded yet: at the end of start-up, when
    // the main window is on the screen, and again each time the chooser
    // shows while some are missing (the card file may have been put right
    // meanwhile). Backs already loaded stay. A back that cannot be had is
    // reported and leaves its cell empty.
    void load_backs();

    // Stores back number value (54..65) and makes it current.
    void saveini(int value);
    void ImageClick(int cell);  // cell 1..12; nothing for a cell without its back
    bool cell_has_picture(int cell) const;
    bool all_backs_loaded() const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void show_availability();
    bool cell_key(int cell, int key);  // a key on cell 1..12; true when it was used

    DialogNeeds needs_;
    Game& game_;
    std::array<QLabel*, 12> cells_{};  // Image1..Image12
    QLabel* Label1;                    // why some backs cannot be chosen
};

}  // namespace tessaro
