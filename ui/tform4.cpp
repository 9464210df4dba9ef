#include "ui/tform4.h"

#include "resources/card_library.h"
#include "resources/card_names.h"
#include "settings/ini_file.h"
#include "ui/focus_ring.h"
#include "ui/message_box.h"
#include "ui/text.h"
#include "ui/tform1.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <string>

namespace tessaro {

TForm4::TForm4(TForm1& form1) : QDialog(&form1), form1_(form1) {
    auto* ring = new FocusRing(this);
    setObjectName(QStringLiteral("TForm4"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(464, 251);
    for (int n = 1; n <= 12; ++n) {
        auto* cell = new QLabel(this);
        cell->setObjectName(QStringLiteral("Image%1").arg(n));
        const int column = (n - 1) % 6;
        const int row = (n - 1) / 6;
        cell->setGeometry(16 + 72 * column, 16 + 112 * row, 73, 105);
        cell->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        cell->setCursor(Qt::PointingHandCursor);
        cell->setFocusPolicy(Qt::StrongFocus);
        ring->watch(cell);
        cell->installEventFilter(this);
        cells_[static_cast<std::size_t>(n - 1)] = cell;
    }
}

void TForm4::load_backs() {
    if (backs_loaded_) {
        return;
    }
    backs_loaded_ = true;
    guarded(&form1_, [this] { FormCreate(); });
}

void TForm4::FormCreate() {
    const CardLibrary library(form1_.card_file());
    const int scale = form1_.picture_scale();
    for (int n = 1; n <= 12; ++n) {
        const std::vector<std::uint8_t> png = library.fetch(53 + n, scale);
        QPixmap back;
        if (!back.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG")) {
            throw CardLibraryError("Picture " + std::to_string(53 + n) + " of " +
                                   library.path().string() + " cannot be read");
        }
        back.setDevicePixelRatio(scale);
        cells_[static_cast<std::size_t>(n - 1)]->setPixmap(back);
    }
}

bool TForm4::cell_has_picture(int cell) const {
    return !cells_[static_cast<std::size_t>(cell - 1)]->pixmap().isNull();
}

void TForm4::showEvent(QShowEvent* event) {
    load_backs();
    QDialog::showEvent(event);
    setWindowTitle(tx(12047, form1_.lang()));
    for (int n = 1; n <= 12; ++n) {
        cells_[static_cast<std::size_t>(n - 1)]->setAccessibleName(
            qs(back_choice_name(n, form1_.lang())));
    }
    const int current = form1_.state().backshirt - 53;
    if (current >= 1 && current <= 12) {
        cells_[static_cast<std::size_t>(current - 1)]->setFocus();
    }
}

bool TForm4::cell_key(int cell, int key) {
    // Two rows of six: the arrows move between neighbours, Enter or Space chooses.
    int next = cell;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            ImageClick(cell);
            return true;
        case Qt::Key_Left:
            next = cell - 1;
            break;
        case Qt::Key_Right:
            next = cell + 1;
            break;
        case Qt::Key_Up:
            next = cell - 6;
            break;
        case Qt::Key_Down:
            next = cell + 6;
            break;
        default:
            return false;
    }
    if (next >= 1 && next <= 12) {
        cells_[static_cast<std::size_t>(next - 1)]->setFocus();
    }
    return true;
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (int n = 1; n <= 12; ++n) {
            if (watched == cells_[static_cast<std::size_t>(n - 1)] &&
                cell_key(n, static_cast<QKeyEvent*>(event)->key())) {
                return true;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int n = 1; n <= 12; ++n) {
            QLabel* cell = cells_[static_cast<std::size_t>(n - 1)];
            if (watched == cell &&
                cell->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                ImageClick(n);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm4::ImageClick(int cell) {
    guarded(&form1_, [this, cell] {
        saveini(53 + cell);
        accept();
    });
}

void TForm4::saveini(int value) {
    IniFile(form1_.settings()).write_int("Configuration", "Backshirt", value);
    form1_.state().backshirt = value;
}

}  // namespace tessaro
