/*
 * Opens a file of packed PNG pictures, checks its whole index up front, then hands out single
 * pictures as byte copies. The constructor reads the header and the entries and files each
 * picture's place in a map keyed by number and scale. fetch looks there and reads from the stream
 * the constructor left open. Both run the same check on the PNG head, because the file can change
 * between opening and fetching.
 */
#include "resources/card_library.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "resources/card_file_format.h"

namespace tessaro {

namespace {

namespace format = card_file;

// Far above the real file (a few MiB); a bigger file is not ours.
constexpr std::uintmax_t kMaxFileSize = 16u * 1024u * 1024u;
constexpr std::uint32_t kMaxEntries = 1024;
constexpr std::uint32_t kMaxNumber = 65535;
// PNG signature, then the IHDR chunk's length, type, width and height.
constexpr std::size_t kPngHeadSize = 24;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Built from single bytes, so the host's byte order does not matter: 01 02 00 00 gives 513. Each
// byte is widened first, as one of 0x80 or more shifted by 24 as an int would reach the sign bit.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t le64(const unsigned char* p) {
    return static_cast<std::uint64_t>(le32(p)) | static_cast<std::uint64_t>(le32(p + 4)) << 32;
}

// PNG stores its numbers with the high byte first, unlike the library's own index.
std::uint32_t be32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// Empty when the bytes start a PNG of the given size, else what is wrong.
std::string png_head_problem(const unsigned char* head, std::uint32_t width, std::uint32_t height) {
    // head must hold at least kPngHeadSize bytes; the constructor's length check ensures that for
    // fetch as well.
    if (!std::equal(kPngSignature, kPngSignature + sizeof kPngSignature, head)) {
        return "is not PNG data";
    }
    // IHDR must come first in a PNG, with 13 bytes of data. After the 8-byte signature, its length
    // is at 8, its type at 12, the width at 16 and the height at 20.
    if (be32(head + 8) != 13 ||
        std::string(reinterpret_cast<const char*>(head + 12), 4) != "IHDR") {
        return "has no PNG header chunk";
    }
    if (be32(head + 16) != width || be32(head + 20) != height) {
        return "is " + std::to_string(be32(head + 16)) + "x" + std::to_string(be32(head + 20)) +
               " pixels, the index says " + std::to_string(width) + "x" + std::to_string(height);
    }
    return {};
}

}  // namespace

struct CardLibrary::Index {
    struct Entry {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };
    // Reading moves the stream's position, so fetch is for one thread at a time.
    mutable std::ifstream stream;
    std::map<std::pair<int, int>, Entry> entries;  // by (number, scale)
};

CardLibrary::CardLibrary(const std::filesystem::path& file) : file_(file) {
    using Cause = CardLibraryError::Cause;
    // Does not return, so the code after each check may rely on that check having passed.
    auto fail = [&](const std::string& why, Cause cause = Cause::damaged) {
        throw CardLibraryError("Cannot open the card library " + file_.string() + ": " + why, file_,
                               cause);
    };

    std::error_code error;
    const auto status = std::filesystem::status(file_, error);
    // These two errors mean that the path leads to nothing, so they are left for the missing case
    // below.
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
        fail(error.message(), Cause::unreadable);  // e.g. a folder on the way that may not be read
    }
    if (error || !std::filesystem::exists(status)) {
        fail("no such file", Cause::missing);
    }
    if (!std::filesystem::is_regular_file(status)) {
        fail("not a regular file");
    }
    const std::uintmax_t size = std::filesystem::file_size(file_, error);
    if (error) {
        fail(error.message(), Cause::unreadable);
    }
    if (size > kMaxFileSize) {
        fail("the file is too large (" + std::to_string(size) + " bytes)");
    }

    // Held by a unique_ptr until the end: a constructor that throws does not run ~CardLibrary, so
    // a raw pointer would leak.
    auto index = std::make_unique<Index>();
    index->stream.open(file_, std::ios::binary);
    if (!index->stream) {
        fail("the file cannot be read", Cause::unreadable);
    }
    // Returns false on a short read too, since read() then sets failbit.
    auto read_at = [&](std::uint64_t offset, unsigned char* out, std::size_t length) {
        index->stream.clear();
        index->stream.seekg(static_cast<std::streamoff>(offset));
        index->stream.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(length));
        return static_cast<bool>(index->stream);
    };

    unsigned char header[format::kHeaderSize];
    if (size < format::kHeaderSize || !read_at(0, header, sizeof header)) {
        fail("the file is truncated (no complete header)");
    }
    if (!std::equal(format::kMagic, format::kMagic + sizeof format::kMagic,
                    reinterpret_cast<const char*>(header))) {
        fail("not a card library (wrong magic number)");
    }
    const std::uint32_t version = le32(header + 8);
    if (version != format::kVersion) {
        fail("unsupported format version " + std::to_string(version));
    }
    const std::uint32_t count = le32(header + 12);
    if (count > kMaxEntries) {
        fail("the index claims " + std::to_string(count) + " pictures");
    }
    // Computed in 64 bits; with the count capped at 1024 it cannot wrap.
    const std::uint64_t index_end =
        format::kHeaderSize + static_cast<std::uint64_t>(count) * format::kEntrySize;
    if (index_end > size) {
        fail("the file is truncated (the index of " + std::to_string(count) +
             " pictures runs past the end)");
    }

    std::vector<unsigned char> raw(static_cast<std::size_t>(count) * format::kEntrySize);
    // With no entries there is nothing to read; such a library opens, and each fetch from it
    // fails.
    if (!raw.empty() && !read_at(format::kHeaderSize, raw.data(), raw.size())) {
        fail("the index cannot be read");
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const unsigned char* p = raw.data() + static_cast<std::size_t>(i) * format::kEntrySize;
        const std::uint32_t number = le32(p);
        const std::uint32_t scale = le32(p + 4);
        Index::Entry entry{le32(p + 8), le32(p + 12), le64(p + 16), le64(p + 24)};
        const std::string which =
            "picture " + std::to_string(number) + " (entry " + std::to_string(i) + ")";
        if (number == 0 || number > kMaxNumber) {
            fail(which + " has an invalid number");
        }
        if (scale != 1 && scale != 2) {
            fail(which + " has an invalid scale " + std::to_string(scale));
        }
        if (entry.width != format::kBaseWidth * scale ||
            entry.height != format::kBaseHeight * scale) {
            fail(which + " has an invalid size " + std::to_string(entry.width) + "x" +
                 std::to_string(entry.height));
        }
        // Written so that no sum can wrap: offset and length are checked
        // against the file size one at a time.
        if (entry.offset < index_end || entry.offset > size || entry.length > size - entry.offset) {
            // Also reached when the offset points back into the header or the index. In a file of
            // 1000 bytes, offset 900 allows a length of at most 100.
            fail(which + " lies outside the file");
        }
        // Keeps the fixed-size head reads, here and in fetch, within the picture's own bytes.
        if (entry.length < kPngHeadSize) {
            fail(which + " is too short to be a picture");
        }
        unsigned char head[kPngHeadSize];
        if (!read_at(entry.offset, head, sizeof head)) {
            fail(which + " cannot be read");
        }
        if (const std::string problem = png_head_problem(head, entry.width, entry.height);
            !problem.empty()) {
            fail(which + " " + problem);
        }
        const auto key = std::make_pair(static_cast<int>(number), static_cast<int>(scale));
        // emplace keeps the first entry and reports false for a second one with the same key. The
        // same number at the other scale is a different key.
        if (!index->entries.emplace(key, entry).second) {
            fail(which + " occurs twice at scale " + std::to_string(scale));
        }
    }
    // All checks have passed; from here on the destructor owns the index.
    index_ = index.release();
}

CardLibrary::~CardLibrary() {
    // This closes the stream too. Index is defined only in this source file, so the delete has to
    // stay here, where the type is complete.
    delete index_;
}

std::vector<std::uint8_t> CardLibrary::fetch(int number, int scale) const {
    auto fail = [&](const std::string& why,
                    CardLibraryError::Cause cause = CardLibraryError::Cause::damaged) {
        throw CardLibraryError("Cannot fetch picture " + std::to_string(number) + " (scale " +
                                   std::to_string(scale) + ") from the card library " +
                                   file_.string() + ": " + why,
                               file_, cause);
    };
    const auto found = index_->entries.find({number, scale});
    if (found == index_->entries.end()) {
        // Thrown with the default cause, damaged; a scale other than 1 or 2 ends here as well.
        fail("the library has no such picture");
    }
    const Index::Entry& entry = found->second;
    // The constructor kept length within the file size, so this is at most 16 MiB.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(entry.length));
    // A failed read leaves its error flags set; without clearing them, later fetches would fail
    // too.
    index_->stream.clear();
    index_->stream.seekg(static_cast<std::streamoff>(entry.offset));
    index_->stream.read(reinterpret_cast<char*>(bytes.data()),
                        static_cast<std::streamsize>(bytes.size()));
    if (!index_->stream) {
        fail("the file cannot be read (it changed since it was opened)",
             CardLibraryError::Cause::unreadable);
    }
    // Catches a file rewritten in place since it was opened; only the first 24 bytes are compared.
    if (const std::string problem = png_head_problem(bytes.data(), entry.width, entry.height);
        !problem.empty()) {
        fail("the picture " + problem);
    }
    return bytes;
}

}  // namespace tessaro
