#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tessaro {

// The picture of a replacement splash file's bytes: a BMP that holds its
// whole picture (resources/bmp_check.h) and decodes within a 128 MiB
// allocation limit, scaled down to fit within fit_within when it is larger.
// A null image for anything else.
QImage splash_picture(const QByteArray& data, QSize fit_within);

}  // namespace tessaro
