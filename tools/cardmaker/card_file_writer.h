#pragma once

#include <filesystem>
#include <vector>

#include "picture.h"

namespace cardmaker {

// Writes the pictures as a card-face library file (layout in
// resources/card_file_format.h), sorted by number and scale so that the same
// pictures always give the same bytes. Writes a temporary file beside the
// target and renames it, so a failed run leaves no half-written library.
// Throws std::runtime_error.
void write_card_file(const std::filesystem::path& file, std::vector<Picture> pictures);

}  // namespace cardmaker
