#include "resources/jpeg.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>

#include <jpeglib.h>

namespace tessaro {

namespace {

// Pictures larger than this on either side are refused before anything is
// allocated for them; the game's own are a few hundred pixels.
constexpr JDIMENSION kMaxSide = 8192;

// libjpeg reports errors through this manager. Its default error_exit ends
// the process; ours jumps back to the setjmp of the running step instead.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void on_error(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings (level -1) mean damaged data, such as a file cut short, which
// libjpeg would otherwise "decode" with grey rows: they are errors here.
// Trace messages (levels 0 and up) are dropped.
void on_message(j_common_ptr cinfo, int msg_level) {
    if (msg_level < 0) {
        on_error(cinfo);
    }
}

// Everything libjpeg needs across the two steps. Plain data only: the steps
// below may be left by longjmp, so nothing in them has a destructor.
struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    bool too_large;
};

// Step 1: reads the header and starts decompression to 8-bit RGB. On failure
// the decompressor is destroyed and false returned, with err.message or
// too_large telling why.
bool start(Decoder* d, const unsigned char* data, std::size_t size) {
    d->cinfo.err = jpeg_std_error(&d->err.pub);
    d->err.pub.error_exit = on_error;
    d->err.pub.emit_message = on_message;
    d->err.message[0] = '\0';
    d->too_large = false;
    if (setjmp(d->err.jump) != 0) {
        jpeg_destroy_decompress(&d->cinfo);
        return false;
    }
    jpeg_create_decompress(&d->cinfo);
    jpeg_mem_src(&d->cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&d->cinfo, TRUE);
    if (d->cinfo.image_width == 0 || d->cinfo.image_height == 0 ||
        d->cinfo.image_width > kMaxSide || d->cinfo.image_height > kMaxSide) {
        d->too_large = d->cinfo.image_width > kMaxSide || d->cinfo.image_height > kMaxSide;
        jpeg_destroy_decompress(&d->cinfo);
        return false;
    }
    d->cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d->cinfo);
    if (d->cinfo.output_components != 3 || d->cinfo.output_width != d->cinfo.image_width ||
        d->cinfo.output_height != d->cinfo.image_height) {
        std::snprintf(d->err.message, sizeof d->err.message, "unexpected output format");
        jpeg_destroy_decompress(&d->cinfo);
        return false;
    }
    return true;
}

// Step 2: decodes every row into pixels (output_width * output_height * 3
// bytes) and releases the decompressor, whether it succeeds or not.
bool finish(Decoder* d, unsigned char* pixels) {
    if (setjmp(d->err.jump) != 0) {
        jpeg_destroy_decompress(&d->cinfo);
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(d->cinfo.output_width) * 3;
    while (d->cinfo.output_scanline < d->cinfo.output_height) {
        JSAMPROW row = pixels + d->cinfo.output_scanline * stride;
        if (jpeg_read_scanlines(&d->cinfo, &row, 1) != 1) {
            std::snprintf(d->err.message, sizeof d->err.message, "no more rows");
            jpeg_destroy_decompress(&d->cinfo);
            return false;
        }
    }
    jpeg_finish_decompress(&d->cinfo);
    jpeg_destroy_decompress(&d->cinfo);
    return true;
}

}  // namespace

RgbImage decode_jpeg(std::span<const std::uint8_t> data) {
    if (data.empty()) {
        throw JpegError("cannot decode the JPEG picture: no data");
    }
    Decoder d{};
    if (!start(&d, data.data(), data.size())) {
        if (d.too_large) {
            throw JpegError("cannot decode the JPEG picture: larger than " +
                            std::to_string(kMaxSide) + " pixels on a side");
        }
        throw JpegError(std::string("cannot decode the JPEG picture: ") +
                        (d.err.message[0] != '\0' ? d.err.message : "no picture in it"));
    }
    RgbImage image;
    image.width = static_cast<int>(d.cinfo.output_width);
    image.height = static_cast<int>(d.cinfo.output_height);
    try {
        image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    } catch (...) {
        jpeg_destroy_decompress(&d.cinfo);
        throw;
    }
    if (!finish(&d, image.rgb.data())) {
        throw JpegError(std::string("cannot decode the JPEG picture: ") + d.err.message);
    }
    return image;
}

}  // namespace tessaro
