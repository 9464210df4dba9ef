// Random bytes as the replacement splash picture: the header check and the
// decoder agree that a picture comes out only for a file that holds it, and
// it never exceeds the space it is to fit in.

#include "resources/bmp_check.h"
#include "ui/splash_picture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QSize fit(1014, 758);
    const QImage picture = tessaro::splash_picture(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), fit);
    if (picture.isNull()) {
        return 0;
    }
    const tessaro::bmp::Check check = tessaro::bmp::check({data, size});
    if (!check.ok || picture.width() > fit.width() || picture.height() > fit.height()) {
        std::abort();
    }
    return 0;
}
