/*
 * Shows a two-line notice centred over the owner window, with the caller's text above and the
 * your-move text below. Calling it again while the notice is up replaces just the upper line and
 * leaves the window where it is, but every call is announced to a screen reader.
 */
#include "ui/tform3.h"

#include "resources/text_ids.h"
#include "ui/accessible_names.h"
#include "ui/message_box.h"
#include "ui/text.h"

#include <QKeyEvent>
#include <QLabel>

#include <utility>

namespace tessaro {

TForm3::TForm3(DialogNeeds needs)
    : QWidget(&needs.owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      needs_(std::move(needs)) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(MessageBoxes::title());
    // Together with the focus policy, this leaves the main window active, so the player's keys
    // still go there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(267, 52);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setGeometry(0, 0, 267, 25);
    Panel2 = new QLabel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setGeometry(0, 25, 267, 27);
}

void TForm3::show_text(const QString& text) {
    Panel1->setText(text);
    if (isHidden()) {
        // Fills the lower line before the window appears, in the language of the moment.
        FormShow();
        const QRect owner = needs_.owner.frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
        show();
    }
    // Read out like a message box, though the notice never takes the focus.
    setAccessibleDescription(Panel1->text() + QLatin1Char('\n') + Panel2->text());
    announce(this);
}

void TForm3::FormShow() {
    Panel2->setText(tx(text_id::kYourMove, needs_.lang()));
}

QString TForm3::upper_text() const {
    return Panel1->text();
}
QString TForm3::lower_text() const {
    return Panel2->text();
}

void TForm3::keyPressEvent(QKeyEvent* event) {
    // Only the timer closes the notice; Esc does nothing here.
    event->accept();
}

}  // namespace tessaro
