/*
 * Builds a fixed-size dialog from the hands it is given. The constructor makes one list row per
 * hand in the order of hands_, so a row number is also an index into hands_; chosen_text() relies
 * on that when it builds the text again for the clipboard. The button and the shortcut both end in
 * copy_chosen(). With no hands a label takes the list's place and Copy is disabled. changeEvent()
 * tells the screen reader about the current row once, after the window has become active.
 */
#include "ui/history_window.h"

#include "engine/hand_history_text.h"
#include "resources/text_ids.h"
#include "ui/table_colours.h"
#include "ui/text.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace tessaro {

namespace {

constexpr int kWidth = 560;
constexpr int kListHeight = 420;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 25;
constexpr int kRowPadding = 6;

QString joined(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines) {
        out << qs(line);
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace

HistoryWindow::HistoryWindow(QWidget* parent, std::vector<PlayedHand> hands, int lang)
    : QDialog(parent), hands_(std::move(hands)), lang_(lang) {
    setObjectName(QStringLiteral("HistoryWindow"));
    // CustomizeWindowHint drops the default title-bar hints, which leaves the title and the close
    // button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setWindowTitle(tx(text_id::kHistory, lang_));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("hands"));
    list_->setGeometry(kMargin, kMargin, kWidth - 2 * kMargin, kListHeight);
    list_->setWordWrap(true);
    list_->setAlternatingRowColors(true);
    list_->setSpacing(2);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette cloth = list_->palette();
    cloth.setColor(QPalette::Base, kTableGreen);
    cloth.setColor(QPalette::AlternateBase, kStripe);
    cloth.setColor(QPalette::Text, Qt::white);
    cloth.setColor(QPalette::Highlight, kAqua);
    cloth.setColor(QPalette::HighlightedText, Qt::black);
    list_->setPalette(cloth);
    list_->setAccessibleName(tx(text_id::kHistory, lang_));
    list_->setTextElideMode(Qt::ElideNone);
    // Each row as tall as its lines wrapped at the list's width: the list
    // would otherwise guess the height before it knows how a line breaks.
    // The lines are measured a little narrower than they are drawn, for the
    // style's margins, which differ between styles.
    const int text_width = list_->viewport()->width() - 4 * kRowPadding;
    const QFontMetrics metrics(list_->font());
    for (const PlayedHand& hand : hands_) {
        const QString lines = joined(played_hand_lines(hand, lang_));
        // Made with the list as its parent, the item is appended to the list and owned by it.
        auto* row = new QListWidgetItem(lines, list_);
        row->setData(Qt::AccessibleTextRole, qs(played_hand_sentence(hand, lang_)));
        row->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The height 1 << 20 is room without a practical limit, so that the wrapping depends on
        // the width alone.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, text_width, 1 << 20), Qt::TextWordWrap, lines);
        // Lines that wrap to a height of 60 pixels get a row of 60 + 2 * 6 = 72.
        row->setSizeHint(QSize(text_width, needed.height() + 2 * kRowPadding));
    }

    empty_ = new QLabel(tx(text_id::kNoHandYet, lang_), this);
    empty_->setObjectName(QStringLiteral("no_hand"));
    empty_->setGeometry(kMargin, kMargin, kWidth - 2 * kMargin, 40);
    empty_->setWordWrap(true);
    QPalette white = empty_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    empty_->setPalette(white);
    // The label and the list share their top left corner; exactly one of them is shown.
    empty_->setVisible(hands_.empty());
    list_->setVisible(!hands_.empty());

    // The buttons start at 16 + 420 + 12 = 448, which makes the window 448 + 25 + 16 = 489 pixels
    // high.
    const int top = kMargin + kListHeight + 12;
    copy_button_ = new QPushButton(tx(text_id::kCopy, lang_), this);
    copy_button_->setObjectName(QStringLiteral("copy"));
    copy_button_->setGeometry(kMargin, top, kButtonWidth, kButtonHeight);
    copy_button_->setEnabled(!hands_.empty());
    connect(copy_button_, &QPushButton::clicked, this, &HistoryWindow::copy_chosen);
    close_button_ = new QPushButton(tx(text_id::kClose, lang_), this);
    close_button_->setObjectName(QStringLiteral("close"));
    close_button_->setGeometry(kWidth - kMargin - kButtonWidth, top, kButtonWidth, kButtonHeight);
    close_button_->setDefault(true);
    connect(close_button_, &QPushButton::clicked, this, &QDialog::accept);

    // The action belongs to the window, so the shortcut does not need the Copy button to have the
    // focus. It stays enabled without hands; copy_chosen() then finds no text and does nothing.
    auto* copy_key = new QAction(this);
    copy_key->setShortcut(QKeySequence::Copy);
    connect(copy_key, &QAction::triggered, this, &HistoryWindow::copy_chosen);
    addAction(copy_key);

    setFixedSize(kWidth, top + kButtonHeight + kMargin);
    if (!hands_.empty()) {
        list_->setCurrentRow(0);
        list_->setFocus();
    } else {
        close_button_->setFocus();
    }
}

QString HistoryWindow::chosen_text() const {
    const int row = list_->currentRow();
    // currentRow() is -1 when no row is current. The sign is tested first, as the cast would turn
    // -1 into a huge index.
    if (row < 0 || static_cast<std::size_t>(row) >= hands_.size()) {
        return {};
    }
    return joined(played_hand_lines(hands_[static_cast<std::size_t>(row)], lang_));
}

void HistoryWindow::copy_chosen() const {
    const QString text = chosen_text();
    if (!text.isEmpty()) {
        QApplication::clipboard()->setText(text);
    }
}

// The newest hand has the focus before the window is active, and a screen
// reader takes no focus from a window that is not: once the window is
// active, the reader is told again which row has it, so that the newest
// hand is read first, as the arrows would read it.
void HistoryWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange also comes when the window loses activation, hence the test of
    // isActiveWindow().
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || told_first_row_) {
        return;
    }
    told_first_row_ = true;
    // The list is the timer's context, so the call is dropped if the list is destroyed first. The
    // tests inside run when the timer fires, as the row and the focus may have changed by then.
    QTimer::singleShot(0, list_, [list = list_] {
        const int row = list->currentRow();
        if (row < 0 || !list->hasFocus() || !QAccessible::isActive()) {
            return;
        }
        QAccessibleEvent focus(list, QAccessible::Focus);
        focus.setChild(row);
        QAccessible::updateAccessibility(&focus);
    });
}

void HistoryWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Child widgets are painted after their parent, so the cloth lies behind the controls.
    painter.fillRect(rect(), kTableGreen);
    QDialog::paintEvent(event);
}

}  // namespace tessaro
