#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <span>

class QWidget;

namespace tessaro {

// A JPEG carried with the program as a pixmap; throws JpegError when the data is bad.
QImage jpeg_image(std::span<const std::uint8_t> data);
QPixmap jpeg_pixmap(std::span<const std::uint8_t> data);

// Which of the carried picture sizes suits the screen that widget is on: 2
// (the double-size pictures) when the screen has more than one device pixel
// to the logical pixel, 1 otherwise. A widget not yet shown goes by the
// application's screens.
int picture_scale(const QWidget* widget);

// Picture 0 (preview) or 1..5 (stages) of partner girl at scale 1 or 2,
// decoded now. At scale 2 the pixmap has twice the pixels and a device pixel
// ratio of 2, so it takes the same room on screen as at scale 1.
QPixmap partner_pixmap(int girl, int picture, int scale = 1);

// The built-in splash picture at scale 1 or 2, with its device pixel ratio.
QImage splash_image(int scale);

// A picture of the program's media (":/media/NAME.EXT") at scale 1 or 2: at
// scale 2 the double-size NAME@2x.EXT with a device pixel ratio of 2.
QPixmap media_pixmap(const QString& file, int scale);

// A tool-button or menu icon from the media pictures at scale 1 or 2 (see
// media_pixmap), with the greyed form for a disabled button when given.
// Only the pictures of that scale are decoded.
QIcon media_icon(int scale, const QString& normal, const QString& greyed = {});

}  // namespace tessaro
