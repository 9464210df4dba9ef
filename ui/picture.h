#pragma once

#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <span>

namespace tessaro {

// A JPEG carried with the program as a pixmap; throws JpegError when the data is bad.
QImage jpeg_image(std::span<const std::uint8_t> data);
QPixmap jpeg_pixmap(std::span<const std::uint8_t> data);

// Picture 0 (preview) or 1..5 (stages) of partner girl, decoded now.
QPixmap partner_pixmap(int girl, int picture);

}  // namespace tessaro
