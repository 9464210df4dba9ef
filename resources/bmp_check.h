#pragma once

#include <cstdint>
#include <span>
#include <string>

// A look at a BMP file's headers before any decoder allocates a picture for
// it: the picture must be wholly in the file. A file that claims more pixels
// than its bytes can hold (a few hundred bytes that say 5000 x 5000) or that
// was cut short is refused, so the caller can fall back to its own picture
// instead of showing a part-black one.
namespace tessaro::bmp {

struct Check {
    bool ok = false;
    std::string reason;  // why the file is refused, when !ok
    std::int32_t width = 0;
    std::int32_t height = 0;  // always positive; top-down files too
};

// Accepts the uncompressed layouts (1, 4, 8, 16, 24 and 32 bits, plain or
// with bit-field masks) when every row is in the file, and RLE4 / RLE8 files
// whose data could at least in principle cover the whole picture.
Check check(std::span<const unsigned char> file);

}  // namespace tessaro::bmp
