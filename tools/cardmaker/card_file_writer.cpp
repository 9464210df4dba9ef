/*
 * Serialises pictures into one library file: magic, version and count, then a table with one entry
 * per picture, then the PNG data in the same order. The table is built in memory first, because
 * its offsets follow from the sizes of the pictures, and the whole is written to a temporary file
 * that replaces the target at the end.
 */
#include "card_file_writer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "resources/card_file_format.h"

namespace cardmaker {

namespace {

namespace format = tessaro::card_file;

// Lowest byte first, whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void put_u64(std::vector<std::uint8_t>& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

void write_card_file(const std::filesystem::path& file, std::vector<Picture> pictures) {
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        return a.number != b.number ? a.number < b.number : a.scale < b.scale;
    });
    // Sorting has put equal number and scale pairs side by side, so comparing neighbours finds
    // every duplicate. An empty list passes and gives a count of 0.
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        if (pictures[i].number == pictures[i - 1].number &&
            pictures[i].scale == pictures[i - 1].scale) {
            throw std::runtime_error("picture " + std::to_string(pictures[i].number) +
                                     " occurs twice at scale " + std::to_string(pictures[i].scale));
        }
    }

    std::vector<std::uint8_t> head(format::kMagic, format::kMagic + sizeof format::kMagic);
    put_u32(head, format::kVersion);
    put_u32(head, static_cast<std::uint32_t>(pictures.size()));
    // Offsets count from the start of the file, so the first picture begins right after the table.
    // kEntrySize must match the 32 bytes written per entry below: four 4-byte and two 8-byte
    // fields.
    std::uint64_t offset = format::kHeaderSize + format::kEntrySize * pictures.size();
    for (const Picture& picture : pictures) {
        put_u32(head, static_cast<std::uint32_t>(picture.number));
        put_u32(head, static_cast<std::uint32_t>(picture.scale));
        put_u32(head, static_cast<std::uint32_t>(picture.width));
        put_u32(head, static_cast<std::uint32_t>(picture.height));
        put_u64(head, offset);
        put_u64(head, picture.png.size());
        offset += picture.png.size();
    }

    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(head.data()),
                  static_cast<std::streamsize>(head.size()));
        for (const Picture& picture : pictures) {
            out.write(reinterpret_cast<const char*>(picture.png.data()),
                      static_cast<std::streamsize>(picture.png.size()));
        }
        out.flush();
        // Stream errors stick, so this catches a failed open as well as a failed write. The
        // enclosing block closes the file before the rename.
        if (!out) {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        throw std::runtime_error("cannot rename " + temporary.string() + " to " + file.string() +
                                 ": " + error.message());
    }
}

}  // namespace cardmaker
