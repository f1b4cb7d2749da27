#pragma once
// `autoscreen` (global `fs`): a full-screen picture cut from the middle of an oversized image.
#include <optional>
#include <string>
#include <utility>

#include "engine/Engine.hpp"

namespace game {

/// One side of the image: its length in pixels and a factor for the target (1 by default).
struct ScreenSide {
  double size = 0;
  double factor = 1;
};

/// The part of the image that newImage keeps, in image pixels.
struct KeptRect {
  double x = 0, y = 0, width = 0, height = 0;
};

class AutoScreen {
 public:
  explicit AutoScreen(engine::Engine& engine) : engine_(engine) {}

  /// The middle of a large image, cut to the content area and shown at the kept size. Without
  /// both sides the image counts as 1136 x 768 (768 x 1136 on a screen taller than wide). A
  /// missing file logs a line and gives an empty picture.
  engine::Handle<engine::Image> newImage(const std::string& path, std::optional<ScreenSide> width = std::nullopt,
                                         std::optional<ScreenSide> height = std::nullopt,
                                         engine::Group* parent = nullptr);
  /// The rectangle newImage keeps, for the given sides.
  KeptRect keptRect(std::optional<ScreenSide> width, std::optional<ScreenSide> height) const;

 private:
  /// The image's two sides: the ones given, or the default size.
  std::pair<ScreenSide, ScreenSide> sides(std::optional<ScreenSide> width, std::optional<ScreenSide> height) const;
  engine::Engine& engine_;
};

}  // namespace game
