#pragma once

#include <cstdint>
#include <vector>

namespace cardmaker {

// One picture of the card-face library, already encoded as PNG.
struct Picture {
    int number = 0;
    int scale = 1;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> png;
};

}  // namespace cardmaker
