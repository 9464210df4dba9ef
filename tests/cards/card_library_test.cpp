/*
 * Checks CardLibrary against the real card file and against copies of it broken on purpose. The
 * RealLibrary tests fetch PNG bytes, decode() turns them into pixels through cairo, and halve()
 * and difference() boil a comparison of two pictures down to one number held against a threshold.
 * The DamagedLibrary tests load the same file into memory, change chosen bytes, write the result
 * to a folder of their own and expect a CardLibraryError that names the file and carries the right
 * cause. The byte positions they change follow the file's layout, a 16-byte header and then 128
 * index entries of 32 bytes, so a new layout means new positions here.
 */
#include "resources/card_library.h"

#include "support/unprivileged.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const fs::path kRealFile = TESSARO_CARDS_DAT;

// The picture numbers run from 1 to 65 with a gap at 53, which leaves 64 pictures; at two sizes
// each that makes the 128 index entries the damage tests count on.
std::vector<int> all_numbers() {
    std::vector<int> numbers;
    for (int n = 1; n <= 65; ++n) {
        if (n != 53) {
            numbers.push_back(n);
        }
    }
    return numbers;
}

// A decoded picture: width, height and premultiplied ARGB pixels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    // Pixels lie row by row without padding, so in a picture 73 wide (2, 48) is element 48 * 73 +
    // 2 = 3506. There is no bounds check: the caller must know the size.
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    static int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); }
};

// Bytes that cairo cannot read give an empty 0 by 0 image rather than an error, so a caller
// notices the failure by checking the size.
Image decode(const Bytes& png) {
    struct Reader {
        const Bytes* bytes;
        std::size_t pos;
    } reader{&png, 0};
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // pos never passes the size, so the subtraction cannot wrap; a read beyond the end becomes
        // a cairo error instead of an overrun.
        if (r->bytes->size() - r->pos < length) {
            return CAIRO_STATUS_READ_ERROR;
        }
        std::memcpy(data, r->bytes->data() + r->pos, length);
        r->pos += length;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(read, &reader);
    Image image;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        // Painting onto an ARGB32 surface gives every picture the same pixel format, whatever
        // format cairo chose for the PNG, so that pixels can be compared as plain integers.
        cairo_surface_t* argb =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                       cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Cairo requires a flush before the pixel memory is read directly.
        cairo_surface_flush(argb);
        image.width = cairo_image_surface_get_width(argb);
        image.height = cairo_image_surface_get_height(argb);
        const int stride = cairo_image_surface_get_stride(argb);
        const unsigned char* data = cairo_image_surface_get_data(argb);
        for (int y = 0; y < image.height; ++y) {
            // Rows start stride bytes apart, which may be more than width * 4, so they are copied
            // one at a time to drop the padding.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            image.pixels.insert(image.pixels.end(), row, row + image.width);
        }
        cairo_surface_destroy(argb);
    }
    cairo_surface_destroy(surface);
    return image;
}

// Mean absolute difference per channel (0..255) of two pictures of one size.
double difference(const Image& a, const Image& b) {
    // The loop is bounded by the size of `a` alone, so `b` must have at least as many pixels, and
    // `a` must not be empty or the division is 0 / 0.
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift : {0, 8, 16, 24}) {
            sum +=
                std::abs(Image::channel(a.pixels[i], shift) - Image::channel(b.pixels[i], shift));
        }
    }
    return sum / (4.0 * static_cast<double>(a.pixels.size()));
}

// The 2x picture averaged down to 1x, to compare the two sizes of one picture.
Image halve(const Image& big) {
    Image small{big.width / 2, big.height / 2, {}};
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            std::uint32_t p = 0;
            for (int shift : {0, 8, 16, 24}) {
                int sum = 0;
                // k walks the 2x2 block: k % 2 is the column and k / 2 the row. Adding 2 before
                // dividing by 4 rounds to the nearest value, so 10, 11, 11, 11 sum to 43 and give
                // 45 / 4 = 11.
                for (int k = 0; k < 4; ++k) {
                    sum += Image::channel(big.at(2 * x + k % 2, 2 * y + k / 2), shift);
                }
                p |= static_cast<std::uint32_t>((sum + 2) / 4) << shift;
            }
            small.pixels.push_back(p);
        }
    }
    return small;
}

// GoogleTest builds a new fixture for each test, so each one opens the file afresh and a file that
// cannot be opened fails it at once.
class RealLibrary : public ::testing::Test {
  protected:
    CardLibrary library{kRealFile};
};

TEST_F(RealLibrary, EveryPictureHasBothSizesAndTheyShowTheSamePicture) {
    for (int number : all_numbers()) {
        SCOPED_TRACE("picture " + std::to_string(number));
        const Image small = decode(library.fetch(number, 1));
        const Image big = decode(library.fetch(number, 2));
        // The sizes are asserted before the comparison because difference() relies on equal pixel
        // counts; 146x194 halves to exactly 73x97.
        ASSERT_EQ(small.width, 73);
        ASSERT_EQ(small.height, 97);
        ASSERT_EQ(big.width, 146);
        ASSERT_EQ(big.height, 194);
        // The two sizes need not match exactly, since a smaller rendering differs a little from an
        // averaged one; the bound is 12 of 255 levels per channel.
        EXPECT_LT(difference(small, halve(big)), 12.0);
    }
}

TEST_F(RealLibrary, FetchHandsOutAnIndependentCopy) {
    Bytes first = library.fetch(1);
    const Bytes original = first;
    // Overwrites the first copy in place: if fetch() handed out shared storage, the next fetch
    // would return zeros.
    first.assign(first.size(), 0);
    EXPECT_EQ(library.fetch(1), original);
}

TEST_F(RealLibrary, NumbersOutsideTheLibraryFailNamingFileAndNumber) {
    const struct {
        int number;
        int scale;
    } cases[] = {{53, 1}, {53, 2}, {66, 1}, {0, 1}, {-1, 1}, {100000, 2}, {1, 0}, {1, 3}, {54, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " at scale " + std::to_string(c.scale));
        try {
            library.fetch(c.number, c.scale);
            ADD_FAILURE() << "fetch succeeded";
        } catch (const CardLibraryError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(kRealFile.string()), std::string::npos) << what;
            // The space after the number matters: without it, "picture 1" would also be found in a
            // message about picture 100000.
            EXPECT_NE(what.find("picture " + std::to_string(c.number) + " "), std::string::npos)
                << what;
        }
    }
}

TEST_F(RealLibrary, TheFiftyTwoFacesAreDistinctPictures) {
    std::set<std::vector<std::uint32_t>> seen;
    for (int number = 1; number <= 52; ++number) {
        // Inserting into the set reports false in `second` when equal pixels are already there,
        // which catches a repeat of any earlier face.
        EXPECT_TRUE(seen.insert(decode(library.fetch(number, 1)).pixels).second)
            << "face " << number << " repeats an earlier face";
    }
}

// Backs must be told apart at a glance, keep their pattern at 73x97 (a fine
// pattern averages to a flat tone there), have a white border and
// transparent corners.
TEST_F(RealLibrary, TheTwelveBacksAreClearlyDifferentCrispCards) {
    std::vector<Image> backs;
    for (int number = 54; number <= 65; ++number) {
        backs.push_back(decode(library.fetch(number, 1)));
    }
    for (std::size_t i = 0; i < backs.size(); ++i) {
        SCOPED_TRACE("back " + std::to_string(54 + i));
        const Image& back = backs[i];
        // The shift leaves the alpha byte. (0, 0) and (72, 96) are opposite corners of a 73x97
        // picture, and an alpha under 0x40 counts as transparent there.
        EXPECT_LT(back.at(0, 0) >> 24, 0x40u);
        EXPECT_LT(back.at(72, 96) >> 24, 0x40u);
        EXPECT_EQ(back.at(2, 48), 0xffffffffu);
        EXPECT_EQ(back.at(36, 2), 0xffffffffu);

        double sum = 0;
        double squares = 0;
        int count = 0;
        // The window keeps 10 pixels clear of each edge so that the white border does not add
        // contrast: 53 columns by 77 rows, 4081 pixels.
        for (int y = 10; y < 87; ++y) {
            for (int x = 10; x < 63; ++x) {
                const std::uint32_t p = back.at(x, y);
                const double luma = 0.3 * Image::channel(p, 16) + 0.59 * Image::channel(p, 8) +
                                    0.11 * Image::channel(p, 0);
                sum += luma;
                squares += luma * luma;
                ++count;
            }
        }
        const double mean = sum / count;
        // This is the standard deviation of the brightness, the root of the mean square less the
        // squared mean. A flat tone gives 0, while an even mix of 100 and 150 gives 25 and passes.
        EXPECT_GT(std::sqrt(squares / count - mean * mean), 20.0) << "the pattern is washed out";

        // Comparing with the earlier backs alone covers each pair once.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GT(difference(back, backs[j]), 15.0) << "too close to back " << 54 + j;
        }
    }
}

using Cause = CardLibraryError::Cause;

// Files written by the tests live in a folder of their own.
class DamagedLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder a process: the suite's tests run side by side.
        dir_ = fs::path(::testing::TempDir()) /
               ("tessaro-card-library-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::ifstream in(kRealFile, std::ios::binary);
        real_.assign(std::istreambuf_iterator<char>(in), {});
        // The size must exceed 16 + 128 * 32 = 4112 bytes, so that edits to the header and index
        // stay inside the vector. It also stops the test when the real file could not be read,
        // which leaves real_ empty.
        ASSERT_GT(real_.size(), 16u + 128u * 32u);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // An existing file of that name is truncated and refilled, and the stream is closed on return,
    // so the bytes have been handed to the system before a library opens the path.
    fs::path write(const std::string& name, const Bytes& bytes) {
        const fs::path file = dir_ / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    // Just CardLibraryError is caught: any other exception leaves the helper and fails the test.
    // The cause defaults to damaged, which is what most callers expect.
    static void expect_error_naming(const fs::path& file, const std::function<void()>& action,
                                    Cause cause = Cause::damaged) {
        try {
            action();
            ADD_FAILURE() << "no error for " << file;
        } catch (const CardLibraryError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos)
                << error.what();
            EXPECT_EQ(error.cause(), cause) << error.what();
        }
    }

    fs::path dir_;
    // The intact bytes of the real file; tests damage copies of it.
    Bytes real_;
};

// The file's integers are little-endian, so 0x0102 is stored as 02 01 00 00 whatever the byte
// order of the machine. The vector must already reach past at + 3.
void put_u32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

void put_u64(Bytes& b, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

std::uint64_t get_u64(const Bytes& b, std::size_t at) {
    std::uint64_t v = 0;
    // Starts at the highest byte, so the one at `at` ends up lowest, the reverse of put_u64().
    for (int i = 7; i >= 0; --i) {
        v = v << 8 | b[at + i];
    }
    return v;
}

// Field positions of index entry k.
std::size_t entry(std::size_t k) {
    // Entry 3 starts at 16 + 96 = 112, and entry 127, the last one, at 4080.
    return 16 + 32 * k;
}
// Positions within an entry, added to entry(k). The picture number sits at 0; offset and length
// are 64-bit, the others 32-bit.
constexpr std::size_t kScale = 4, kWidth = 8, kOffset = 16, kLength = 24;

TEST_F(DamagedLibrary, EveryDamageIsReportedWithTheFileName) {
    // Bytes 0, 8 and 12 of the file hold the magic, the version and the count. In a PNG, byte 1
    // belongs to the signature and bytes 16 to 19 hold the width, highest byte first, so flipping
    // the lowest bit of byte 19 turns 73 into 72 while the picture stays otherwise intact.
    const struct {
        const char* name;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"header cut short", [](Bytes& b) { b.resize(10); }},
        {"index cut short", [](Bytes& b) { b.resize(entry(5)); }},
        {"pictures cut short", [](Bytes& b) { b.resize(b.size() / 2); }},
        {"last byte missing", [](Bytes& b) { b.pop_back(); }},
        {"wrong magic", [](Bytes& b) { b[0] = 'X'; }},
        {"unknown version", [](Bytes& b) { put_u32(b, 8, 2); }},
        {"huge count", [](Bytes& b) { put_u32(b, 12, 0xffffffffu); }},
        {"count one too many", [](Bytes& b) { put_u32(b, 12, 129); }},
        {"number zero", [](Bytes& b) { put_u32(b, entry(3), 0); }},
        {"scale three", [](Bytes& b) { put_u32(b, entry(3) + kScale, 3); }},
        {"wrong size in index", [](Bytes& b) { put_u32(b, entry(3) + kWidth, 5000); }},
        {"offset past the end", [](Bytes& b) { put_u64(b, entry(7) + kOffset, b.size() + 1); }},
        {"offset into the index", [](Bytes& b) { put_u64(b, entry(7) + kOffset, 0); }},
        {"length past the end",
         [](Bytes& b) {
             const std::uint64_t offset = get_u64(b, entry(127) + kOffset);
             // Ends the picture exactly one byte past the file: with 1000 bytes and an offset of
             // 900 the length becomes 101.
             put_u64(b, entry(127) + kLength, b.size() - offset + 1);
         }},
        {"offset plus length wraps around",
         [](Bytes& b) {
             // Defeats a check that merely adds: an offset of 5000 plus this length wraps round to
             // 4899, which looks as if it lay inside the file.
             put_u64(b, entry(9) + kLength, std::numeric_limits<std::uint64_t>::max() - 100);
         }},
        {"huge offset",
         [](Bytes& b) {
             put_u64(b, entry(9) + kOffset, std::numeric_limits<std::uint64_t>::max());
         }},
        {"zero length", [](Bytes& b) { put_u64(b, entry(2) + kLength, 0); }},
        {"picture is not PNG",
         [](Bytes& b) { b[static_cast<std::size_t>(get_u64(b, entry(4) + kOffset)) + 1] = 'X'; }},
        {"PNG size differs from index",
         [](Bytes& b) { b[static_cast<std::size_t>(get_u64(b, entry(4) + kOffset)) + 19] ^= 1; }},
        {"same picture twice",
         [](Bytes& b) { std::copy_n(b.begin() + entry(0), 32, b.begin() + entry(1)); }},
        {"too large", [](Bytes& b) { b.resize(17u * 1024u * 1024u); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = real_;
        c.damage(bytes);
        const fs::path file = write("damaged cards.dat", bytes);
        // Building the library has to throw by itself; nothing is fetched, so damage to a picture
        // must be found on opening too.
        expect_error_naming(file, [&] { CardLibrary library(file); });
    }
}

TEST_F(DamagedLibrary, MissingFileAndFolderAreReportedWithTheName) {
    const fs::path missing = dir_ / "no-such-cards.dat";
    expect_error_naming(
        missing, [&] { CardLibrary library(missing); }, Cause::missing);
    // Here a plain file stands where a folder should be, and that counts as missing as well. A
    // folder under the card file's own name, tried last, exists and so counts as damaged.
    const fs::path below_a_file = write("plain", {1, 2, 3}) / "cards.dat";
    expect_error_naming(
        below_a_file, [&] { CardLibrary library(below_a_file); }, Cause::missing);
    const fs::path folder = dir_ / "cards.dat";
    fs::create_directory(folder);
    expect_error_naming(folder, [&] { CardLibrary library(folder); });
}

// A file that is there but may not be read is told apart from a missing one.
TEST_F(DamagedLibrary, AFileThatMayNotBeReadIsReportedAsUnreadable) {
    const fs::path file = write("locked cards.dat", real_);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    // The folder stays open to everyone so that the refusal comes from the file's own mode and not
    // from the path to it.
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    // Mode 0 does not stop root from reading, so the attempt has to run without privileges. The
    // outcome comes back as text, and an unexpected cause shows its message in the failure.
    const std::string cause = test::run_unprivileged([&] {
        try {
            CardLibrary library(file);
        } catch (const CardLibraryError& error) {
            return std::string(error.cause() == Cause::unreadable ? "unreadable" : error.what());
        }
        return std::string("opened");
    });
    EXPECT_EQ(cause, "unreadable");
}

TEST_F(DamagedLibrary, FileCutShortAfterOpeningFailsTheFetch) {
    const fs::path file = write("cards.dat", real_);
    // Opening succeeds on the whole file, so the error has to come from fetch() later, with the
    // cause unreadable rather than damaged.
    CardLibrary library(file);
    Bytes cut = real_;
    cut.resize(cut.size() / 2);
    write("cards.dat", cut);
    expect_error_naming(
        file, [&] { library.fetch(65, 2); }, Cause::unreadable);
}

}  // namespace
}  // namespace tessaro
