#pragma once

#include <QImage>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <filesystem>

namespace tessaro {

// True when one of the arguments after the program name, lower-cased, is
// "-ns" or "/ns": the splash is not shown.
bool splash_suppressed(const QStringList& arguments_after_program);

// The replacement picture <folder>/<name>.bmp of the executable, when it is
// a regular file of at most 32 MiB that holds its whole picture (see
// resources/bmp_check.h) and decodes as a BMP; scaled down to fit within
// fit_within. A null image otherwise (the built-in picture is used).
QImage splash_replacement(const std::filesystem::path& executable, QSize fit_within);

// The splash window: the picture inside a raised bevel 5 pixels wide, no
// border or caption, on top, centred on the screen. It closes and goes away
// 2000 ms after it is shown, or at once when clicked.
class Splash : public QWidget {
    Q_OBJECT
  public:
    explicit Splash(const QImage& picture);

    // Shows the splash of this run, unless suppressed; paints it once before
    // returning. Returns the window (deleted when it closes) or nullptr.
    static Splash* show_for(const QStringList& arguments, const std::filesystem::path& executable);

    static constexpr int duration_ms = 2000;
    static constexpr std::uintmax_t max_file_bytes = 32u * 1024u * 1024u;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QPixmap picture_;
};

}  // namespace tessaro
