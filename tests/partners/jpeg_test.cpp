#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "resources/jpeg.h"
#include "resources/partner_pictures.h"

// Damaged JPEG data must end in JpegError: never a crash, never exit() (the
// default libjpeg error handler's way out), never a half-grey picture.

namespace tessaro {
namespace {

std::vector<std::uint8_t> good() {
    const auto data = partner_jpeg(1, 1);
    return {data.begin(), data.end()};
}

// Offset of the first marker 0xFF <code> in data.
std::size_t marker(const std::vector<std::uint8_t>& data, std::uint8_t code) {
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
        if (data[i] == 0xFF && data[i + 1] == code) {
            return i;
        }
    }
    ADD_FAILURE() << "no marker " << int{code};
    return 0;
}

// Decodes data, expecting JpegError; returns its message.
std::string expect_refused(const std::vector<std::uint8_t>& data, const std::string& what) {
    SCOPED_TRACE(what);
    try {
        const RgbImage image = decode_jpeg(data);
        ADD_FAILURE() << "decoded " << image.width << "x" << image.height;
    } catch (const JpegError& e) {
        EXPECT_NE(std::string(e.what()).find("JPEG"), std::string::npos) << e.what();
        return e.what();
    }
    return {};
}

TEST(DecodeJpeg, TruncatedDataIsAnError) {
    const auto data = good();
    const std::size_t sos = marker(data, 0xDA);
    for (const std::size_t cut : {std::size_t{1}, std::size_t{2}, std::size_t{20}, sos, sos + 40,
                                  data.size() / 2, data.size() * 9 / 10, data.size() - 2}) {
        expect_refused({data.begin(), data.begin() + static_cast<std::ptrdiff_t>(cut)},
                       "cut at " + std::to_string(cut) + " of " + std::to_string(data.size()));
    }
}

TEST(DecodeJpeg, EmptyOrGarbageIsAnError) {
    expect_refused({}, "empty");
    std::vector<std::uint8_t> noise(4000);
    std::uint32_t x = 12345;
    for (auto& b : noise) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    expect_refused(noise, "noise");
    noise[0] = 0xFF;
    noise[1] = 0xD8;
    expect_refused(noise, "noise after a start-of-image marker");
    const std::string text = "not a picture at all";
    expect_refused({text.begin(), text.end()}, "text");
}

TEST(DecodeJpeg, CorruptDataIsAnError) {
    const auto data = good();
    const std::size_t sof = marker(data, 0xC0);
    const std::size_t sos = marker(data, 0xDA);

    auto zero_size = data;  // frame header says 0 x 0
    zero_size[sof + 5] = zero_size[sof + 6] = zero_size[sof + 7] = zero_size[sof + 8] = 0;
    expect_refused(zero_size, "zero size");

    auto huge = data;  // frame header says 16384 x 16384: refused before allocating
    huge[sof + 5] = huge[sof + 7] = 0x40;
    huge[sof + 6] = huge[sof + 8] = 0x00;
    EXPECT_NE(expect_refused(huge, "huge size").find("larger than"), std::string::npos);

    auto no_tables = data;  // the Huffman tables' marker becomes an unknown one
    no_tables[marker(data, 0xC4) + 1] = 0xC8;
    expect_refused(no_tables, "no Huffman tables");

    auto scrambled = data;  // a run of markers in the middle of the coded data
    for (std::size_t i = sos + 400; i < sos + 480; i += 2) {
        scrambled[i] = 0xFF;
        scrambled[i + 1] = 0xD3;
    }
    expect_refused(scrambled, "markers inside the coded data");
}

TEST(DecodeJpeg, DecodesAfterFailures) {
    // A failed decode leaves nothing behind that spoils the next one.
    const auto data = good();
    expect_refused({data.begin(), data.begin() + 300}, "cut");
    const RgbImage image = decode_jpeg(data);
    EXPECT_EQ(image.height, 370);
    EXPECT_EQ(image.rgb.size(), static_cast<std::size_t>(image.width) * image.height * 3);
}

}  // namespace
}  // namespace tessaro
