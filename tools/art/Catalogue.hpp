// Every sheet and stand-alone picture of the game, by the name the build asks for.
#pragma once

#include "Sheet.hpp"

#include <string>
#include <vector>

namespace art {

/// One stand-alone picture: its resource path, size and painter; for a picture of one colour,
/// that colour (0xRRGGBB), the painter giving only how much of it each pixel shows.
struct Image {
  std::string path;
  int width, height;
  Painter paint;
  std::optional<std::uint32_t> oneColour = std::nullopt;
};

/// The sheets, keyed by a short build name ("wall", "other", "ui_image", ...).
std::vector<std::pair<std::string, Sheet>> sheets();

/// The picture groups, keyed by a short build name ("screens", "digits").
std::vector<std::pair<std::string, std::vector<Image>>> imageGroups();

}  // namespace art
