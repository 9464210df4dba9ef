/*
 * Turns the bytes of a BMP into an image, checking them before the decoder sees them and shrinking
 * the result if it is too large.
 */
#include "ui/splash_picture.h"

#include "resources/bmp_check.h"

#include <QBuffer>
#include <QImageReader>

namespace tessaro {

namespace {
constexpr int kAllocationLimitMiB = 128;
}

QImage splash_picture(const QByteArray& data, QSize fit_within) {
    const auto* first = reinterpret_cast<const unsigned char*>(data.constData());
    if (!bmp::check({first, static_cast<std::size_t>(data.size())}).ok) {
        return {};
    }
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    const int previous_limit = QImageReader::allocationLimit();
    // The limit belongs to the whole process, so it is put back right after the read, before any
    // return.
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    QImage image = reader.read();
    QImageReader::setAllocationLimit(previous_limit);
    if (image.isNull()) {
        return {};
    }
    // 1600 by 900 into 1014 by 758 becomes 1014 by 570; an invalid fit_within leaves the size
    // alone.
    if (fit_within.isValid() &&
        (image.width() > fit_within.width() || image.height() > fit_within.height())) {
        image = image.scaled(fit_within, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

}  // namespace tessaro
