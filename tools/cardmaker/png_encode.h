#pragma once

#include <cstdint>
#include <vector>

#include <cairo.h>

namespace cardmaker {

// The PNG bytes of an ARGB32 image surface; throws std::runtime_error.
std::vector<std::uint8_t> encode_png(cairo_surface_t* surface);

}  // namespace cardmaker
