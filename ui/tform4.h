#pragma once

#include <QDialog>

#include <array>

class QLabel;

namespace tessaro {

class TForm1;

// The card-back chooser: the twelve backs in two rows of six; a click on one
// stores it in the settings file, makes it the current back and closes.
class TForm4 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm4(TForm1& form1);

    // Loads the twelve backs, once: at the end of start-up, when the main
    // window is on the screen, or before the chooser first shows. A back
    // that cannot be fetched is reported and leaves that cell and the
    // following ones empty.
    void load_backs();

    // Stores back number value (54..65) and makes it current.
    void saveini(int value);
    void ImageClick(int cell);  // cell 1..12
    bool cell_has_picture(int cell) const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    bool cell_key(int cell, int key);  // a key on cell 1..12; true when it was used

    TForm1& form1_;
    std::array<QLabel*, 12> cells_{};  // Image1..Image12
    bool backs_loaded_ = false;
};

}  // namespace tessaro
