/*
 * Renders the cards of an SVG deck to PNG pictures, one element at a time. render_faces loads the
 * deck once and builds an element id and a card number for each suit and rank; render_card asks
 * card_rect where that element lies, scales the document so that the card fills the surface, and
 * encodes the result. Failures in GLib, librsvg or cairo surface as std::runtime_error.
 */
#include "faces.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include <librsvg/rsvg.h>

#include "png_encode.h"
#include "resources/card_file_format.h"

namespace cardmaker {

namespace {

using tessaro::card_file::kBaseHeight;
using tessaro::card_file::kBaseWidth;

// The order of both tables sets the card numbers and, with the suit name first, the element ids;
// the spelling must match the deck.
constexpr std::array<const char*, 4> kSuits = {"club", "diamond", "heart", "spade"};
constexpr std::array<const char*, 13> kRanks = {"1", "2", "3",  "4",    "5",     "6",   "7",
                                                "8", "9", "10", "jack", "queen", "king"};

struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Takes ownership of the error: the text is copied before g_error_free releases it, and the caller
// must not use the pointer afterwards. Null is accepted.
std::string take_message(GError* error) {
    std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) {
        g_error_free(error);
    }
    return message;
}

// The card's own rectangle in document coordinates (the logical rectangle:
// the ink rectangle would shift cards whose ornaments overhang).
RsvgRectangle card_rect(RsvgHandle* handle, const RsvgRectangle& document, const std::string& id) {
    RsvgRectangle ink{};
    RsvgRectangle logical{};
    GError* error = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(handle, id.c_str(), &document, &ink, &logical,
                                            &error)) {
        throw std::runtime_error("deck has no element " + id + ": " + take_message(error));
    }
    if (logical.width <= 0 || logical.height <= 0) {
        throw std::runtime_error("deck element " + id + " is empty");
    }
    return logical;
}

Picture render_card(RsvgHandle* handle, const RsvgRectangle& document, const std::string& id,
                    int number, int scale) {
    const RsvgRectangle card = card_rect(handle, document, id);
    const int width = kBaseWidth * scale;
    const int height = kBaseHeight * scale;
    // The deck is in poker proportions (w:h about 0.715); the pictures are a
    // little wider, so the card is stretched about 5 % across to fill them.
    const double sx = width / card.width;
    const double sy = height / card.height;
    // The whole document is scaled and then shifted so that the card's top left corner lands on
    // (0, 0). For a card at x 100 and 50 wide drawn 73 pixels wide, sx is 1.46 and the viewport
    // starts at -146.
    const RsvgRectangle viewport{-card.x * sx, -card.y * sy, document.width * sx,
                                 document.height * sy};

    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(surface.get());
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_layer(handle, cr, id.c_str(), &viewport, &error);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // The librsvg failure is reported first because it carries its own message; the status read
    // above covers errors left in the cairo context.
    if (!drawn) {
        throw std::runtime_error("cannot draw " + id + ": " + take_message(error));
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot draw " + id + ": " + cairo_status_to_string(status));
    }
    return Picture{number, scale, width, height, encode_png(surface.get())};
}

}  // namespace

std::vector<Picture> render_faces(const std::filesystem::path& deck) {
    GError* error = nullptr;
    Handle handle(rsvg_handle_new_from_file(deck.c_str(), &error));
    if (!handle) {
        throw std::runtime_error("cannot read deck " + deck.string() + ": " + take_message(error));
    }
    gdouble doc_width = 0;
    gdouble doc_height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &doc_width, &doc_height)) {
        throw std::runtime_error("deck " + deck.string() + " has no size in pixels");
    }
    const RsvgRectangle document{0, 0, doc_width, doc_height};

    std::vector<Picture> faces;
    for (int block = 0; block < 4; ++block) {
        for (int position = 0; position < 13; ++position) {
            // Block 2 and position 11 give "#heart_queen" and the number 13 * 2 + 11 + 1 = 38.
            const std::string id = std::string("#") + kSuits[block] + "_" + kRanks[position];
            const int number = 13 * block + position + 1;
            for (int scale = 1; scale <= 2; ++scale) {
                faces.push_back(render_card(handle.get(), document, id, number, scale));
            }
        }
    }
    return faces;
}

}  // namespace cardmaker
