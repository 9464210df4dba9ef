#pragma once

#include "ui/dialog_needs.h"

#include <QDialog>

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tessaro {

class TransitionImage;

// The partner dialog: choose one of the twelve partners and start a match
// (OK), preview a partner by pressing a mouse button on her name, and browse
// the pictures of a beaten partner with her view button (the gallery).
// Created once and kept, with its choice, layout and gallery, for the run.
class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(DialogNeeds needs);

    int chosen_girl() const;            // the partner of the selected radio button, 1..12
    bool view_enabled(int girl) const;  // her view button is enabled: she was beaten
    int gallery_girl() const { return gallery_girl_; }
    int gallery_step() const { return gallery_step_; }
    bool gallery_layout() const;

    // Gallery: next stage picture of the partner of view button k (2..13).
    void view_more(int k);

    void RadioButtonMouseDown(int girl);
    void Button1Click();
    void ViewButtonClick(int k);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormShow();
    // The partner whose row has the keyboard focus, else the chosen one.
    int focused_girl() const;
    QRadioButton* radio(int girl) const { return radios_[static_cast<std::size_t>(girl - 1)]; }
    QPushButton* view_button(int girl) const { return views_[static_cast<std::size_t>(girl - 1)]; }

    DialogNeeds needs_;
    QGroupBox* GroupBox1;
    TransitionImage* aimage1;
    std::array<QRadioButton*, 12> radios_{};  // RadioButton1..12
    std::array<QPushButton*, 12> views_{};    // Button2..13
    QFrame* Panel1;
    QLabel* Label1;
    QPushButton* Button1;
    int gallery_step_ = 0;
    int gallery_girl_ = 0;
    int preview_to_load_ = 1;  // the design state's preview is decoded when first shown
};

}  // namespace tessaro
