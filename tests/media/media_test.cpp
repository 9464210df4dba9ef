// Checks the sounds, banner and icons the build made against the formats the
// game loads them in.

#include "resources/sound_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Only read from: the test that runs the makers again sends their output to a temporary directory
// and compares it with what lies here.
const fs::path kMediaDir = TESSARO_MEDIA_DIR;

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, not an error, so a missing file surfaces at
// the size check each caller makes first.
Bytes readFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Does no bounds check, so callers must know that four bytes follow. The top byte is widened
// before its shift because a byte promotes to signed int, where 0x80 << 24 would not fit. Bytes 22
// 56 00 00 give 0x5622, which is 22050.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t le16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// PNG stores its numbers high byte first, unlike WAV and BMP: 00 00 00 10 is 16 here.
std::uint32_t be32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}
// The size is tested first, so data that is too short gives false instead of a read past the end.
// Exactly four characters are compared, which is why "fmt " needs its blank.
bool tagAt(const Bytes& b, std::size_t at, const char* tag) {
    return b.size() >= at + 4 && std::equal(tag, tag + 4, b.begin() + static_cast<long>(at));
}

struct WaveCase {
    int sound;  // index in the game's list of sounds
    // Picks how samples are decoded as well as what the header must say: 8 is read as unsigned
    // bytes, anything else as signed 16-bit.
    int bits;
    double seconds;
};

// The file the game loads for the sound.
std::string file(const WaveCase& c) {
    return std::string(tessaro::sound::kNames[static_cast<std::size_t>(c.sound)]) + ".wav";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WaveCase; failures then show the file name instead of raw bytes.
void PrintTo(const WaveCase& c, std::ostream* os) {
    *os << file(c);
}

// Every sound the game plays, with its format and length.
constexpr WaveCase kWaveCases[] = {
    {tessaro::sound::kDeal, 8, 1.27},      {tessaro::sound::kNewGame, 8, 0.10},
    {tessaro::sound::kMoney, 8, 0.38},     {tessaro::sound::kMark, 8, 0.24},
    {tessaro::sound::kShowdown, 16, 1.84},
};
static_assert(std::size(kWaveCases) == tessaro::sound::kCount, "a sound without its check");

class WaveFile : public testing::TestWithParam<WaveCase> {};

// Walks the RIFF chunks, then checks format, length and the samples: loud
// enough to hear, never held at full scale, starting and ending near silence
// so playback does not click.
TEST_P(WaveFile, IsMonoPcmOfTheRightSizeAndLengthAndPlaysCleanly) {
    const WaveCase& c = GetParam();
    const Bytes b = readFile(kMediaDir / file(c));
    ASSERT_GE(b.size(), 12u) << file(c);
    ASSERT_TRUE(tagAt(b, 0, "RIFF") && tagAt(b, 8, "WAVE")) << file(c);
    // The RIFF size leaves out the tag and the size field itself, eight bytes together.
    EXPECT_EQ(le32(b, 4), b.size() - 8) << file(c);

    // Zero can stand for "not found" because the first chunk's body cannot start before offset 20.
    std::size_t fmt = 0, data = 0, dataSize = 0;
    // Chunks start after "RIFF", the size and "WAVE". The condition asks for a whole eight-byte
    // chunk header, so reading the size below stays in range.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::size_t size = le32(b, at + 4);
        ASSERT_LE(at + 8 + size, b.size()) << file(c) << ": chunk runs past the end";
        if (tagAt(b, at, "fmt "))
            fmt = at + 8;
        if (tagAt(b, at, "data")) {
            data = at + 8;
            dataSize = size;
        }
        // Chunks are padded to an even length and the pad byte is not counted in their size: a
        // body of 5 bytes moves the offset on by 14.
        at += 8 + size + size % 2;
    }
    ASSERT_NE(fmt, 0u) << file(c);
    ASSERT_NE(data, 0u) << file(c);
    const int bytesPerSample = c.bits / 8;
    EXPECT_EQ(le16(b, fmt), 1) << file(c) << ": PCM";
    EXPECT_EQ(le16(b, fmt + 2), 1) << file(c) << ": mono";
    EXPECT_EQ(le32(b, fmt + 4), 22050u) << file(c);
    EXPECT_EQ(le32(b, fmt + 8), 22050u * bytesPerSample) << file(c);
    EXPECT_EQ(le16(b, fmt + 12), bytesPerSample) << file(c);
    // Fatal, unlike the checks before it, because the decoding below relies on this width.
    ASSERT_EQ(le16(b, fmt + 14), c.bits) << file(c);
    ASSERT_EQ(dataSize % bytesPerSample, 0u) << file(c);

    // With one channel a sample is a whole frame, so samples over the rate give seconds: 1.27 s is
    // about 28,000 samples, and the tolerance of 0.02 s is 441.
    const std::size_t count = dataSize / bytesPerSample;
    EXPECT_NEAR(static_cast<double>(count) / 22050, c.seconds, 0.02) << file(c);

    std::vector<double> s(count);  // -1 .. 1
    // 8-bit WAV samples are unsigned around 128, so 0 becomes -1 and 255 becomes 0.992; 16-bit
    // ones are signed, and the cast to int16_t brings the sign back.
    for (std::size_t i = 0; i < count; ++i)
        s[i] = c.bits == 8 ? (b[data + i] - 128) / 128.0
                           : static_cast<std::int16_t>(le16(b, data + 2 * i)) / 32768.0;
    double peak = 0;
    int held = 0, longestHeld = 0;
    for (double v : s) {
        peak = std::max(peak, std::abs(v));
        // Counts neighbouring samples near full scale on either side, and a quieter one starts the
        // count again. At 8 bits only the bytes 0, 1 and 255 qualify. Two in a row pass, three
        // fail.
        held = std::abs(v) > 0.99 ? held + 1 : 0;
        longestHeld = std::max(longestHeld, held);
    }
    EXPECT_GT(peak, 0.25) << file(c) << ": too quiet";
    EXPECT_LT(longestHeld, 3) << file(c) << ": clipped";
    // At 8 bits this leaves three steps around the middle: 3/128 is 0.023, while 4/128 is already
    // 0.031.
    EXPECT_LT(std::abs(s.front()), 0.03) << file(c) << ": starts with a click";
    EXPECT_LT(std::abs(s.back()), 0.03) << file(c) << ": ends with a click";
}

INSTANTIATE_TEST_SUITE_P(Sounds, WaveFile, testing::ValuesIn(kWaveCases));

// The banner is an uncompressed bottom-up 24-bit bitmap, pale letters on the
// table green; banner@2x.bmp is the same drawing at twice the size.
class BannerFile : public testing::TestWithParam<int> {};

TEST_P(BannerFile, IsATwentyFourBitBitmapOfPaleLettersOnTableGreen) {
    const int scale = GetParam();
    const int w = 200 * scale;
    const int h = 50 * scale;
    const Bytes b = readFile(kMediaDir / (scale == 1 ? "banner.bmp" : "banner@2x.bmp"));
    // 54 bytes are the 14-byte file header and the 40-byte info header, which covers all the
    // header reads below.
    ASSERT_GE(b.size(), 54u);
    ASSERT_TRUE(b[0] == 'B' && b[1] == 'M');
    EXPECT_EQ(le32(b, 2), b.size());
    EXPECT_EQ(le32(b, 14), 40u);
    EXPECT_EQ(static_cast<std::int32_t>(le32(b, 18)), w);
    EXPECT_EQ(static_cast<std::int32_t>(le32(b, 22)), h) << "positive height: bottom-up";
    EXPECT_EQ(le16(b, 26), 1);
    ASSERT_EQ(le16(b, 28), 24);
    EXPECT_EQ(le32(b, 30), 0u) << "BI_RGB";
    const std::size_t pixels = le32(b, 10);
    // BMP rows are padded to a multiple of four bytes. Rows of 600 and 1200 bytes already are one,
    // so no padding is added; another width might need it.
    const std::size_t stride = static_cast<std::size_t>(w) * 3;
    // Fatal because pixel() indexes without checks; this equality keeps every x below w and y
    // below h inside the file.
    ASSERT_EQ(b.size(), pixels + stride * static_cast<std::size_t>(h));

    auto pixel = [&](int x, int yFromTop) {
        // The bottom row is stored first, so row 0 from the top is the last one in the file.
        const std::size_t at = pixels + stride * static_cast<std::size_t>(h - 1 - yFromTop) +
                               3 * static_cast<std::size_t>(x);
        return std::array<int, 3>{b[at + 2], b[at + 1], b[at]};  // stored B, G, R
    };
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_EQ(pixel(x, y), (std::array<int, 3>{0, 128, 0})) << x << "," << y;
    int pale = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto p = pixel(x, y);
            // Blue has the lower limit so that cream letters count too; the background of 0, 128,
            // 0 fails on all three channels.
            if (p[0] > 200 && p[1] > 200 && p[2] > 150)
                ++pale;
        }
    // The limit grows with the area: 400 pixels at 1x, 1600 at 2x.
    EXPECT_GT(pale, 400 * scale * scale) << "the name should be written in pale letters";
}

INSTANTIATE_TEST_SUITE_P(Scales, BannerFile, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& p) {
                             return "at" + std::to_string(p.param) + "x";
                         });

struct PngCase {
    std::string name;
    int size;
};

// Gives 40 cases: 16 for each scale and 8 application icons, which have their size in the name and
// no @2x twin.
std::vector<PngCase> pngCases() {
    std::vector<PngCase> cases;
    for (int scale : {1, 2}) {
        const std::string suffix = scale == 1 ? ".png" : "@2x.png";
        for (int k = 0; k < 6; ++k) {
            cases.push_back({"tool" + std::to_string(k) + suffix, 16 * scale});
            cases.push_back({"tool" + std::to_string(k) + "-grey" + suffix, 16 * scale});
        }
        for (int k = 0; k < 4; ++k)
            cases.push_back({"menu" + std::to_string(k) + suffix, 16 * scale});
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        cases.push_back({"tessaro-" + std::to_string(size) + ".png", size});
    return cases;
}

void PrintTo(const PngCase& c, std::ostream* os) {
    *os << c.name;
}

class PngFile : public testing::TestWithParam<PngCase> {};

// Square RGBA PNGs of the named size (the transparency is what lets the icons
// sit on the green tool bar and on the menus).
TEST_P(PngFile, IsASquareRgbaPngOfItsSize) {
    const PngCase& c = GetParam();
    const Bytes b = readFile(kMediaDir / c.name);
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature takes 8 bytes and the IHDR chunk 25, with its length, tag, 13 bytes of data
    // and checksum.
    ASSERT_GE(b.size(), 33u) << c.name;
    ASSERT_TRUE(std::equal(std::begin(signature), std::end(signature), b.begin())) << c.name;
    ASSERT_TRUE(tagAt(b, 12, "IHDR")) << c.name;
    EXPECT_EQ(be32(b, 16), static_cast<std::uint32_t>(c.size)) << c.name;
    EXPECT_EQ(be32(b, 20), static_cast<std::uint32_t>(c.size)) << c.name;
    EXPECT_EQ(b[24], 8) << c.name << ": bit depth";
    EXPECT_EQ(b[25], 6) << c.name << ": RGBA";
}

INSTANTIATE_TEST_SUITE_P(Icons, PngFile, testing::ValuesIn(pngCases()),
                         [](const testing::TestParamInfo<PngCase>& p) {
                             std::string n = p.param.name.substr(0, p.param.name.size() - 4);
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// Running the makers again must give the same bytes: the build is
// reproducible only if nothing depends on the clock or on memory contents.
TEST(MediaMakers, WriteTheSameBytesEveryRun) {
    const fs::path again = fs::path(testing::TempDir()) / "tessaro-media-again";
    // Leftovers of an earlier run would spoil the count below.
    fs::remove_all(again);
    const std::string sounds =
        std::string("\"") + TESSARO_SOUNDS_TOOL + "\" \"" + again.string() + "\"";
    const std::string pictures = std::string("\"") + TESSARO_PICTURES_TOOL + "\" \"" +
                                 again.string() + "\" \"" + TESSARO_BANNER_FONT + "\" \"" +
                                 TESSARO_APP_ICON_SVG + "\"";
    ASSERT_EQ(std::system(sounds.c_str()), 0);
    ASSERT_EQ(std::system(pictures.c_str()), 0);
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(again)) {
        const fs::path built = kMediaDir / entry.path().filename();
        // Comparing inside EXPECT_TRUE keeps the bytes out of the failure message. A file missing
        // from the build reads as empty and so differs.
        EXPECT_TRUE(readFile(entry.path()) == readFile(built)) << built;
        ++compared;
    }
    // 48 files. Without this count, makers that wrote nothing would pass, since the loop visits
    // only what they wrote.
    EXPECT_EQ(compared, 5 + 2 * (1 + 12 + 4) + 8 + 1);
    fs::remove_all(again);
}

}  // namespace
