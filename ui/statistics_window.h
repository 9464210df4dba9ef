#pragma once

#include "engine/player_record.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace tessaro {

// The player's record against each partner: a chooser of the partner, then
// one row per figure, the title on the left and the value on the right. Tab
// walks the chooser, the values and the buttons; a value's screen-reader
// name carries its title ("Hands won: 12"), so that a reader says both where
// the focus is. Reset asks first and then lets the caller forget the record.
class StatisticsWindow : public QDialog {
    Q_OBJECT
  public:
    explicit StatisticsWindow(QWidget* parent);

    // Shows the record of partner girl (1..12) in language lang (0 English,
    // 1000 Russian) and returns once the window is closed. reset() is called
    // when the player confirms Reset; it clears the caller's record and says
    // whether that was kept. The window reads `record` again after it, so
    // `record` must stay alive while the window is open.
    void show_record(const PlayerRecord& record, int girl, int lang, std::function<bool()> reset);

    static constexpr int kRows = 11;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void show_texts();
    void show_partner(int girl);
    void reset_clicked();
    QString best_hand_text(const PartnerRecord& partner, int room) const;

    const PlayerRecord* record_ = nullptr;
    std::function<bool()> reset_;
    int lang_ = 0;
    QLabel* portrait_;
    QLabel* heading_;
    QLabel* partner_label_;
    QComboBox* partner_;
    std::array<QLabel*, kRows> titles_{};
    std::array<QLabel*, kRows> values_{};
    QPushButton* reset_button_;
    QPushButton* close_button_;
};

}  // namespace tessaro
