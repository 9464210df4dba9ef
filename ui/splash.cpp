/*
 * Shows the start-up picture in a frameless window that closes by itself. show_for() takes the
 * path from the arguments to the screen: it stops if they suppress the splash, tries a BMP beside
 * the executable, falls back to the built-in picture and centres the window. The window deletes
 * itself on closing, so it has to be made with new.
 */
#include "ui/splash.h"

#include "ui/picture.h"
#include "ui/splash_picture.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <system_error>

namespace tessaro {

namespace {
constexpr int kBevel = 5;
}  // namespace

bool splash_suppressed(const QStringList& arguments_after_program) {
    for (const QString& argument : arguments_after_program) {
        const QByteArray lowered = argument.toUtf8().toLower();  // ASCII letters only
        if (lowered == "-ns" || lowered == "/ns") {
            return true;
        }
    }
    return false;
}

QImage splash_replacement(const std::filesystem::path& executable, QSize fit_within) {
    std::filesystem::path file = executable;
    // The extension is replaced or added: both "game" and "game.exe" lead to "game.bmp" in the
    // same folder.
    file.replace_extension(".bmp");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || error) {
        return {};
    }
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error || bytes == 0 || bytes > Splash::max_file_bytes) {
        return {};
    }
    // Read once, checked before decoding: a file that claims more picture
    // than it holds is refused rather than shown part black.
    QFile input(QString::fromStdString(file.string()));
    if (!input.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return {};
    }
    // One byte more than the limit is asked for, so a file that has grown since its size was taken
    // shows up as too large.
    QByteArray data = input.read(static_cast<qint64>(Splash::max_file_bytes) + 1);
    if (data.isEmpty() || static_cast<std::uintmax_t>(data.size()) > Splash::max_file_bytes) {
        return {};
    }
    return splash_picture(data, fit_within);
}

Splash::Splash(const QImage& picture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(QPixmap::fromImage(picture)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A picture of 800 by 600 pixels with a device pixel ratio of 2 counts as 400 by 300 here,
    // which makes the window 410 by 310.
    const QSize size = picture.deviceIndependentSize().toSize();
    setFixedSize(size.width() + 2 * kBevel, size.height() + 2 * kBevel);
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(duration_ms);
    connect(timer, &QTimer::timeout, this, &QWidget::close);
    // The time runs from construction, not from show(), so show the window straight after making
    // it.
    timer->start();
}

Splash* Splash::show_for(const QStringList& arguments, const std::filesystem::path& executable) {
    if (splash_suppressed(arguments)) {
        return nullptr;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QImage picture =
        splash_replacement(executable, available.size() - QSize(2 * kBevel, 2 * kBevel));
    if (picture.isNull()) {
        // Any ratio above 1, such as 1.25, asks for the picture at 2.
        picture = splash_image(screen && screen->devicePixelRatio() > 1.0 ? 2 : 1);
    }
    auto* splash = new Splash(picture);
    splash->move(available.center() - splash->rect().center());
    splash->show();
    QApplication::processEvents();
    return splash;
}

void Splash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.button());
    // Raised bevel: light on the top and left, dark on the bottom and right.
    for (int i = 0; i < kBevel; ++i) {
        const QRect edge = rect().adjusted(i, i, -i - 1, -i - 1);
        painter.setPen(colours.light().color());
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        // Dark is drawn after light, so the corners both share, bottom left and top right, end up
        // dark.
        painter.setPen(colours.dark().color());
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }
    painter.drawPixmap(kBevel, kBevel, picture_);
}

void Splash::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close();
}

}  // namespace tessaro
