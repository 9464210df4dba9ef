/*
 * Turns the program's JPEG and media pictures into Qt images at single or double size. The loaders
 * that take a scale, as picture_scale() gives it, pick the matching pixels and set the device
 * pixel ratio to the same number, so the size on screen does not change.
 */
#include "ui/picture.h"

#include "resources/jpeg.h"
#include "resources/partner_pictures.h"

#include <QWidget>

namespace tessaro {

namespace {

// ":/media/tool0.png" at scale 2 is ":/media/tool0@2x.png".
QString at_scale(const QString& file, int scale) {
    if (scale == 1) {
        return file;
    }
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return file.left(dot) + QStringLiteral("@%1x").arg(scale) + file.mid(dot);
}

}  // namespace

QImage jpeg_image(std::span<const std::uint8_t> data) {
    RgbImage decoded = decode_jpeg(data);
    // The row length is given because QImage otherwise assumes rows padded to 4 bytes: a picture 5
    // pixels wide has rows of 15 bytes here, not 16.
    QImage wrapped(decoded.rgb.data(), decoded.width, decoded.height, decoded.width * 3,
                   QImage::Format_RGB888);
    return wrapped.copy();  // own the pixels; decoded goes away here
}

QPixmap jpeg_pixmap(std::span<const std::uint8_t> data) {
    return QPixmap::fromImage(jpeg_image(data));
}

int picture_scale(const QWidget* widget) {
    // There are only two sizes, so a ratio of 1.25 already takes the double-size pictures.
    return widget->devicePixelRatioF() > 1.0 ? 2 : 1;
}

QPixmap partner_pixmap(int girl, int picture, int scale) {
    QPixmap pixmap = jpeg_pixmap(partner_jpeg(girl, picture, scale));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QImage splash_image(int scale) {
    QImage image = jpeg_image(splash_jpeg(scale));
    image.setDevicePixelRatio(scale);
    return image;
}

QPixmap media_pixmap(const QString& file, int scale) {
    QPixmap pixmap(at_scale(file, scale));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QIcon media_icon(int scale, const QString& normal, const QString& greyed) {
    QIcon icon;
    icon.addPixmap(media_pixmap(normal, scale), QIcon::Normal);
    // Without a greyed picture, Qt derives the disabled look from the normal one.
    if (!greyed.isEmpty()) {
        icon.addPixmap(media_pixmap(greyed, scale), QIcon::Disabled);
    }
    return icon;
}

}  // namespace tessaro
