/*
 * Reads the headers of a BMP held in memory and decides whether the file has enough bytes for the
 * picture it claims. check goes from signature and header size to picture size, planes and data
 * position, then applies a size test that depends on the compression. The order matters, since the
 * early length tests make the later reads and the subtraction valid. The first failed test returns
 * through refuse, which leaves ok false and the size at zero.
 */
#include "resources/bmp_check.h"

namespace tessaro::bmp {

namespace {

constexpr std::size_t file_header_size = 14;
constexpr std::uint32_t core_header_size = 12;

enum Compression : std::uint32_t {
    rgb = 0,
    rle8 = 1,
    rle4 = 2,
    bit_fields = 3,
    alpha_bit_fields = 6,
};

std::uint32_t u16(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t u32(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

Check refuse(std::string reason) {
    Check c;
    c.reason = std::move(reason);
    return c;
}

}  // namespace

Check check(std::span<const unsigned char> file) {
    // Eighteen bytes are the least that hold the file header and the size field read at offset 14.
    if (file.size() < file_header_size + 4 || file[0] != 'B' || file[1] != 'M') {
        return refuse("not a BMP file");
    }
    const std::uint64_t data_offset = u32(file, 10);
    const std::uint32_t header_size = u32(file, file_header_size);
    if (header_size != core_header_size && (header_size < 40 || header_size > 124)) {
        return refuse("unknown BMP header");
    }
    // From here on the whole header is present, so the fixed offsets below need no test of their
    // own: the furthest read ends 24 bytes into a header of at least 40, or 12 into the core one.
    if (file.size() < file_header_size + header_size) {
        return refuse("BMP header cut short");
    }
    const std::size_t h = file_header_size;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = rgb;
    std::uint64_t declared_size = 0;
    if (header_size == core_header_size) {
        width = u16(file, h + 4);
        height = u16(file, h + 6);
        planes = u16(file, h + 8);
        bits = u16(file, h + 10);
    } else {
        width = static_cast<std::int32_t>(u32(file, h + 4));
        height = static_cast<std::int32_t>(u32(file, h + 8));
        planes = u16(file, h + 12);
        bits = u16(file, h + 14);
        compression = u32(file, h + 16);
        declared_size = u32(file, h + 20);
    }
    // A negative height marks rows stored from the top down. In 64 bits even the lowest 32-bit
    // value can be negated.
    const bool top_down = height < 0;
    height = top_down ? -height : height;
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
        return refuse("BMP picture size out of range");
    }
    if (planes != 1) {
        return refuse("BMP file with more than one plane");
    }
    // The upper bound also keeps the subtraction below from wrapping.
    if (data_offset < file_header_size + header_size || data_offset > file.size()) {
        return refuse("BMP picture data outside the file");
    }
    const std::uint64_t data_in_file = file.size() - data_offset;
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);

    switch (compression) {
        case rgb:
        case bit_fields:
        case alpha_bit_fields: {
            const bool known_depth = compression == rgb ? (bits == 1 || bits == 4 || bits == 8 ||
                                                           bits == 16 || bits == 24 || bits == 32)
                                                        : (bits == 16 || bits == 32);
            if (!known_depth) {
                return refuse("unknown BMP colour depth");
            }
            // Rows are padded to a multiple of four bytes: 10 pixels of 24 bits are 240 bits, (240
            // + 31) / 32 = 8 words, so 32 bytes rather than 30.
            const std::uint64_t row = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
            if (row * static_cast<std::uint64_t>(height) > data_in_file) {
                return refuse("BMP picture larger than its file holds");
            }
            break;
        }
        case rle8:
        case rle4: {
            if (top_down || bits != (compression == rle8 ? 8u : 4u)) {
                return refuse("malformed run-length BMP");
            }
            // A declared size of zero passes here; the pixel bound below still applies.
            if (declared_size > data_in_file) {
                return refuse("BMP picture larger than its file holds");
            }
            // One run of two bytes paints at most 255 pixels: fewer bytes than
            // that cannot paint the whole picture.
            if (pixels > 128 * data_in_file) {
                return refuse("BMP picture larger than its file holds");
            }
            break;
        }
        default:
            return refuse("unsupported BMP compression");
    }

    Check c;
    c.ok = true;
    c.width = static_cast<std::int32_t>(width);
    c.height = static_cast<std::int32_t>(height);
    return c;
}

}  // namespace tessaro::bmp
