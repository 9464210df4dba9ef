#include "ui/message_box.h"

#include "ui/error_text.h"

#include <QMessageBox>

namespace tessaro {

namespace {
MessageBoxes::Answerer& answerer() {
    static MessageBoxes::Answerer instance;
    return instance;
}
}  // namespace

const QString& MessageBoxes::title() {
    static const QString caption = QStringLiteral("Tessaro");
    return caption;
}

void MessageBoxes::set_answerer(Answerer replacement) {
    answerer() = std::move(replacement);
}

void MessageBoxes::show(QWidget* parent, const QString& text) {
    if (answerer()) {
        answerer()(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.exec();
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
