#pragma once

#include <cstdint>
#include <span>

namespace tessaro {

// The partner picture set, carried inside the executable as JPEG data:
// picture 0 is the preview of partner girl (1..12), pictures 1..5 her stages.
// Scale 1 is the picture at its own size, scale 2 the same picture drawn
// twice as large in each direction, for screens at a device pixel ratio of 2.
std::span<const std::uint8_t> partner_jpeg(int girl, int picture, int scale = 1);

// The built-in splash picture, JPEG 209x300 (418x600 at scale 2).
std::span<const std::uint8_t> splash_jpeg(int scale = 1);

}  // namespace tessaro
