/*
 * Shows the twelve card backs as labels in two rows of six and passes the picked one to the
 * settings and the game. Cells count from 1 to 12 and stand for the picture numbers 54 to 65, so
 * 53 is added or subtracted wherever the two meet. Whether a label holds a pixmap is the only
 * record of what has loaded: focus, arrow keys, clicks and the line at the bottom all follow it.
 * Showing the dialog first tries again to load what is missing, then puts the focus on the back in
 * use. Keys and mouse releases on the labels arrive through the event filter and end in
 * ImageClick.
 */
#include "ui/tform4.h"

#include "engine/game.h"
#include "resources/card_library.h"
#include "resources/card_names.h"
#include "resources/text_ids.h"
#include "settings/ini_file.h"
#include "ui/caption_fit.h"
#include "ui/focus_ring.h"
#include "ui/message_box.h"
#include "ui/responsive_settings.h"
#include "ui/text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <exception>
#include <string>
#include <utility>

namespace tessaro {

// The base class is initialised first, so it reads needs.owner before needs is moved into the
// member.
TForm4::TForm4(DialogNeeds needs, Game& game)
    : QDialog(&needs.owner), needs_(std::move(needs)), game_(game) {
    auto* ring = new FocusRing(this);
    setObjectName(QStringLiteral("TForm4"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(464, 251);
    for (int n = 1; n <= 12; ++n) {
        auto* cell = new QLabel(this);
        cell->setObjectName(QStringLiteral("Image%1").arg(n));
        // Cell 8 gives column 1 and row 1, so its corner is at 88, 128.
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
    // One line under the second row, shown while some backs are missing.
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 232, 432, 16);
    Label1->hide();
    show_availability();
}

void TForm4::load_backs() {
    if (!all_backs_loaded()) {
        guarded(&needs_.owner, [this] { FormCreate(); });
        show_availability();
    }
}

// Fills only the empty cells, so it can run again after a failure without touching the backs
// already there. An exception from opening the library leaves before any cell is tried.
void TForm4::FormCreate() {
    const CardLibrary library(needs_.card_file());
    const int scale = needs_.picture_scale();
    // Every missing back is tried; the first failure is reported after.
    std::exception_ptr first_failure;
    for (int n = 1; n <= 12; ++n) {
        if (cell_has_picture(n)) {
            continue;
        }
        try {
            const std::vector<std::uint8_t> png = library.fetch(53 + n, scale);
            QPixmap back;
            if (!back.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG")) {
                throw CardLibraryError("Picture " + std::to_string(53 + n) + " of " +
                                           library.path().string() + " cannot be read",
                                       library.path());
            }
            // At scale 2 the picture keeps its logical size while using twice the pixels each way.
            // The ratio must be set before the label takes its copy.
            back.setDevicePixelRatio(scale);
            cells_[static_cast<std::size_t>(n - 1)]->setPixmap(back);
        } catch (const CardLibraryError&) {
            // Only library errors are held back; any other exception ends the loop at once.
            if (!first_failure) {
                first_failure = std::current_exception();
            }
        }
    }
    if (first_failure) {
        std::rethrow_exception(first_failure);
    }
}

bool TForm4::cell_has_picture(int cell) const {
    return !cells_[static_cast<std::size_t>(cell - 1)]->pixmap().isNull();
}

bool TForm4::all_backs_loaded() const {
    for (int n = 1; n <= 12; ++n) {
        if (!cell_has_picture(n)) {
            return false;
        }
    }
    return true;
}

// A cell without its back can be neither chosen nor reached with the keys,
// and says so to a screen reader.
void TForm4::show_availability() {
    const int l = needs_.lang();
    for (int n = 1; n <= 12; ++n) {
        QLabel* cell = cells_[static_cast<std::size_t>(n - 1)];
        const QString name = qs(back_choice_name(n, l));
        if (cell_has_picture(n)) {
            cell->setFocusPolicy(Qt::StrongFocus);
            cell->setCursor(Qt::PointingHandCursor);
            cell->setAccessibleName(name);
        } else {
            cell->setFocusPolicy(Qt::NoFocus);
            cell->unsetCursor();
            cell->setAccessibleName(tx(text_id::kBackUnavailable, l).arg(name));
        }
    }
    // The text has to be set before the font, which is fitted to it.
    Label1->setText(tx(text_id::kBacksUnavailable, l));
    // One line under the backs, narrowed where a language needs more room.
    Label1->setFont(fitted_font(QApplication::font(), Label1->text(), Label1->width()));
    Label1->setVisible(!all_backs_loaded());
}

void TForm4::showEvent(QShowEvent* event) {
    load_backs();
    QDialog::showEvent(event);
    setWindowTitle(tx(text_id::kBackChooserCaption, needs_.lang()));
    // load_backs skips this call once every back is loaded, so it is repeated here to bring the
    // names into the current language.
    show_availability();
    // A stored value of 58 means cell 5. A value outside the twelve, or a back that is missing,
    // falls to the first cell with a picture; with none, no cell gets the focus.
    const int current = game_.state().backshirt - 53;
    if (current >= 1 && current <= 12 && cell_has_picture(current)) {
        cells_[static_cast<std::size_t>(current - 1)]->setFocus();
    } else {
        for (int n = 1; n <= 12; ++n) {
            if (cell_has_picture(n)) {
                cells_[static_cast<std::size_t>(n - 1)]->setFocus();
                break;
            }
        }
    }
}

// Returns true when the key is used up, even if the focus has nowhere to go.
bool TForm4::cell_key(int cell, int key) {
    // Two rows of six: the arrows move between neighbours (passing by the
    // cells without a back), Enter or Space chooses.
    int step = 0;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            ImageClick(cell);
            return true;
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Right:
            step = 1;
            break;
        case Qt::Key_Up:
            step = -6;
            break;
        case Qt::Key_Down:
            step = 6;
            break;
        default:
            return false;
    }
    // The step is never 0 here, or the loop might not end. Down from 3 reaches 9, Right from 6
    // goes on to 7 in the next row, and Up from 3 gives -3, which leaves the focus where it is.
    for (int next = cell + step; next >= 1 && next <= 12; next += step) {
        if (cell_has_picture(next)) {
            cells_[static_cast<std::size_t>(next - 1)]->setFocus();
            break;
        }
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
            // The cell that was pressed also gets the release, so letting go outside its area
            // chooses nothing.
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
    // An empty cell refuses the focus but still receives mouse clicks.
    if (!cell_has_picture(cell)) {
        return;
    }
    guarded(&needs_.owner, [this, cell] {
        // Saving comes before accept, so an exception from it leaves the dialog open.
        saveini(53 + cell);
        accept();
    });
}

void TForm4::saveini(int value) {
    // The setting is written first; if that throws, the game keeps its old back.
    responsive_settings(needs_.settings).write_int("Configuration", "Backshirt", value);
    game_.set_backshirt(value);
}

}  // namespace tessaro
