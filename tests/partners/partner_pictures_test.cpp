#include <gtest/gtest.h>

#include <array>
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

TEST(PartnerPictures, RefusesNumbersOutOfRange) {
    for (const auto& [girl, picture] : {std::pair{0, 1}, {13, 1}, {1, -1}, {1, 6}, {-5, 0}}) {
        EXPECT_THROW(partner_jpeg(girl, picture), std::out_of_range) << girl << " " << picture;
    }
}

}  // namespace
}  // namespace tessaro
