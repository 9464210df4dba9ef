/*
 * Draws card backs as vector shapes with cairo and returns them as PNG pictures. draw_backs runs
 * through the designs at scales 1 and 2. For each pair draw_back sets up a surface measured in
 * design units, paints the white card, clips to the panel and calls the matching function from
 * kDesigns, so a design may draw past the panel's edge. The path helpers extend cairo's current
 * path and leave colour, fill and stroke to their caller, which lets one fill cover a whole
 * pattern. Cairo errors gather in the context and are checked once, after the drawing.
 */
#include "backs.h"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <cairo.h>

#include "png_encode.h"
#include "resources/card_file_format.h"

namespace cardmaker {

namespace {

using tessaro::card_file::kBaseHeight;
using tessaro::card_file::kBaseWidth;
using tessaro::card_file::kFirstBack;

// Every back is designed on the 146x194 grid and drawn at each scale with
// scaled coordinates. Pattern periods stay at 10 units or more so that the
// 73x97 picture keeps its contrast instead of averaging to a flat tone.
constexpr double kW = 146;
constexpr double kH = 194;
constexpr double kCornerRadius = 5;  // as round as the faces' corners
constexpr double kBorder = 8;        // white margin around the patterned panel
constexpr double kPanelX = kBorder;
constexpr double kPanelY = kBorder;
constexpr double kPanelW = kW - 2 * kBorder;
constexpr double kPanelH = kH - 2 * kBorder;
constexpr double kCx = kW / 2;
constexpr double kCy = kH / 2;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(unsigned value) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

void set(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// The y axis points down, so growing angles run clockwise: top right, bottom right, bottom left,
// top left. cairo_arc draws a line from the current point to its start, which makes three edges;
// closing the path makes the fourth.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Points are transformed as they join the path, and the path outlives cairo_restore. A later
// stroke therefore keeps an even line width instead of being stretched by rx and ry.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Suit shapes as paths in a box of height `size` centred on (x, y).
enum class Suit { kClub, kDiamond, kHeart, kSpade };

// The shapes run from about -0.5 to 0.5 before scaling, so a size of 28 reaches about 14 units
// above and below y. As in ellipse, the path survives the restore for the caller to fill.
void suit_path(cairo_t* cr, Suit suit, double x, double y, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size, size);
    cairo_new_sub_path(cr);
    switch (suit) {
        case Suit::kDiamond:
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, 0.12, -0.3, 0.25, -0.14, 0.38, 0);
            cairo_curve_to(cr, 0.25, 0.14, 0.12, 0.3, 0, 0.5);
            cairo_curve_to(cr, -0.12, 0.3, -0.25, 0.14, -0.38, 0);
            cairo_curve_to(cr, -0.25, -0.14, -0.12, -0.3, 0, -0.5);
            break;
        case Suit::kHeart:
            cairo_move_to(cr, 0, 0.48);
            cairo_curve_to(cr, -0.16, 0.3, -0.48, 0.1, -0.48, -0.16);
            cairo_curve_to(cr, -0.48, -0.5, -0.06, -0.52, 0, -0.24);
            cairo_curve_to(cr, 0.06, -0.52, 0.48, -0.5, 0.48, -0.16);
            cairo_curve_to(cr, 0.48, 0.1, 0.16, 0.3, 0, 0.48);
            break;
        case Suit::kSpade:
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, -0.16, -0.3, -0.46, -0.12, -0.46, 0.1);
            cairo_curve_to(cr, -0.46, 0.36, -0.1, 0.4, -0.03, 0.18);
            cairo_curve_to(cr, -0.06, 0.34, -0.12, 0.44, -0.2, 0.5);
            cairo_line_to(cr, 0.2, 0.5);
            cairo_curve_to(cr, 0.12, 0.44, 0.06, 0.34, 0.03, 0.18);
            cairo_curve_to(cr, 0.1, 0.4, 0.46, 0.36, 0.46, 0.1);
            cairo_curve_to(cr, 0.46, -0.12, 0.16, -0.3, 0, -0.5);
            break;
        case Suit::kClub:
            cairo_arc(cr, 0, -0.24, 0.22, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_arc(cr, -0.24, 0.1, 0.22, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.24, 0.1, 0.22, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -0.05, 0.05);
            cairo_curve_to(cr, -0.05, 0.3, -0.12, 0.44, -0.2, 0.5);
            cairo_line_to(cr, 0.2, 0.5);
            cairo_curve_to(cr, 0.12, 0.44, 0.05, 0.3, 0.05, 0.05);
            cairo_close_path(cr);
            break;
    }
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star_path(cairo_t* cr, double x, double y, double radius) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Even points lie on the outer radius and odd ones at 0.42 of it. Steps of 36 degrees from
        // straight up give five tips; with radius 5.2 the inner points sit at about 2.18.
        const double r = i % 2 == 0 ? radius : radius * 0.42;
        const double a = -kPi / 2 + i * kPi / 5;
        const double px = x + r * std::cos(a);
        const double py = y + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
}

// Calls f(x, y) for a grid of points centred on the card, covering the
// panel with one period to spare on each side; odd rows shift by `shift`.
void grid(double dx, double dy, double shift, const std::function<void(double, double)>& f) {
    // Counted per side of the centre: for dx 14, 73 / 14 is 5.2, rounded up to 6, plus 1 gives 7,
    // so i runs over 15 columns.
    const int nx = static_cast<int>(std::ceil(kW / 2 / dx)) + 1;
    const int ny = static_cast<int>(std::ceil(kH / 2 / dy)) + 1;
    for (int j = -ny; j <= ny; ++j) {
        // j % 2 is -1 for negative odd rows, hence the test against 0 rather than 1.
        const double row_shift = (j % 2 != 0) ? shift : 0;
        for (int i = -nx; i <= nx; ++i) {
            f(kCx + i * dx + row_shift, kCy + j * dy);
        }
    }
}

// A framed oval in the middle of the card with a suit sign in it.
void medallion(cairo_t* cr, Suit suit, Rgb ring, Rgb inside, Rgb sign, double rx = 21,
               double ry = 27) {
    // The backing hides the pattern to 5 units past the ring's centre line. With rx 21 the ring
    // spans 19 to 23 along x, and the `inside` colour shows for 3 more units, out to 26.
    ellipse(cr, kCx, kCy, rx + 5, ry + 5);
    set(cr, inside);
    cairo_fill(cr);
    ellipse(cr, kCx, kCy, rx, ry);
    set(cr, ring);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    suit_path(cr, suit, kCx, kCy, 28);
    set(cr, sign);
    cairo_fill(cr);
}

// Adds parallel lines without stroking, so several calls can share one stroke. Angle 0 is upright,
// positive angles turn clockwise, and `period` is measured at right angles to the lines.
void lines_at_angle(cairo_t* cr, double angle, double period) {
    // The card's diagonal, about 242.8 units, exceeds the distance from the centre to a corner, so
    // the lines cross the whole card at any angle. A period of 12 gives n = 21, or 43 lines.
    const double reach = std::hypot(kW, kH);
    cairo_save(cr);
    cairo_translate(cr, kCx, kCy);
    cairo_rotate(cr, angle);
    // One line passes through the centre, so the pattern is symmetric.
    const int n = static_cast<int>(reach / period) + 1;
    for (int k = -n; k <= n; ++k) {
        const double d = k * period;
        cairo_move_to(cr, d, -reach);
        cairo_line_to(cr, d, reach);
    }
    cairo_restore(cr);
}

// 54: a navy lattice of double lines.
void lattice(cairo_t* cr) {
    set(cr, hex(0x1b2a6b));
    cairo_paint(cr);
    const double angle = std::atan2(1.0, 1.2);
    cairo_set_line_width(cr, 1.6);
    set(cr, hex(0xa9bcf5));
    for (double side : {-1.0, 1.0}) {
        for (double offset : {-1.6, 1.6}) {
            cairo_save(cr);
            // The shift happens before the rotation, so the lines of a pair lie 3.2 units apart
            // along x. Measured across them that is about 2.5, which leaves a gap of nearly 0.9
            // between strokes 1.6 wide.
            cairo_translate(cr, offset, 0);
            lines_at_angle(cr, side * angle, 14);
            cairo_restore(cr);
        }
    }
    cairo_stroke(cr);
}

// A checkerboard of diamonds dw wide and dh high, one centred on the card.
void diamond_checks(cairo_t* cr, double dw, double dh) {
    // Diamonds touch at their corners and cover half of the area; the background shows between
    // them as diamonds of the same size.
    grid(dw, dh, 0, [&](double x, double y) {
        cairo_move_to(cr, x, y - dh / 2);
        cairo_line_to(cr, x + dw / 2, y);
        cairo_line_to(cr, x, y + dh / 2);
        cairo_line_to(cr, x - dw / 2, y);
        cairo_close_path(cr);
    });
    cairo_fill(cr);
}

// 55: burgundy argyle: two-tone diamonds with a fine overcheck through their centres.
void argyle(cairo_t* cr) {
    set(cr, hex(0x7a1530));
    cairo_paint(cr);
    const double dw = 28;
    const double dh = 36;
    set(cr, hex(0xb0405c));
    diamond_checks(cr, dw, dh);
    set(cr, hex(0xf3d3da));
    cairo_set_line_width(cr, 1.3);
    const double angle = std::atan2(dw, dh);
    // Lines parallel to the diamonds' edges and through their centres lie this far apart: 1008 /
    // 45.6, about 22.1 units. Angle and period both derive from dw and dh, so the overcheck
    // follows a change of either.
    const double period = dw * dh / std::hypot(dw, dh);
    lines_at_angle(cr, angle, period);
    lines_at_angle(cr, -angle, period);
    cairo_stroke(cr);
}

// 56: teal dots with a heart medallion.
void dots(cairo_t* cr) {
    set(cr, hex(0x0d6b66));
    cairo_paint(cr);
    set(cr, hex(0x86dccf));
    grid(14, 12, 7, [&](double x, double y) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 3.4, 0, 2 * kPi);
    });
    cairo_fill(cr);
    medallion(cr, Suit::kHeart, hex(0x86dccf), hex(0x0d6b66), hex(0x86dccf), 20, 26);
}

// 57: orange chevrons.
void chevrons(cairo_t* cr) {
    set(cr, hex(0xc4520f));
    cairo_paint(cr);
    set(cr, hex(0xf7c98a));
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    const double period = 16;
    const double half = 8;
    const double rise = 6;
    // The zigzags run from x -23 to 169 at heights from -15 to 209, so their ends fall outside the
    // panel and are clipped. The values are whole numbers, so the loop reaches its last row
    // exactly.
    for (double y = kCy - 7 * period; y <= kCy + 7 * period; y += period) {
        cairo_move_to(cr, kCx - 6 * 2 * half, y + rise / 2);
        for (int i = -6; i < 6; ++i) {
            const double x = kCx + i * 2 * half;
            cairo_line_to(cr, x + half, y - rise / 2);
            cairo_line_to(cr, x + 2 * half, y + rise / 2);
        }
    }
    cairo_stroke(cr);
}

// 58: purple harlequin: tall diamonds in two purples, a pale dot where they meet.
void harlequin(cairo_t* cr) {
    set(cr, hex(0x4a1f73));
    cairo_paint(cr);
    const double dw = 20;
    const double dh = 32;
    set(cr, hex(0x9063c9));
    diamond_checks(cr, dw, dh);
    set(cr, hex(0xe6d8f7));
    grid(dw, dh, 0, [&](double x, double y) {
        cairo_new_sub_path(cr);
        // This is the side corner shared by two neighbours in a row; the corners above and below a
        // diamond get no dot.
        cairo_arc(cr, x + dw / 2, y, 2.4, 0, 2 * kPi);
    });
    cairo_fill(cr);
}

// 59: red diagonal stripes with a spade medallion.
void stripes(cairo_t* cr) {
    set(cr, hex(0xb01c24));
    cairo_paint(cr);
    set(cr, hex(0xdc545a));
    cairo_set_line_width(cr, 5);
    lines_at_angle(cr, kPi / 4, 12);
    cairo_stroke(cr);
    medallion(cr, Suit::kSpade, hex(0xb01c24), hex(0xffffff), hex(0xb01c24));
}

// 60: cerulean fish scales.
void scales(cairo_t* cr) {
    set(cr, hex(0x1a78b8));
    cairo_paint(cr);
    const double r = 9;
    cairo_set_line_width(cr, 1.8);
    set(cr, hex(0xd2ecfb));
    // Rows from the bottom up, so that each row's arcs overlap the one below.
    for (int j = 12; j >= -12; --j) {
        const double y = kCy + j * r;
        const double shift = (j % 2 != 0) ? r : 0;
        for (int i = -6; i <= 6; ++i) {
            const double x = kCx + i * 2 * r + shift;
            cairo_new_sub_path(cr);
            // Angles 0 to pi give the lower half circle. The arc stays open: a fill closes it by
            // itself, while the stroke follows the curve and puts no line across the top.
            cairo_arc(cr, x, y, r, 0, kPi);
            set(cr, hex(0x1a78b8));
            cairo_fill_preserve(cr);
            set(cr, hex(0xd2ecfb));
            cairo_stroke(cr);
        }
    }
}

// 61: gold stars on midnight.
void stars(cairo_t* cr) {
    set(cr, hex(0x151a3d));
    cairo_paint(cr);
    set(cr, hex(0xf0c444));
    grid(18, 16, 9, [&](double x, double y) { star_path(cr, x, y, 5.2); });
    cairo_fill(cr);
}

// 62: green and red tartan.
void tartan(cairo_t* cr) {
    set(cr, hex(0x1d5a2d));
    cairo_paint(cr);
    const double period = 32;
    for (bool vertical : {false, true}) {
        for (int i = -4; i <= 4; ++i) {
            // In a period of 32, red covers c - 7 to c + 7 and dark green c + 13 to c + 19, with 6
            // units of plain green on either side.
            const double c = (vertical ? kCx : kCy) + i * period;
            set(cr, hex(0xa3262a), 0.62);
            if (vertical) {
                cairo_rectangle(cr, c - 7, 0, 14, kH);
            } else {
                cairo_rectangle(cr, 0, c - 7, kW, 14);
            }
            // Bands are filled one at a time because they are translucent: where two cross, both
            // tint the ground. In a single path a crossing would be tinted once.
            cairo_fill(cr);
            set(cr, hex(0x0d2e17), 0.55);
            const double d = c + period / 2;
            if (vertical) {
                cairo_rectangle(cr, d - 3, 0, 6, kH);
            } else {
                cairo_rectangle(cr, 0, d - 3, kW, 6);
            }
            cairo_fill(cr);
        }
    }
    set(cr, hex(0xf2d24b));
    cairo_set_line_width(cr, 1.6);
    for (int i = -4; i <= 4; ++i) {
        cairo_move_to(cr, kCx + i * period, 0);
        cairo_line_to(cr, kCx + i * period, kH);
        cairo_move_to(cr, 0, kCy + i * period);
        cairo_line_to(cr, kW, kCy + i * period);
    }
    cairo_stroke(cr);
}

// 63: magenta sunburst with a diamond medallion.
void sunburst(cairo_t* cr) {
    set(cr, hex(0x9c1d5c));
    cairo_paint(cr);
    set(cr, hex(0xd0488c));
    const int rays = 36;
    const double reach = kH;
    // Every second sector is filled, which gives 18 wedges of 10 degrees; i = 2 covers 20 to 30
    // degrees.
    for (int i = 0; i < rays; i += 2) {
        const double a0 = 2 * kPi * i / rays;
        const double a1 = 2 * kPi * (i + 1) / rays;
        cairo_move_to(cr, kCx, kCy);
        cairo_line_to(cr, kCx + reach * std::cos(a0), kCy + reach * std::sin(a0));
        cairo_line_to(cr, kCx + reach * std::cos(a1), kCy + reach * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    medallion(cr, Suit::kDiamond, hex(0xf6c6de), hex(0x9c1d5c), hex(0xf6c6de));
}

// 64: the four suits tiled on pale slate.
void suits(cairo_t* cr) {
    set(cr, hex(0xdfe5ee));
    cairo_paint(cr);
    const Rgb red = hex(0xc3283b);
    const Rgb dark = hex(0x2c3a50);
    int row = 0;
    const double dx = 22;
    const double dy = 22;
    for (double y = kCy - 4.5 * dy; y <= kCy + 4.5 * dy; y += dy, ++row) {
        int col = 0;
        const double shift = row % 2 != 0 ? dx / 2 : 0;
        for (double x = kCx - 4 * dx + shift; x <= kCx + 4 * dx; x += dx, ++col) {
            // The cast relies on Suit's values being 0 to 3. Row 0 starts with club, row 1 two
            // suits further on with heart, and row 2 with club again.
            const Suit suit = static_cast<Suit>((col + 2 * row) % 4);
            suit_path(cr, suit, x, y, 13);
            set(cr, suit == Suit::kHeart || suit == Suit::kDiamond ? red : dark);
            cairo_fill(cr);
        }
    }
}

// 65: olive basket weave.
void basket(cairo_t* cr) {
    set(cr, hex(0x3d4814));
    cairo_paint(cr);
    const double block = 20;
    const double bar = block / 3;
    set(cr, hex(0xb3c25a));
    for (int j = -6; j <= 6; ++j) {
        for (int i = -5; i <= 5; ++i) {
            const double x = kCx + i * block - block / 2;
            const double y = kCy + j * block - block / 2;
            for (int k = 0; k < 3; ++k) {
                // Blocks alternate between three lying and three standing bars. A negative odd sum
                // leaves -1, so comparing with 0 works on both sides of the centre.
                if ((i + j) % 2 == 0) {
                    cairo_rectangle(cr, x + 1, y + k * bar + 1, block - 2, bar - 2);
                } else {
                    cairo_rectangle(cr, x + k * bar + 1, y + 1, bar - 2, block - 2);
                }
            }
        }
    }
    cairo_fill(cr);
}

using Design = void (*)(cairo_t*);
// The position fixes the card number: entry i becomes kFirstBack + i, so reordering renumbers the
// backs. With fewer than kBackCount entries this would still compile, and draw_back would call a
// null pointer.
constexpr Design kDesigns[kBackCount] = {lattice, argyle, dots,   chevrons, harlequin, stripes,
                                         scales,  stars,  tartan, sunburst, suits,     basket};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

Picture draw_back(int index, int scale) {
    const int width = kBaseWidth * scale;
    const int height = kBaseHeight * scale;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, width / kW, height / kH);
    const double pixel = kW / width;  // one device pixel in design units

    // The card: a white rounded card with a fine grey edge, corners transparent.
    rounded_rect(cr, 0, 0, kW, kH, kCornerRadius);
    set(cr, hex(0x5c5c5c));
    cairo_fill(cr);
    // The inset leaves an edge one device pixel wide at either scale. Taking the same amount off
    // the radius keeps both corner arcs on one centre: with a pixel of 2 units, 5 - 2 = 3.
    rounded_rect(cr, pixel, pixel, kW - 2 * pixel, kH - 2 * pixel, kCornerRadius - pixel);
    set(cr, hex(0xffffff));
    cairo_fill(cr);

    // The pattern, clipped to the panel inside the white border.
    cairo_save(cr);
    rounded_rect(cr, kPanelX, kPanelY, kPanelW, kPanelH, 3);
    cairo_clip(cr);
    kDesigns[index](cr);
    cairo_restore(cr);

    // A context keeps its first error and ignores later drawing, and one created on a failed
    // surface starts out in error, so this check covers the calls above. The status must be read
    // before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot draw back " + std::to_string(kFirstBack + index) + ": " +
                                 cairo_status_to_string(status));
    }
    return Picture{kFirstBack + index, scale, width, height, encode_png(surface.get())};
}

}  // namespace

std::vector<Picture> draw_backs() {
    std::vector<Picture> backs;
    for (int i = 0; i < kBackCount; ++i) {
        for (int scale = 1; scale <= 2; ++scale) {
            backs.push_back(draw_back(i, scale));
        }
    }
    return backs;
}

}  // namespace cardmaker
