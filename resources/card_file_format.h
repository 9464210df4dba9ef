#pragma once

#include <cstddef>
#include <cstdint>

// Layout of cards.dat, the card-face library file. All integers are
// little-endian.
//
//   offset  size  field
//   0       8     magic "TSCARDS\0"
//   8       4     format version (1)
//   12      4     entry count n
//   16      32*n  index, one entry per picture:
//                   u32 number   1..52 faces (card codes), 54..65 backs
//                   u32 scale    1 (73x97) or 2 (146x194)
//                   u32 width    pixels, the same as the PNG's IHDR
//                   u32 height   pixels, the same as the PNG's IHDR
//                   u64 offset   from the start of the file
//                   u64 length   bytes of PNG data
//   ...           the PNG pictures, each where its entry points
//
// A (number, scale) pair occurs at most once. The file is plain data: a
// reader takes nothing from it but the index and the bytes it points to.
namespace tessaro::card_file {

inline constexpr char kMagic[8] = {'T', 'S', 'C', 'A', 'R', 'D', 'S', '\0'};
inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 16;
inline constexpr std::size_t kEntrySize = 32;

inline constexpr int kBaseWidth = 73;
inline constexpr int kBaseHeight = 97;
inline constexpr int kFirstFace = 1;
inline constexpr int kLastFace = 52;
inline constexpr int kFirstBack = 54;
inline constexpr int kLastBack = 65;

}  // namespace tessaro::card_file
