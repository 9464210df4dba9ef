#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/jpeg.h"
#include "resources/partner_pictures.h"

namespace tessaro {
namespace {

// Mean colour over the picture, per channel.
std::array<double, 3> mean_colour(const RgbImage& image) {
    std::array<double, 3> sum{};
    for (std::size_t i = 0; i < image.rgb.size(); ++i) {
        sum[i % 3] += image.rgb[i];
    }
    const double pixels = static_cast<double>(image.width) * image.height;
    for (double& s : sum) {
        s /= pixels;
    }
    return sum;
}

// How many different colours (to 4 bits a channel) the picture holds: a
// drawing has many, a blank or grey-filled one a handful.
std::size_t colours(const RgbImage& image) {
    std::set<int> seen;
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
        seen.insert((image.rgb[i] >> 4) << 8 | (image.rgb[i + 1] >> 4) << 4 |
                    image.rgb[i + 2] >> 4);
    }
    return seen.size();
}

TEST(PartnerPictures, EveryPictureDecodesAtItsSize) {
    std::set<std::string> distinct;
    for (int girl = 1; girl <= 12; ++girl) {
        SCOPED_TRACE("partner " + std::to_string(girl));
        std::vector<RgbImage> pictures;
        for (int picture = 0; picture <= 5; ++picture) {
            SCOPED_TRACE("picture " + std::to_string(picture));
            const auto data = partner_jpeg(girl, picture);
            distinct.emplace(data.begin(), data.end());
            pictures.push_back(decode_jpeg(data));
            const RgbImage& image = pictures.back();
            if (picture == 0) {
                EXPECT_EQ(image.height, 300);
                EXPECT_GE(image.width, 193);
                EXPECT_LE(image.width, 224);
            } else {
                EXPECT_EQ(image.height, 370);
                EXPECT_GE(image.width, 238);
                EXPECT_LE(image.width, 277);
            }
            EXPECT_GT(colours(image), 200u);
        }
        // The preview is stage 1 made smaller: same proportions, same colours.
        const RgbImage& preview = pictures[0];
        const RgbImage& stage1 = pictures[1];
        EXPECT_NEAR(preview.width, stage1.width * 300.0 / 370.0, 1.0);
        const auto a = mean_colour(preview);
        const auto b = mean_colour(stage1);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(a[c], b[c], 4.0) << "channel " << c;
        }
    }
    EXPECT_EQ(distinct.size(), 72u) << "two picture slots hold the same picture";
}

TEST(PartnerPictures, SplashIs209By300) {
    const RgbImage splash = decode_jpeg(splash_jpeg());
    EXPECT_EQ(splash.width, 209);
    EXPECT_EQ(splash.height, 300);
    EXPECT_GT(colours(splash), 200u);
}

// Mean difference per channel between the picture and the one twice its
// size taken down by averaging each 2x2 block.
double difference_from_halved(const RgbImage& small, const RgbImage& large) {
    double sum = 0;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int xx, int yy) {
                    return large.rgb[(static_cast<std::size_t>(yy) * large.width + xx) * 3 + c];
                };
                const double halved = (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) +
                                       at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) /
                                      4.0;
                sum += std::abs(halved -
                                small.rgb[(static_cast<std::size_t>(y) * small.width + x) * 3 + c]);
            }
        }
    }
    return sum / (static_cast<double>(small.width) * small.height * 3);
}

// Every picture at 2x is the same drawing as at 1x with twice the pixels in
// each direction: exactly twice the size (so that it covers the same place
// on screen) and, taken down again, close to the 1x picture.
TEST(PartnerPictures, DoubleSizePicturesMatchTheirPlainOnes) {
    struct Slot {
        std::string name;
        std::span<const std::uint8_t> plain;
        std::span<const std::uint8_t> doubled;
    };
    std::vector<Slot> slots;
    for (int girl = 1; girl <= 12; ++girl) {
        for (int picture = 0; picture <= 5; ++picture) {
            slots.push_back(
                {"partner " + std::to_string(girl) + " picture " + std::to_string(picture),
                 partner_jpeg(girl, picture, 1), partner_jpeg(girl, picture, 2)});
        }
    }
    slots.push_back({"splash", splash_jpeg(1), splash_jpeg(2)});
    std::set<std::string> distinct;
    for (const Slot& slot : slots) {
        SCOPED_TRACE(slot.name);
        distinct.emplace(slot.doubled.begin(), slot.doubled.end());
        const RgbImage plain = decode_jpeg(slot.plain);
        const RgbImage doubled = decode_jpeg(slot.doubled);
        ASSERT_EQ(doubled.width, plain.width * 2);
        ASSERT_EQ(doubled.height, plain.height * 2);
        EXPECT_LT(difference_from_halved(plain, doubled), 4.0);
    }
    EXPECT_EQ(distinct.size(), slots.size()) << "two 2x slots hold the same picture";
}

// The pictures the program carries are to stay under 12 MB in all; the
// banner and icons (both sizes) take about 0.25 MB of that, these the rest.
TEST(PartnerPictures, AllOfThemStayWithinTheirShareOfTwelveMegabytes) {
    std::size_t total = 0;
    for (int scale : {1, 2}) {
        for (int girl = 1; girl <= 12; ++girl) {
            for (int picture = 0; picture <= 5; ++picture) {
                total += partner_jpeg(girl, picture, scale).size();
            }
        }
        total += splash_jpeg(scale).size();
    }
    EXPECT_LT(total, 11'500'000u);
}

TEST(PartnerPictures, RefusesNumbersOutOfRange) {
    for (const auto& [girl, picture] : {std::pair{0, 1}, {13, 1}, {1, -1}, {1, 6}, {-5, 0}}) {
        EXPECT_THROW(partner_jpeg(girl, picture), std::out_of_range) << girl << " " << picture;
        EXPECT_THROW(partner_jpeg(girl, picture, 2), std::out_of_range) << girl << " " << picture;
    }
    for (int scale : {0, 3, -1}) {
        EXPECT_THROW(partner_jpeg(1, 1, scale), std::out_of_range) << "scale " << scale;
        EXPECT_THROW(splash_jpeg(scale), std::out_of_range) << "scale " << scale;
    }
}

}  // namespace
}  // namespace tessaro
