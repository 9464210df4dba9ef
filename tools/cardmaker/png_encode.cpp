/*
 * Encodes a cairo surface as PNG in memory, with cairo passing the data in pieces to a callback
 * that appends them to a vector.
 */
#include "png_encode.h"

#include <stdexcept>

namespace cardmaker {

namespace {

// `closure` is the vector encode_png passes in; pieces arrive in order, so appending rebuilds the
// stream.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> encode_png(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    std::vector<std::uint8_t> bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, append_bytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("PNG encoding failed: ") +
                                 cairo_status_to_string(status));
    }
    return bytes;
}

}  // namespace cardmaker
