// Renders an SVG picture to a JPEG (or a PNG, for looking at), and checks the
// size of a JPEG.
//
//   tessaro_render_svg IN.svg OUT.jpg HEIGHT QUALITY [SCALE]
//   tessaro_render_svg IN.svg OUT.png HEIGHT
//   tessaro_render_svg --check FILE.jpg HEIGHT MIN_WIDTH MAX_WIDTH
//
// The picture keeps the proportions of the SVG: its width is the SVG's width
// scaled to HEIGHT, rounded. It is drawn over a white background. SCALE (1 by
// default) draws the same picture SCALE times larger for screens with more
// pixels: exactly SCALE x HEIGHT high and SCALE times the rounded width, so
// that it covers the same area on screen as the plain one, to the pixel. The
// output depends only on the input, so builds are repeatable. --check fails
// unless FILE is a JPEG exactly HEIGHT high and MIN_WIDTH..MAX_WIDTH wide.

#include <cmath>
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

int parse_number(const char* text, const char* what, int max) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > max) {
        throw std::runtime_error(std::string("bad ") + what + ": " + text);
    }
    return static_cast<int>(value);
}

Surface render(const char* path, int height, int scale) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, HandleDeleter> handle(rsvg_handle_new_from_file(path, &error));
    if (!handle) {
        std::string message = error != nullptr ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error(std::string("cannot read ") + path + ": " + message);
    }
    double svg_width = 0;
    double svg_height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &svg_width, &svg_height) ||
        svg_width <= 0 || svg_height <= 0) {
        throw std::runtime_error(std::string(path) + " has no width and height of its own");
    }
    const double scaled = svg_width * height / svg_height;
    if (scaled < 1 || scaled > 4096) {
        throw std::runtime_error(std::string(path) + " is too narrow or too wide");
    }
    const int width = static_cast<int>(std::lround(scaled)) * scale;
    height *= scale;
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
    // Full-resolution colour: the pictures are flat colours with sharp
    // outlines, which halved chroma would smear.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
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

// Reads the size from the JPEG header. libjpeg's own error handler ends the
// program with its message, which suits a build step.
void check_jpeg(const char* path, int height, int min_width, int max_width) {
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(path, "rb"));
    if (!in) {
        throw std::runtime_error(std::string("cannot read ") + path);
    }
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, in.get());
    jpeg_read_header(&cinfo, TRUE);
    const auto w = static_cast<int>(cinfo.image_width);
    const auto h = static_cast<int>(cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    if (h != height || w < min_width || w > max_width) {
        throw std::runtime_error(std::string(path) + " is " + std::to_string(w) + "x" +
                                 std::to_string(h) + ", not " + std::to_string(min_width) + ".." +
                                 std::to_string(max_width) + "x" + std::to_string(height));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 6 && std::string_view(argv[1]) == "--check";
    if (!check && (argc < 4 || argc > 6)) {
        std::fprintf(stderr,
                     "usage: %s IN.svg OUT.jpg HEIGHT QUALITY [SCALE]\n"
                     "       %s IN.svg OUT.png HEIGHT\n"
                     "       %s --check FILE.jpg HEIGHT MIN_WIDTH MAX_WIDTH\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    try {
        if (check) {
            check_jpeg(argv[2], parse_number(argv[3], "height", 4096),
                       parse_number(argv[4], "width", 4096), parse_number(argv[5], "width", 4096));
            return 0;
        }
        const int height = parse_number(argv[3], "height", 4096);
        const int scale = argc == 6 ? parse_number(argv[5], "scale", 4) : 1;
        const Surface surface = render(argv[1], height, scale);
        const std::string_view out = argv[2];
        if (out.ends_with(".png")) {
            if (argc != 4) {
                throw std::runtime_error("a PNG takes no quality or scale");
            }
            if (cairo_surface_write_to_png(surface.get(), argv[2]) != CAIRO_STATUS_SUCCESS) {
                throw std::runtime_error(std::string("cannot write ") + argv[2]);
            }
        } else {
            if (argc < 5) {
                throw std::runtime_error("a JPEG needs a quality");
            }
            write_jpeg(surface.get(), argv[2], parse_number(argv[4], "quality", 100));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        if (!check) {
            std::remove(argv[2]);
        }
        return 1;
    }
    return 0;
}
