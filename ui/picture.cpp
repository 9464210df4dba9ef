#include "ui/picture.h"

#include "resources/jpeg.h"
#include "resources/partner_pictures.h"

namespace tessaro {

QImage jpeg_image(std::span<const std::uint8_t> data) {
    RgbImage decoded = decode_jpeg(data);
    QImage wrapped(decoded.rgb.data(), decoded.width, decoded.height, decoded.width * 3,
                   QImage::Format_RGB888);
    return wrapped.copy();  // own the pixels; decoded goes away here
}

QPixmap jpeg_pixmap(std::span<const std::uint8_t> data) {
    return QPixmap::fromImage(jpeg_image(data));
}

QPixmap partner_pixmap(int girl, int picture) {
    return jpeg_pixmap(partner_jpeg(girl, picture));
}

}  // namespace tessaro
