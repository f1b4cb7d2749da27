/*
 * Cuts a background image to the part that suits the screen and shows it at its design size.
 * sides() picks the design size, keptRect() computes the centred part in design units, and
 * newImage() converts that to file pixels and wraps it as a one-frame sheet.
 */
#include "game/shell/ui/AutoScreen.hpp"

#include <cmath>

namespace game {

// The given sides count only as a pair; with one missing, both defaults apply. A square screen
// counts as portrait.
std::pair<ScreenSide, ScreenSide> AutoScreen::sides(std::optional<ScreenSide> width,
                                                    std::optional<ScreenSide> height) const {
  if (width && height) return {*width, *height};
  const bool landscape = engine_.contentWidth() > engine_.contentHeight();
  return {ScreenSide{landscape ? 1136.0 : 768.0, 1}, ScreenSide{landscape ? 768.0 : 1136.0, 1}};
}

KeptRect AutoScreen::keptRect(std::optional<ScreenSide> width, std::optional<ScreenSide> height) const {
  const double W = engine_.contentWidth(), H = engine_.contentHeight();
  const bool landscape = W > H;
  const auto [w, h] = sides(width, height);
  // On a landscape screen each side's factor applies to the other axis.
  const double targetW = W * (landscape ? h.factor : w.factor);
  const double targetH = H * (landscape ? w.factor : h.factor);
  // Keeps the largest whole multiple of the target that fits the image: 2100 against 1000 keeps
  // 2000. An image no larger than the target stays whole, and a target of zero never reaches the
  // division.
  auto keep = [](double image, double target) {
    return (target > 0 && image > target) ? target * std::floor(image / target) : image;
  };
  KeptRect r;
  r.width = keep(w.size, targetW);
  r.height = keep(h.size, targetH);
  // The cut is shared equally: 1136 kept to 1024 starts at 56.
  r.x = (w.size - r.width) / 2;
  r.y = (h.size - r.height) / 2;
  return r;
}

engine::Handle<engine::Image> AutoScreen::newImage(const std::string& path, std::optional<ScreenSide> width,
                                                   std::optional<ScreenSide> height, engine::Group* parent) {
  auto& display = engine_.display();
  engine::Group& into = parent ? *parent : display.layer(engine::Layer::Scene);
  auto pixels = display.imageSize(path);
  if (!pixels) return display.newImage(into, path);  // logs "image not found: PATH"
  const KeptRect r = keptRect(width, height);
  const auto [w, h] = sides(width, height);
  // The sides name the image's design size; the file's pixels may be fewer or more.
  const double kx = w.size > 0 ? pixels->width / w.size : 1, ky = h.size > 0 ? pixels->height / h.size : 1;
  // The frame is in file pixels: a file 2272 wide for a side of 1136 has kx = 2, so x 56 and width
  // 1024 become 112 and 2048.
  engine::SheetFrame frame;
  frame.name = path;
  frame.x = static_cast<int>(std::lround(r.x * kx));
  frame.y = static_cast<int>(std::lround(r.y * ky));
  frame.width = static_cast<int>(std::lround(r.width * kx));
  frame.height = static_cast<int>(std::lround(r.height * ky));
  auto sheet = std::make_shared<const engine::SpriteSheet>(
      engine::SpriteSheet::fromFrames(path, pixels->width, pixels->height, {frame}));
  auto image = display.newImage(into, sheet, 1);
  // The size is set back to design units, so a file of higher or lower resolution covers the same
  // area.
  image->width = r.width;
  image->height = r.height;
  return image;
}

}  // namespace game
