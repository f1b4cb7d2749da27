// Nine-slice panels: corners kept at their size, edges and centre stretched to the panel.
#include <algorithm>
#include <cmath>

#include "game/shell/ui/Ui.hpp"

namespace game {

namespace {
const char* const kPieceNames[9] = {"LeftTop",     "MiddleTop",  "RightTop",     "LeftMiddle", "MiddleMiddle",
                                    "RightMiddle", "LeftButtom", "MiddleButtom", "RightButtom"};
}  // namespace

engine::SheetRef Ui::nineSliceSheet(const std::string& path, int w, int h, int cut) {
  auto key = std::make_pair(path, cut);
  if (auto it = nineSlices_.find(key); it != nineSlices_.end()) return it->second;
  const int s = cut, mw = w - 2 * s, mh = h - 2 * s;
  const int cols[3][2] = {{0, s}, {s, mw}, {w - s, s}};  // x and width of each column
  const int rows[3][2] = {{0, s}, {s, mh}, {h - s, s}};
  std::vector<engine::SheetFrame> frames;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      engine::SheetFrame f;
      f.name = kPieceNames[r * 3 + c];
      f.x = cols[c][0];
      f.y = rows[r][0];
      f.width = cols[c][1];
      f.height = rows[r][1];
      frames.push_back(f);
    }
  }
  auto sheet = std::make_shared<const engine::SpriteSheet>(engine::SpriteSheet::fromFrames(path, w, h, frames));
  nineSlices_[key] = sheet;
  return sheet;
}

engine::Handle<engine::Group> Ui::newGridView(const std::string& path, GridViewSize size, engine::Group* parent) {
  auto& display = engine_.display();
  auto group = display.newGroup(stage(parent));
  auto natural = display.imageSize(path);
  if (!natural) {
    engine_.log().line("[ui] newGridView: image not found: " + path);
    return group;
  }
  const int w = natural->width, h = natural->height;
  double s = size.space ? *size.space : std::floor(std::min(w, h) * 0.5 - 2);
  s = std::max(0.0, s);
  // Pieces are cut at most half the image wide, so no rectangle is negative.
  const int cut = static_cast<int>(std::min({s, std::floor(w / 2.0), std::floor(h / 2.0)}));
  auto sheet = nineSliceSheet(path, w, h, cut);

  // A panel narrower (or lower) than two corners: the corners shrink to meet, the rest is empty.
  const double W = std::max(0.0, size.W), H = std::max(0.0, size.H);
  const double cx = std::min(s, W / 2), cy = std::min(s, H / 2);
  const double xs[3] = {-(W / 2 - cx / 2), 0, W / 2 - cx / 2};
  const double ys[3] = {-(H / 2 - cy / 2), 0, H / 2 - cy / 2};
  const double widths[3] = {cx, W - 2 * cx, cx};
  const double heights[3] = {cy, H - 2 * cy, cy};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      auto piece = display.newImage(*group, sheet, r * 3 + c + 1);
      piece->x = xs[c];
      piece->y = ys[r];
      piece->width = widths[c];
      piece->height = heights[r];
    }
  }
  return group;
}

}  // namespace game
