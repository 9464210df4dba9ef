// tessaro-pictures: draws the title banner, the tool-button and menu icons
// and renders the application icon.
// Usage: tessaro-pictures OUTPUT_DIR BANNER_FONT_FILE APP_ICON_SVG
//
// Icons are drawn on the 16-pixel grid with few shapes and dark outlines so
// they stay crisp at their real size and stand out on the green table.
// The banner and every icon are also drawn at twice the size from the same
// drawing code, for screens at scale 2: NAME@2x.EXT beside NAME.EXT.

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kPi = std::numbers::pi;

// Channels run from 0 to 1, as cairo expects them, and a colour is opaque unless told otherwise.
struct Colour {
    double r, g, b, a = 1.0;
};

// Splits 0xRRGGBB into its three bytes: 0xF4C430 gives 244, 196 and 48, each divided by 255, so
// about 0.96, 0.77 and 0.19.
Colour rgb(int hex, double alpha = 1.0) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha};
}

void use(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

const Colour kInk = rgb(0x1E1E1E);
const Colour kCardWhite = rgb(0xFFFFFF);
const Colour kCardBlue = rgb(0x2457B8);
const Colour kRed = rgb(0xD8231F);
const Colour kGold = rgb(0xF4C430);
const Colour kGoldLight = rgb(0xFFE680);
const Colour kGoldDark = rgb(0x8A6410);
const Colour kBlue = rgb(0x2A78E0);

// Fills the path, then strokes it 1 pixel wide in ink.
void fillOutline(cairo_t* cr, Colour fill, Colour line = kInk, double width = 1.0) {
    use(cr, fill);
    // The path is kept for the stroke, and the stroke then clears it. Callers can therefore begin
    // their next shape with a plain move_to.
    cairo_fill_preserve(cr);
    use(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A rectangle whose 1-pixel outline lands exactly on pixel columns x..x+w-1
// and rows y..y+h-1, with the corner pixels left out for a rounded look.
void gridCard(cairo_t* cr, int x, int y, int w, int h) {
    // A line one unit wide covers half a unit on each side, hence the half-unit offsets. With x =
    // 4 and w = 8 the sides run at 4.5 and 11.5 and fill columns 4 and 11 exactly. The path is
    // left current for the caller to paint.
    const double l = x + 0.5, t = y + 0.5, r = x + w - 0.5, b = y + h - 0.5;
    cairo_new_path(cr);
    cairo_move_to(cr, l + 1, t);
    cairo_line_to(cr, r - 1, t);
    cairo_line_to(cr, r, t + 1);
    cairo_line_to(cr, r, b - 1);
    cairo_line_to(cr, r - 1, b);
    cairo_line_to(cr, l + 1, b);
    cairo_line_to(cr, l, b - 1);
    cairo_line_to(cr, l, t + 1);
    cairo_close_path(cr);
}

// Whole-number edges fall on pixel boundaries at both scales, so nothing is blurred. Callers get a
// one-unit border by drawing an ink rectangle and then a smaller one inside it.
void pixelRect(cairo_t* cr, int x, int y, int w, int h, Colour c) {
    use(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// Card face up: white with a red diamond pip in the middle.
void faceCard(cairo_t* cr, int x, int y, int w, int h) {
    gridCard(cr, x, y, w, h);
    fillOutline(cr, kCardWhite);
    // For an 8 by 12 card at (4, 2) the centre is (8, 8), and the pip reaches from y = 5 to y =
    // 11.
    const double cx = x + w / 2.0, cy = y + h / 2.0;
    cairo_move_to(cr, cx, cy - 3);
    cairo_line_to(cr, cx + 2, cy);
    cairo_line_to(cr, cx, cy + 3);
    cairo_line_to(cr, cx - 2, cy);
    cairo_close_path(cr);
    use(cr, kRed);
    cairo_fill(cr);
}

// A gold coin seen from the front.
void coin(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* shine = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(shine, 0, kGoldLight.r, kGoldLight.g, kGoldLight.b);
    cairo_pattern_add_color_stop_rgb(shine, 1, kGold.r * 0.85, kGold.g * 0.8, kGold.b * 0.6);
    cairo_set_source(cr, shine);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped while it is still
    // the source.
    cairo_pattern_destroy(shine);
    use(cr, kGoldDark);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The stroke above emptied the path. Otherwise cairo_arc would draw a connecting line from the
    // rim to this inner ring.
    cairo_arc(cr, cx, cy, r - 2.2, 0, 2 * kPi);
    use(cr, rgb(0xB88A18));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// A thick mark (check, arrow) drawn as a dark outline under a coloured core.
void boldStroke(cairo_t* cr, const std::function<void()>& path, Colour core, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // The path is built twice because each stroke consumes it, so the callback must start a new
    // path itself. The extra width of 2 leaves one unit of ink on either side of the core, and the
    // square caps carry that border round the ends as well.
    path();
    use(cr, kInk);
    cairo_set_line_width(cr, width + 2);
    cairo_stroke(cr);
    path();
    use(cr, core);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A solid arrow head pointing along (dx, dy), tip at (x, y).
void arrowHead(cairo_t* cr, double x, double y, double dx, double dy, double size, Colour c) {
    // (px, py) is the direction turned by a quarter, and (dx, dy) must have length 1 for size to
    // hold. A tip at (10, 5) pointing along (1, 0) with size 3 has its base corners at (7, 8) and
    // (7, 2).
    const double px = -dy, py = dx;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - dx * size + px * size, y - dy * size + py * size);
    cairo_line_to(cr, x - dx * size - px * size, y - dy * size - py * size);
    cairo_close_path(cr);
    fillOutline(cr, c);
}

// --- tool-button images -------------------------------------------------

// Deal: three cards fanned out from the hand, the top one face up.
void drawDeal(cairo_t* cr) {
    const double angles[] = {-26.0, 0.0, 26.0};
    for (int k = 0; k < 3; ++k) {
        // Saving and restoring keeps the three rotations from adding up.
        cairo_save(cr);
        // Moves the origin to the pivot, turns, and moves back, so that the card can be drawn with
        // upright coordinates. The pivot (8, 17) lies just below the 16-unit grid, which spreads
        // the cards like a held fan; later cards cover earlier ones.
        cairo_translate(cr, 8, 17);
        cairo_rotate(cr, angles[k] * kPi / 180);
        cairo_translate(cr, -8, -17);
        if (k < 2) {
            gridCard(cr, 4, 2, 8, 12);
            fillOutline(cr, k == 0 ? kCardBlue : kRed);
        } else {
            faceCard(cr, 4, 2, 8, 12);
        }
        cairo_restore(cr);
    }
}

// Discard: a card with a circling exchange arrow.
void drawDiscard(cairo_t* cr) {
    faceCard(cr, 0, 0, 9, 12);
    const double cx = 11.0, cy = 11.0, r = 3.4;
    // From 216 to 450 degrees. As y grows downwards, the arc runs clockwise and ends straight
    // below the centre, at (11, 14.4).
    const double from = kPi * 1.2, to = kPi * 2.5;
    auto ring = [&] {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, from, to);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    ring();
    use(cr, kInk);
    cairo_set_line_width(cr, 3.8);
    cairo_stroke(cr);
    ring();
    use(cr, kBlue);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // At the end of the arc the direction of travel is (-1, 0). The tip is pushed 2.8 further, to
    // x = 8.2, and with size 3 the base lies at 11.2, so it overlaps the end of the ring by 0.2
    // and leaves no gap.
    const double ex = cx + r * std::cos(to), ey = cy + r * std::sin(to);
    const double dx = -std::sin(to), dy = std::cos(to);
    arrowHead(cr, ex + 2.8 * dx, ey + 2.8 * dy, dx, dy, 3.0, kBlue);
}

// Fold: a small white flag.
void drawFold(cairo_t* cr) {
    pixelRect(cr, 2, 1, 3, 15, kInk);
    pixelRect(cr, 3, 2, 1, 13, rgb(0xA87A44));
    cairo_new_path(cr);
    cairo_move_to(cr, 4.5, 2.5);
    cairo_curve_to(cr, 7.5, 0.8, 10.5, 4.2, 14.5, 2.5);
    cairo_line_to(cr, 14.5, 9.5);
    // The lower edge is the upper curve moved down by 7 and run backwards, so the cloth keeps the
    // same height along its whole wave.
    cairo_curve_to(cr, 10.5, 11.2, 7.5, 7.8, 4.5, 9.5);
    cairo_close_path(cr);
    fillOutline(cr, kCardWhite);
    cairo_move_to(cr, 6, 5.2);
    cairo_curve_to(cr, 8, 4.4, 10, 6.6, 13, 5.6);
    use(cr, rgb(0xB0B0B0));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Call: a coin and a check mark.
void drawCall(cairo_t* cr) {
    // With its outline the coin reaches from 0.5 to 12.5 across and from 3.5 to 15.5 down. The
    // mark is drawn afterwards and so lies over its upper right part.
    coin(cr, 6.5, 9.5, 5.5);
    boldStroke(
        cr,
        [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, 8.5, 6.5);
            cairo_line_to(cr, 10.5, 8.5);
            cairo_line_to(cr, 14.0, 2.5);
        },
        kCardWhite, 2.0);
}

// Raise: a coin with an arrow going up.
void drawRaise(cairo_t* cr) {
    coin(cr, 6.0, 9.5, 5.5);
    // The shaft is centred on x = 13, under the tip of the head. It starts at y = 6, above the
    // head's base at 6.5, and the head drawn over it hides the join.
    pixelRect(cr, 11, 6, 4, 10, kInk);
    pixelRect(cr, 12, 7, 2, 8, kRed);
    cairo_new_path(cr);
    cairo_move_to(cr, 13, 0.8);
    cairo_line_to(cr, 16.2, 6.5);
    cairo_line_to(cr, 9.8, 6.5);
    cairo_close_path(cr);
    fillOutline(cr, kRed);
}

// Next picture: a framed picture and an arrow pointing on.
void drawNextPicture(cairo_t* cr) {
    // Each rectangle lies inside the one before: ink, a frame two units wide, then the picture.
    // The arrow comes last because it covers the lower right corner.
    pixelRect(cr, 0, 1, 13, 12, kInk);
    pixelRect(cr, 1, 2, 11, 10, rgb(0xC8962E));
    pixelRect(cr, 3, 4, 7, 6, rgb(0x8CCBF2));
    pixelRect(cr, 7, 5, 2, 2, rgb(0xFFD83A));
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 10);
    cairo_line_to(cr, 5.5, 6.5);
    cairo_line_to(cr, 8, 10);
    cairo_close_path(cr);
    use(cr, rgb(0x3C8C3C));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 6.5, 11.5);
    cairo_line_to(cr, 10.5, 11.5);
    cairo_line_to(cr, 10.5, 8.5);
    cairo_line_to(cr, 15.5, 12.5);
    // Gives 16, the bottom edge of the grid; a corner mirroring the upper one at 8.5 would lie at
    // 16.5, outside it.
    cairo_line_to(cr, 10.5, 16.5 - 0.5);
    cairo_line_to(cr, 10.5, 13.5);
    cairo_line_to(cr, 6.5, 13.5);
    cairo_close_path(cr);
    fillOutline(cr, kBlue);
}

// --- menu icons ---------------------------------------------------------

// New game: a fresh card with a sparkle.
void drawNewGame(cairo_t* cr) {
    faceCard(cr, 1, 4, 10, 12);
    cairo_new_path(cr);
    const double cx = 11.5, cy = 4.5;
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4 - kPi / 2;
        // Alternating long and short radii turn eight points into a star with four rays. The first
        // point, k = 0, lies straight above the centre at (11.5, 0.1); the next is on the short
        // radius, at about (12.6, 3.4).
        const double rr = k % 2 ? 1.6 : 4.4;
        const double px = cx + rr * std::cos(a), py = cy + rr * std::sin(a);
        if (k == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    fillOutline(cr, rgb(0xFFD020));
}

// Exit: an open door with an arrow leaving through it.
void drawExit(cairo_t* cr) {
    pixelRect(cr, 1, 1, 9, 15, kInk);
    // Reaches y = 16 like the ink behind it, so the doorway has a border at the top and sides but
    // none at the floor.
    pixelRect(cr, 2, 2, 7, 14, rgb(0x3A2A1A));
    cairo_new_path(cr);
    cairo_move_to(cr, 2.5, 2.5);
    cairo_line_to(cr, 6.5, 4.5);
    cairo_line_to(cr, 6.5, 15.5);
    cairo_line_to(cr, 2.5, 15.5);
    cairo_close_path(cr);
    fillOutline(cr, rgb(0xB07A3A));
    pixelRect(cr, 5, 9, 1, 1, kGoldLight);
    cairo_new_path(cr);
    cairo_move_to(cr, 7.5, 7.5);
    cairo_line_to(cr, 10.5, 7.5);
    cairo_line_to(cr, 10.5, 3.5);
    cairo_line_to(cr, 15.5, 8.5);
    cairo_line_to(cr, 10.5, 13.5);
    cairo_line_to(cr, 10.5, 9.5);
    cairo_line_to(cr, 7.5, 9.5);
    cairo_close_path(cr);
    fillOutline(cr, kRed);
}

// Home page: a little house.
void drawHome(cairo_t* cr) {
    pixelRect(cr, 10, 1, 4, 6, kInk);
    pixelRect(cr, 11, 2, 2, 4, rgb(0x8A3A2A));
    pixelRect(cr, 2, 7, 12, 9, kInk);
    pixelRect(cr, 3, 8, 10, 7, rgb(0xFFF4D8));
    pixelRect(cr, 7, 10, 3, 5, rgb(0x8A5A2A));
    // The roof is drawn last, over the chimney and the walls. At x = 14 its slope is at y = 6.5,
    // so the foot of the chimney at y = 7 stays hidden.
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 0.5);
    cairo_line_to(cr, 15.5, 8.0);
    cairo_line_to(cr, 0.5, 8.0);
    cairo_close_path(cr);
    fillOutline(cr, kRed);
}

// About: a white "i" on a blue disc.
void drawAbout(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 8, 8, 7.5, 0, 2 * kPi);
    use(cr, rgb(0x1B4F9C));
    cairo_fill(cr);
    // One unit smaller in radius than the dark disc, which leaves a rim of that width.
    cairo_arc(cr, 8, 8, 6.5, 0, 2 * kPi);
    use(cr, kBlue);
    cairo_fill(cr);
    pixelRect(cr, 7, 3, 2, 2, kCardWhite);
    pixelRect(cr, 6, 6, 3, 1, kCardWhite);
    pixelRect(cr, 7, 6, 2, 6, kCardWhite);
    pixelRect(cr, 6, 12, 4, 1, kCardWhite);
}

// --- output -------------------------------------------------------------

struct Surface {
    // Owned from construction on, so the surface is also released when a write throws. Copying is
    // deleted because two owners would destroy it twice.
    cairo_surface_t* s;
    explicit Surface(cairo_surface_t* surface) : s(surface) {}
    ~Surface() { cairo_surface_destroy(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

void writePng(cairo_surface_t* surface, const fs::path& path) {
    cairo_surface_flush(surface);
    // When a surface cannot be created, cairo returns one in an error state instead of null, and
    // drawing on it does nothing. Such a failure is therefore reported here as well.
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string());
}

// The disabled look: grey, lighter and flatter than the live image.
void makeGrey(cairo_surface_t* surface) {
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    for (int y = 0; y < h; ++y) {
        // Each ARGB32 pixel is one native 32-bit word with alpha in the top byte, so shifts work
        // on either byte order. Rows are stride bytes apart, which may be more than w * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // A fully transparent pixel has no colour to recover, and dividing by its alpha would
            // be a division by zero.
            if (a == 0)
                continue;
            // cairo keeps colour premultiplied by alpha
            const double r = ((p >> 16) & 0xFF) * 255.0 / a;
            const double g = ((p >> 8) & 0xFF) * 255.0 / a;
            const double b = (p & 0xFF) * 255.0 / a;
            const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
            // Halves the contrast and lifts the dark end: black becomes 110 and white 237.5.
            const double v = std::clamp(110.0 + 0.5 * luma, 0.0, 255.0);
            const double na = a * 0.8;
            // The grey has to be premultiplied again, now by the reduced alpha. Opaque white gets
            // alpha 204 and 237.5 * 204 / 255 = 190 in each channel; opaque black gets 88.
            const auto pv = static_cast<std::uint32_t>(std::lround(v * na / 255.0));
            const auto pa = static_cast<std::uint32_t>(std::lround(na));
            row[x] = (pa << 24) | (pv << 16) | (pv << 8) | pv;
        }
    }
    // Tells cairo that the pixels were changed behind its back, before the surface is used again.
    cairo_surface_mark_dirty(surface);
}

// "" at scale 1, "@2x" at scale 2: the suffix of a picture's file name.
std::string scaleSuffix(int scale) {
    if (scale == 1)
        return {};
    std::string suffix = "@";
    suffix += std::to_string(scale);
    suffix += 'x';
    return suffix;
}

void writeIcon(const fs::path& dir, const std::string& name, void (*draw)(cairo_t*), bool withGrey,
               int scale) {
    Surface icon(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16 * scale, 16 * scale));
    cairo_t* cr = cairo_create(icon.s);
    // Drawing functions keep their 16-unit coordinates at each scale; at scale 2 the same calls
    // fill 32 by 32 pixels.
    cairo_scale(cr, scale, scale);
    draw(cr);
    cairo_destroy(cr);
    writePng(icon.s, dir / (name + scaleSuffix(scale) + ".png"));
    if (withGrey) {
        makeGrey(icon.s);
        writePng(icon.s, dir / (name + "-grey" + scaleSuffix(scale) + ".png"));
    }
}

// Low byte first, as the bitmap format requires, whatever the byte order of the machine.
void put16(std::ofstream& f, std::uint16_t v) {
    f.put(static_cast<char>(v & 0xFF));
    f.put(static_cast<char>(v >> 8));
}

void put32(std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Writes an uncompressed 24-bit bottom-up Windows bitmap.
void writeBmp(cairo_surface_t* surface, const fs::path& path) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows of a bitmap are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored
    // as 16. The banner's 200 pixels give 600, which needs no padding.
    const auto rowBytes = static_cast<std::uint32_t>((w * 3 + 3) / 4 * 4);
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(h);
    std::ofstream f(path, std::ios::binary);
    f.write("BM", 2);
    // The two headers take 14 and 40 bytes, so a 200 by 50 picture makes a file of 54 + 30000 =
    // 30054 bytes. The pixel data starts at offset 54.
    put32(f, 14 + 40 + imageBytes);
    put32(f, 0);
    put32(f, 14 + 40);
    put32(f, 40);
    put32(f, static_cast<std::uint32_t>(w));
    // A positive height means that the bottom row is stored first, which is why the loop below
    // counts down from h - 1.
    put32(f, static_cast<std::uint32_t>(h));
    put16(f, 1);
    put16(f, 24);
    put32(f, 0);  // BI_RGB
    put32(f, imageBytes);
    put32(f, 2835);  // 72 dpi
    put32(f, 2835);
    put32(f, 0);
    put32(f, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            // Written as blue, green, red. The top byte is dropped, so the surface should be
            // opaque; half-transparent pixels would come out darkened by their alpha.
            f.put(static_cast<char>(p & 0xFF));
            f.put(static_cast<char>((p >> 8) & 0xFF));
            f.put(static_cast<char>((p >> 16) & 0xFF));
        }
        for (auto i = static_cast<std::uint32_t>(w * 3); i < rowBytes; ++i)
            f.put(0);
    }
    // Closed before the test, so that an error in flushing the last buffered bytes is seen too. A
    // file that could not be opened is also reported here.
    f.close();
    if (!f)
        throw std::runtime_error("cannot write " + path.string());
}

// The title banner: the name in pale gold on the table green, with a thin
// rule and the four suits beneath.
void writeBanner(const fs::path& dir, const fs::path& fontFile, int scale) {
    FT_Library ft;
    if (FT_Init_FreeType(&ft))
        throw std::runtime_error("cannot start FreeType");
    FT_Face face;
    if (FT_New_Face(ft, fontFile.c_str(), 0, &face))
        throw std::runtime_error("cannot read font " + fontFile.string());
    cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);

    Surface banner(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200 * scale, 50 * scale));
    cairo_t* cr = cairo_create(banner.s);
    cairo_scale(cr, scale, scale);
    use(cr, rgb(0x008000));
    cairo_paint(cr);

    cairo_font_options_t* options = cairo_font_options_create();
    // Plain grey smoothing avoids the coloured fringes of subpixel rendering. Without hinting,
    // glyph shapes and spacing keep the same proportions at both scales.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, 33);

    const char* title = "Tessaro";
    cairo_text_extents_t ext;
    cairo_text_extents(cr, title, &ext);
    // Centres the visible ink, not the pen position. If the ink were 120 wide with a bearing of 2,
    // x would be 38 and the ink would start at 40, leaving 40 on each side.
    const double x = (200 - ext.width) / 2 - ext.x_bearing;
    const double baseline = 33;
    use(cr, rgb(0x004A00));
    // The dark copy, offset down and to the right, goes first so that the pale title covers it and
    // only a shadow remains.
    cairo_move_to(cr, x + 1.5, baseline + 1.5);
    cairo_show_text(cr, title);
    use(cr, rgb(0xFFF1C4));
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, title);

    // a thin rule either side of the suits
    use(cr, rgb(0xE8D49A));
    // The rules cover 26 to 81 and 119 to 174, 26 units from either edge, and leave the gap
    // between them for the suits.
    cairo_rectangle(cr, 26, 42, 55, 1);
    cairo_rectangle(cr, 119, 42, 55, 1);
    cairo_fill(cr);
    cairo_set_font_size(cr, 11);
    const char* pips[] = {"\u2663", "\u2666", "\u2665", "\u2660"};
    for (int k = 0; k < 4; ++k) {
        use(cr, k == 1 || k == 2 ? rgb(0xFFB0A0) : rgb(0xFFF1C4));
        cairo_text_extents(cr, pips[k], &ext);
        // Each suit is centred by its own ink width on 88.5, 96, 103.5 or 111, so glyphs of
        // different widths still stand evenly spaced.
        cairo_move_to(cr, 88.5 + 7.5 * k - ext.width / 2 - ext.x_bearing, 46.5);
        cairo_show_text(cr, pips[k]);
    }
    cairo_destroy(cr);
    writeBmp(banner.s, dir / ("banner" + scaleSuffix(scale) + ".bmp"));
    cairo_font_face_destroy(font);
}

void writeAppIcons(const fs::path& dir, const fs::path& svg) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &error);
    if (!handle) {
        // The message is copied because g_error_free releases the text it lives in.
        const std::string why = error ? error->message : "unknown error";
        if (error)
            g_error_free(error);
        throw std::runtime_error("cannot read " + svg.string() + ": " + why);
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        Surface icon(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
        cairo_t* cr = cairo_create(icon.s);
        // The drawing is fitted into this square, so each size is rendered from the vector source
        // and not scaled down from a larger picture.
        const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
        const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
        cairo_destroy(cr);
        if (!ok) {
            const std::string why = error ? error->message : "unknown error";
            if (error)
                g_error_free(error);
            // The handle is a plain reference with no owner object, so it is released by hand
            // before the throw.
            g_object_unref(handle);
            throw std::runtime_error("cannot render " + svg.string() + ": " + why);
        }
        writePng(icon.s, dir / ("tessaro-" + std::to_string(size) + ".png"));
    }
    g_object_unref(handle);
    // Without the overwrite option a second run into the same folder would throw here.
    fs::copy_file(svg, dir / "tessaro.svg", fs::copy_options::overwrite_existing);
}

}  // namespace

// Returns 2 for wrong usage, 1 when a picture cannot be made and 0 on success. Files written
// before a failure stay in the folder.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: tessaro-pictures OUTPUT_DIR BANNER_FONT_FILE APP_ICON_SVG\n";
        return 2;
    }
    try {
        const fs::path dir = argv[1];
        fs::create_directories(dir);
        // A function's position gives its file name: drawDeal makes tool0 and drawNextPicture
        // tool5. Reordering a table therefore changes which picture each name holds, and its
        // length must match the loop count below.
        void (*const tools[])(cairo_t*) = {drawDeal, drawDiscard, drawFold,
                                           drawCall, drawRaise,   drawNextPicture};
        void (*const menus[])(cairo_t*) = {drawNewGame, drawExit, drawHome, drawAbout};
        // Both scales together give 24 tool files, as each of the six has a grey twin, and 8 menu
        // files.
        for (int scale : {1, 2}) {
            writeBanner(dir, argv[2], scale);
            for (int k = 0; k < 6; ++k)
                writeIcon(dir, "tool" + std::to_string(k), tools[k], true, scale);
            for (int k = 0; k < 4; ++k)
                writeIcon(dir, "menu" + std::to_string(k), menus[k], false, scale);
        }
        writeAppIcons(dir, argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "tessaro-pictures: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
