#pragma once

#include <vector>

#include "picture.h"

namespace cardmaker {

inline constexpr int kBackCount = 12;

// Draws the twelve card backs, numbers 54 to 65, at both scales.
std::vector<Picture> draw_backs();

}  // namespace cardmaker
