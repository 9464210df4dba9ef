#pragma once

#include <cstdint>
#include <span>

namespace tessaro {

// The partner picture set, carried inside the executable as JPEG data:
// picture 0 is the preview of partner girl (1..12), pictures 1..5 her stages.
std::span<const std::uint8_t> partner_jpeg(int girl, int picture);

// The built-in splash picture, JPEG 209x300.
std::span<const std::uint8_t> splash_jpeg();

}  // namespace tessaro
