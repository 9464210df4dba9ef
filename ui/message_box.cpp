#include "ui/message_box.h"

#include "ui/text.h"

#include "resources/text_ids.h"
#include "ui/error_text.h"

#include <QMessageBox>
#include <QPushButton>

namespace tessaro {

namespace {
// Held inside a function so that it is constructed on first use, whatever the order in which other
// statics are initialised.
MessageBoxes::Answerer& answerer() {
    static MessageBoxes::Answerer instance;
    return instance;
}

MessageBoxes::Asker& asker() {
    static MessageBoxes::Asker instance;
    return instance;
}

MessageBoxes::Opening& opening() {
    static MessageBoxes::Opening instance;
    return instance;
}

void opens() {
    if (opening()) {
        opening()();
    }
}

// A screen reader reads an alert's text from the labels in it that take no
// focus. The style's default lets the label take the focus on a click, for
// links these plain texts never hold; Orca 51 then passes over it and reads
// the title and the button alone.
void keep_text_unfocusable(QMessageBox& box) {
    box.setTextInteractionFlags(Qt::NoTextInteraction);
}
}  // namespace

const QString& MessageBoxes::title() {
    static const QString caption = QStringLiteral("Tessaro");
    return caption;
}

void MessageBoxes::set_answerer(Answerer replacement) {
    answerer() = std::move(replacement);
}

void MessageBoxes::set_on_open(Opening replacement) {
    opening() = std::move(replacement);
}

void MessageBoxes::show(QWidget* parent, const QString& text) {
    opens();
    if (answerer()) {
        answerer()(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    keep_text_unfocusable(box);
    box.exec();
}

void MessageBoxes::set_asker(Asker replacement) {
    asker() = std::move(replacement);
}

bool MessageBoxes::ask(QWidget* parent, const QString& text) {
    opens();
    if (asker()) {
        return asker()(parent, text);
    }
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    keep_text_unfocusable(box);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    // The game's own captions, in its language.
    box.button(QMessageBox::Yes)->setText(tx(text_id::kYes, error_language()));
    box.button(QMessageBox::No)->setText(tx(text_id::kNo, error_language()));
    return box.exec() == QMessageBox::Yes;
}

void show_error(QWidget* parent, const char* what) {
    // Showing the error must not throw out of a handler boundary either.
    try {
        MessageBoxes::show(parent, QString::fromUtf8(what));
    } catch (...) {
    }
}

void show_error(QWidget* parent, const std::exception& error) {
    try {
        MessageBoxes::show(parent, error_text(error, error_language()));
    } catch (...) {
    }
}

}  // namespace tessaro
