/*
 * Shows one partner's figures from a player's record in a fixed-size modal dialog. One table of
 * rows drives the layout, the Tab order, the texts and the stripes, so a figure is added or moved
 * there and the loops follow. The constructor builds empty labels; show_record then keeps a
 * pointer to the caller's record, fills in the texts of the language, shows a partner and blocks
 * until the dialog closes. Choosing another partner or confirming Reset fills the values again
 * from that same pointer, which is dropped on return.
 */
#include "ui/statistics_window.h"

#include "engine/scoring.h"
#include "resources/card_names.h"
#include "resources/partners.h"
#include "resources/text_ids.h"
#include "ui/accessible_names.h"
#include "ui/caption_fit.h"
#include "ui/focus_ring.h"
#include "ui/message_box.h"
#include "ui/picture.h"
#include "ui/table_colours.h"
#include "ui/text.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <exception>

namespace tessaro {

namespace {

constexpr int kWidth = 480;
constexpr int kMargin = 16;
constexpr int kPortraitWidth = 84;
constexpr int kPortraitHeight = 112;
// The rows start below the portrait: 16 + 112 + 16 = 144 pixels from the top.
constexpr int kTableTop = kMargin + kPortraitHeight + 16;
constexpr int kRowHeight = 20;
constexpr int kGroupGap = 8;
constexpr int kCellPadding = 8;
constexpr int kTitleWidth = 256;
// Room is set aside for two lines even when the best hand needs one, so the window keeps its size
// from partner to partner.
constexpr int kBestHandLines = 2;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 25;

// A figure of the record: its title and the field that holds it; the best
// hand, the last row, has no single field.
struct Row {
    // Becomes the object name of the value label; the title label gets the same name with "_title"
    // after it.
    const char* name;
    int title;
    // A pointer to member, read as partner.*field. Null marks the best hand: the constructor then
    // gives the row its tall layout, and show_partner takes the text from best_hand_pieces.
    std::int32_t PartnerRecord::*field;
    // Puts kGroupGap above the row, except for the first one, and starts the stripes of paintEvent
    // afresh.
    bool group_start;
};

// The index of a row here is also its index in titles_ and values_. Adding a row needs kRows
// raised with it: too many entries do not compile, while too few leave a blank row whose name is
// null.
constexpr std::array<Row, StatisticsWindow::kRows> kTableRows{{
    {"matches_won", text_id::kMatchesWon, &PartnerRecord::matches_won, true},
    {"matches_lost", text_id::kMatchesLost, &PartnerRecord::matches_lost, false},
    {"matches_unfinished", text_id::kMatchesUnfinished, &PartnerRecord::matches_unfinished, false},
    {"hands_played", text_id::kHandsPlayed, &PartnerRecord::hands_played, true},
    {"hands_won", text_id::kHandsWon, &PartnerRecord::hands_won, false},
    {"hands_lost", text_id::kHandsLost, &PartnerRecord::hands_lost, false},
    {"hands_folded", text_id::kHandsFolded, &PartnerRecord::hands_folded, false},
    {"hands_tied", text_id::kHandsTied, &PartnerRecord::hands_tied, false},
    {"biggest_pot", text_id::kBiggestPot, &PartnerRecord::biggest_pot, true},
    {"longest_run", text_id::kLongestRun, &PartnerRecord::longest_run, false},
    {"best_hand", text_id::kBestHand, nullptr, true},
}};

// Changes one role in a copy of the label's palette, so the other colours stay as they were. The
// parent owns the label.
QLabel* coloured_label(QWidget* parent, const QString& name, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

// A pixel_size of 0 keeps the size of the application font, as the value labels want it.
QFont bold_font(int pixel_size) {
    QFont font = QApplication::font();
    font.setBold(true);
    if (pixel_size > 0) {
        font.setPixelSize(pixel_size);
    }
    return font;
}

// The pieces of the best hand, each with what follows it on the line: the
// combination as the game names it ("Full House", "Poker!") and a dash,
// then the five cards, each but the last with the language's separator
// (", ", or "、" with no blank after it); none while there is no best hand.
QStringList best_hand_pieces(const PartnerRecord& partner, int lang) {
    // A negative score stands for no best hand yet; show_partner turns the empty list into a
    // sentence saying so.
    if (partner.best_score < 0) {
        return {};
    }
    // An id of 0 means the score has no combination name, and the text for no combination takes
    // its place.
    const int name_id = combination_name(partner.best_score);
    // The dash stays on the line of the name.
    QStringList pieces{tx(name_id != 0 ? name_id : text_id::kNoCombination, lang).trimmed() +
                       QStringLiteral(" \u2014 ")};
    const QString separator = qs(list_separator(lang));
    // A code without a name is left out. As a separator is added only when a further card follows,
    // a skipped card leaves no separator hanging at the end.
    for (const std::int32_t code : partner.best_cards) {
        const QString card = qs(card_name(code, lang));
        if (!card.isEmpty()) {
            // The first piece is the name with its dash, so a size above 1 means that a card is
            // already there to take the separator.
            if (pieces.size() > 1) {
                pieces.last() += separator;
            }
            pieces << card;
        }
    }
    return pieces;
}

// The pieces one after another, broken into lines at most room wide between
// two pieces, never inside one; a line ends without the blanks its last
// piece ends with.
QString wrapped(const QStringList& pieces, const QFontMetrics& metrics, int room) {
    QString text;
    QString line;
    for (const QString& piece : pieces) {
        const QString longer = line + piece;
        // The width is measured without outer blanks, so a separator's blank cannot force a break
        // by itself. With room 100, a line of 70 and a piece of 40 make about 110, and the piece
        // starts a new line. The test for an empty line lets a piece wider than room stand alone
        // instead of putting a blank line before it.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer.trimmed()) > room) {
            text += line.trimmed() + QLatin1Char('\n');
            line = piece;
        } else {
            line = longer;
        }
    }
    // The last line is still pending when the loop ends and is added here; with no pieces the
    // result is empty.
    return text + line.trimmed();
}

}  // namespace

// Places the widgets by fixed coordinates from top to bottom, with top as the running position,
// and leaves the texts empty: they depend on the language, which show_record brings.
StatisticsWindow::StatisticsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StatisticsWindow"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    // Each value label is handed to this ring below, so that the frame can be drawn round
    // whichever of them has the focus.
    auto* ring = new FocusRing(this);

    portrait_ = new QLabel(this);
    portrait_->setObjectName(QStringLiteral("portrait"));
    portrait_->setGeometry(kMargin, kMargin, kPortraitWidth, kPortraitHeight);
    portrait_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const int text_left = kMargin + kPortraitWidth + 16;
    const int text_width = kWidth - text_left - kMargin;
    heading_ = coloured_label(this, QStringLiteral("heading"), kYellow);
    heading_->setGeometry(text_left, kMargin + 8, text_width, 24);
    heading_->setFont(bold_font(14));

    partner_label_ = coloured_label(this, QStringLiteral("partner_label"), Qt::white);
    partner_label_->setGeometry(text_left, kMargin + 60, 88, 24);
    partner_ = new QComboBox(this);
    partner_->setObjectName(QStringLiteral("partner"));
    partner_->setGeometry(text_left + 96, kMargin + 60, 136, 24);
    for (const Partner& one : kPartners) {
        partner_->addItem(qs(one.name));
    }
    // Ties the label to the chooser, so that a mnemonic in its text would move the focus there.
    partner_label_->setBuddy(partner_);

    // Each value label lies over its whole row, the title inside its left
    // margin: the focus frame then goes round the row, title and value.
    const int row_width = kWidth - 2 * kMargin;
    // 8 + 256 + 8 = 272: the contents of the value begin to the right of the title, although the
    // label itself starts at the row's left edge.
    const int value_left = kCellPadding + kTitleWidth + kCellPadding;
    const int line = QFontMetrics(QApplication::font()).lineSpacing();
    int top = kTableTop;
    // Trails one widget behind the loop, chaining the Tab order from the chooser through the
    // values to the two buttons.
    QWidget* previous = partner_;
    for (std::size_t k = 0; k < kTableRows.size(); ++k) {
        const Row& row = kTableRows[k];
        if (row.group_start && k > 0) {
            top += kGroupGap;
        }
        const QString name = QString::fromLatin1(row.name);
        QLabel* title = coloured_label(this, name + QStringLiteral("_title"), Qt::white);
        QLabel* value = coloured_label(this, name, kAqua);
        value->setFont(bold_font(0));
        // A QLabel takes no focus by default; this lets Tab stop on the figure, where a screen
        // reader can read its name.
        value->setFocusPolicy(Qt::TabFocus);
        ring->watch(value);
        // An ordinary figure fits on one row beside its title, right-aligned so that the digits
        // line up.
        if (row.field != nullptr) {
            title->setGeometry(kMargin + kCellPadding, top, kTitleWidth, kRowHeight);
            value->setGeometry(kMargin, top, row_width, kRowHeight);
            value->setContentsMargins(value_left, 0, kCellPadding, 0);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            top += kRowHeight;
        } else {
            // The best hand is a sentence: it goes under its title, on up to two lines.
            const int height = kRowHeight + kBestHandLines * line + 6;
            title->setGeometry(kMargin + kCellPadding, top, row_width - 2 * kCellPadding,
                               kRowHeight);
            value->setGeometry(kMargin, top, row_width, height);
            // The top margin of one row height keeps the sentence below the title, which shares
            // the label's area. The side margins leave 448 - 24 - 8 = 416 pixels for a line, the
            // width show_partner wraps to.
            value->setContentsMargins(3 * kCellPadding, kRowHeight, kCellPadding, 6);
            value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            top += height;
        }
        setTabOrder(previous, value);
        previous = value;
        titles_[k] = title;
        values_[k] = value;
    }

    top += 16;
    reset_button_ = new QPushButton(this);
    reset_button_->setObjectName(QStringLiteral("reset"));
    reset_button_->setGeometry(kMargin, top, kButtonWidth, kButtonHeight);
    connect(reset_button_, &QPushButton::clicked, this, &StatisticsWindow::reset_clicked);
    close_button_ = new QPushButton(this);
    close_button_->setObjectName(QStringLiteral("close"));
    close_button_->setGeometry(kWidth - kMargin - kButtonWidth, top, kButtonWidth, kButtonHeight);
    // Enter closes the window unless another button has the focus, so Reset is not what Enter
    // falls on by default.
    close_button_->setDefault(true);
    connect(close_button_, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(previous, reset_button_);
    setTabOrder(reset_button_, close_button_);

    // The height follows from the rows laid out above, so a change to the table or to the font's
    // line spacing needs no number changed here.
    setFixedSize(kWidth, top + kButtonHeight + kMargin);

    // Connected after the chooser was filled, because adding its first item already changes the
    // index. The test of record_ keeps a change outside show_record from reading a null pointer.
    // Indexes count from 0 and partners from 1.
    connect(partner_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (record_ != nullptr && index >= 0) {
            show_partner(index + 1);
        }
    });
}

// The order matters: show_partner needs record_ and lang_, and it builds the accessible names from
// the titles that show_texts sets.
void StatisticsWindow::show_record(const PlayerRecord& record, int girl, int lang,
                                   std::function<bool()> reset) {
    record_ = &record;
    reset_ = std::move(reset);
    lang_ = lang;
    show_texts();
    // A partner outside 1..12 falls back to the first: 0 or 13 both show partner 1, at index 0 of
    // the chooser.
    const int shown = girl >= 1 && girl <= 12 ? girl : 1;
    {
        // The chooser stays quiet here and show_partner is called directly. The signal alone would
        // not do, as it does not come when the index is already the right one.
        const QSignalBlocker quiet(partner_);
        partner_->setCurrentIndex(shown - 1);
    }
    show_partner(shown);
    partner_->setFocus(Qt::OtherFocusReason);
    exec();
    // The record belongs to the caller and may be gone after this call, so neither it nor the
    // callback is held any longer.
    record_ = nullptr;
    reset_ = {};
}

// Sets what depends on the language but not on the partner. Each title is shrunk from the full
// font again, so a long title in one language does not leave a small font for the next.
void StatisticsWindow::show_texts() {
    setWindowTitle(tx(text_id::kStatistics, lang_));
    heading_->setText(tx(text_id::kStatisticsHeading, lang_));
    heading_->setFont(fitted_font(bold_font(14), heading_->text(), heading_->width()));
    partner_label_->setText(tx(text_id::kStatisticsPartner, lang_));
    partner_->setAccessibleName(partner_label_->text());
    for (std::size_t k = 0; k < kTableRows.size(); ++k) {
        titles_[k]->setText(tx(kTableRows[k].title, lang_));
        titles_[k]->setFont(
            fitted_font(QApplication::font(), titles_[k]->text(), titles_[k]->width()));
    }
    reset_button_->setText(tx(text_id::kReset, lang_));
    close_button_->setText(tx(text_id::kClose, lang_));
    fit_caption(reset_button_, 8);
    fit_caption(close_button_, 8);
}

// Fills every value label from the record as it is now, which is why it also serves as the refresh
// after Reset. It needs record_ set and girl within range.
void StatisticsWindow::show_partner(int girl) {
    const PartnerRecord& partner = record_->of(girl);
    for (std::size_t k = 0; k < kTableRows.size(); ++k) {
        QLabel* value = values_[k];
        QString shown;
        // What the screen reader is given; it differs from the shown text for a best hand, where
        // the line breaks serve the eye only.
        QString said;
        if (kTableRows[k].field != nullptr) {
            shown = QString::number(partner.*(kTableRows[k].field));
            said = shown;
        } else {
            const QStringList pieces = best_hand_pieces(partner, lang_);
            if (pieces.isEmpty()) {
                shown = tx(text_id::kNoBestHandYet, lang_);
                said = shown;
            } else {
                // The font metrics come from the value label itself, because its bold font is
                // wider than the default one.
                shown = wrapped(pieces, value->fontMetrics(), value->contentsRect().width());
                said = pieces.join(QString()).trimmed();
            }
        }
        value->setText(shown);
        set_accessible_name(value, titles_[k]->text() + QStringLiteral(": ") + said);
    }

    // Her face beside her words; the picture only adorns, so a picture that
    // cannot be decoded leaves the place empty.
    const QString name = qs(tessaro::partner(girl).name);
    try {
        // The face is scaled in device pixels and then marked with the ratio: at scale 2 it fits
        // within 168 by 224 pixels and is laid out within 84 by 112.
        const int scale = picture_scale(this);
        QPixmap face = partner_pixmap(girl, 0, scale)
                           .scaled(kPortraitWidth * scale, kPortraitHeight * scale,
                                   Qt::KeepAspectRatio, Qt::SmoothTransformation);
        face.setDevicePixelRatio(scale);
        portrait_->setPixmap(face);
    } catch (const std::exception&) {
        // Without this the face of the partner shown before would stay beside the new name.
        portrait_->clear();
    }
    set_accessible_name(portrait_, name);
}

// A refusal leaves the record alone. The result of reset_ is not looked at, since the values are
// read again either way.
void StatisticsWindow::reset_clicked() {
    guarded(this, [this] {
        if (!MessageBoxes::ask(this, tx(text_id::kForgetRecord, lang_)) || !reset_) {
            return;
        }
        reset_();
        // Whatever reset() managed, the window shows the caller's record as it now is.
        if (record_ != nullptr) {
            show_partner(partner_->currentIndex() + 1);
        }
    });
}

// The stripes are painted on the window beneath the labels, using the geometry of the value
// labels, which span the whole row.
void StatisticsWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kTableGreen);
    // A darker stripe on every other row, so that the eye keeps to the row
    // from its title to its value.
    bool stripe = true;
    for (std::size_t k = 0; k < kTableRows.size(); ++k) {
        // A group starts striped and its rows then alternate: the four hand counts after
        // "hands_played" go plain, striped, plain, striped. Two striped rows can meet across a
        // group's gap, which keeps the cloth's green.
        stripe = kTableRows[k].group_start || !stripe;
        if (stripe) {
            painter.fillRect(values_[k]->geometry(), kStripe);
        }
    }
}

}  // namespace tessaro
