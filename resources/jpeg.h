#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace tessaro {

class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A decoded picture: width * height pixels of 8-bit R, G, B.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// Decodes JPEG data with libjpeg. Corrupt or truncated data (warnings
// included) and pictures over the size cap throw JpegError; it never exits.
RgbImage decode_jpeg(std::span<const std::uint8_t> data);

}  // namespace tessaro
