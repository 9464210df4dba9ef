#include "resources/partner_pictures.h"

#include <cstddef>
#include <stdexcept>
#include <string>

// The JPEG data and, for each picture, its offset into the data and its size
// (partner_pictures_data.cpp, generated at build time): partner 1..12 with
// her preview and five stages each, then the splash; all of it at 1x, then
// all of it again at 2x.
extern "C" {
extern const std::uint8_t tessaro_partner_pictures_data[];
extern const std::uint64_t tessaro_partner_pictures_index[];
}

namespace tessaro {

namespace {

constexpr int kPartners = 12;
constexpr int kPicturesEach = 6;
constexpr int kSplash = kPartners * kPicturesEach;
constexpr int kPicturesPerScale = kSplash + 1;

void check_scale(int scale) {
    if (scale != 1 && scale != 2) {
        throw std::out_of_range("no pictures at scale " + std::to_string(scale));
    }
}

std::span<const std::uint8_t> picture_data(int n, int scale) {
    const auto at = static_cast<std::size_t>((scale - 1) * kPicturesPerScale + n) * 2;
    return {tessaro_partner_pictures_data + tessaro_partner_pictures_index[at],
            static_cast<std::size_t>(tessaro_partner_pictures_index[at + 1])};
}

}  // namespace

std::span<const std::uint8_t> partner_jpeg(int girl, int picture, int scale) {
    if (girl < 1 || girl > kPartners || picture < 0 || picture >= kPicturesEach) {
        throw std::out_of_range("no partner picture " + std::to_string(picture) + " for partner " +
                                std::to_string(girl));
    }
    check_scale(scale);
    return picture_data((girl - 1) * kPicturesEach + picture, scale);
}

std::span<const std::uint8_t> splash_jpeg(int scale) {
    check_scale(scale);
    return picture_data(kSplash, scale);
}

}  // namespace tessaro
