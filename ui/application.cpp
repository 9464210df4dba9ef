#include "ui/application.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QLoggingCategory>

#include <initializer_list>

namespace tessaro {

namespace {

void set_icon_sizes(std::initializer_list<int> sizes) {
    QIcon icon;
    for (int size : sizes) {
        const QString file = QStringLiteral(":/media/tessaro-%1.png").arg(size);
        if (QFile::exists(file)) {
            icon.addFile(file, QSize(size, size));
        }
    }
    if (!icon.isNull()) {
        QApplication::setWindowIcon(icon);
    }
}

}  // namespace

void prepare_application() {
    // Qt Multimedia's FFmpeg back end (Debian 13 on) describes itself and the
    // hardware decoders at every start; the game plays only short sounds.
    // QT_LOGGING_RULES still turns it on again.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.ffmpeg.info=false"));
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tessaro"));  // tessaro.desktop
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    QApplication::setFont(font);
    // The title bar's sizes now: Qt's own window decorations on Wayland
    // draw the icon the window had when it was first shown.
    set_icon_sizes({16, 24, 32});
}

void set_program_icon() {
    set_icon_sizes({16, 24, 32, 48, 64, 128, 256});
}

}  // namespace tessaro
