// Random bytes as a JPEG picture: decoding gives a picture of the size it
// says, or throws JpegError; it never exits or reads out of bounds.

#include "resources/jpeg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const tessaro::RgbImage image = tessaro::decode_jpeg({data, size});
        if (image.width <= 0 || image.height <= 0 ||
            image.rgb.size() != static_cast<std::size_t>(image.width) *
                                    static_cast<std::size_t>(image.height) * 3) {
            std::abort();
        }
    } catch (const tessaro::JpegError&) {
    }
    return 0;
}
