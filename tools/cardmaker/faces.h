#pragma once

#include <filesystem>
#include <vector>

#include "picture.h"

namespace cardmaker {

// Renders the 52 faces of an Aisleriot-style SVG deck (element ids such as
// "club_1", "heart_queen") at both scales. Card code 13 * block + position + 1
// with blocks clubs, diamonds, hearts, spades and positions ace, deuce .. king.
// Throws std::runtime_error when the deck cannot be read or lacks a card.
std::vector<Picture> render_faces(const std::filesystem::path& deck);

}  // namespace cardmaker
