// Renders one SVG picture to a JPEG (or a PNG, for looking at) of a given size.
//
//   tessaro_render_svg IN.svg OUT.jpg WIDTH HEIGHT [QUALITY]
//   tessaro_render_svg IN.svg OUT.png WIDTH HEIGHT
//
// The picture's own viewport is scaled to fill WIDTH x HEIGHT over a white
// background. The output depends only on the input, so builds are repeatable.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <cairo.h>
#include <jpeglib.h>
#include <librsvg/rsvg.h>

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct HandleDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

int parse_size(const char* text, const char* what) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 4096) {
        throw std::runtime_error(std::string("bad ") + what + ": " + text);
    }
    return static_cast<int>(value);
}

Surface render(const char* path, int width, int height) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, HandleDeleter> handle(rsvg_handle_new_from_file(path, &error));
    if (!handle) {
        std::string message = error != nullptr ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error(std::string("cannot read ") + path + ": " + message);
    }
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a drawing surface");
    }
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
        std::string message = error != nullptr ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error(std::string("cannot draw ") + path + ": " + message);
    }
    cairo_surface_flush(surface.get());
    return surface;
}

void write_jpeg(cairo_surface_t* surface, const char* path, int quality) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(path, "wb"));
    if (!out) {
        throw std::runtime_error(std::string("cannot write ") + path);
    }
    // The default error handler ends the process with a message, which is
    // what a build step should do when the encoder fails.
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out.get());
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Cairo keeps RGB24 pixels as native-endian 32-bit words 0x00RRGGBB.
        const auto* px =
            reinterpret_cast<const std::uint32_t*>(data + cinfo.next_scanline * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = px[x];
            row[static_cast<std::size_t>(x) * 3 + 0] = static_cast<JSAMPLE>((p >> 16) & 0xff);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<JSAMPLE>((p >> 8) & 0xff);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<JSAMPLE>(p & 0xff);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fflush(out.get()) != 0 || std::ferror(out.get()) != 0) {
        throw std::runtime_error(std::string("cannot write ") + path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s IN.svg OUT.jpg|OUT.png WIDTH HEIGHT [QUALITY]\n", argv[0]);
        return 2;
    }
    try {
        const int width = parse_size(argv[3], "width");
        const int height = parse_size(argv[4], "height");
        const int quality = argc == 6 ? parse_size(argv[5], "quality") : 85;
        if (quality > 100) {
            throw std::runtime_error("bad quality: " + std::to_string(quality));
        }
        const Surface surface = render(argv[1], width, height);
        const std::string_view out = argv[2];
        if (out.ends_with(".png")) {
            if (cairo_surface_write_to_png(surface.get(), argv[2]) != CAIRO_STATUS_SUCCESS) {
                throw std::runtime_error(std::string("cannot write ") + argv[2]);
            }
        } else {
            write_jpeg(surface.get(), argv[2], quality);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
