/*
 * Checks how one image is cut into nine pieces and laid out as a panel of a given size. The pieces
 * are read back as children in row order from the top left, with positions relative to the panel's
 * centre. Both the drawn sizes and the cuts in the source image are tested, including panels too
 * small for their corners.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"

namespace {

using NineSlice = uitest::UiFixture;

struct Piece {
  double x, y, w, h;
};

std::vector<Piece> piecesOf(engine::Group& panel) {
  std::vector<Piece> out;
  for (auto& child : panel.children()) {
    // The cast is unchecked, so this may only be given panels whose children are all images.
    auto& image = static_cast<engine::Image&>(*child);
    out.push_back({image.x, image.y, image.width, image.height});
  }
  return out;
}

}  // namespace

TEST_F(NineSlice, CornersKeepTheirSizeAndTheRestStretches) {
  // panel.png is 100 x 60: without a corner size the corners are (60 * 0.5 - 2) = 28 square.
  auto panel = ui.newGridView("panel.png", {300, 200, std::nullopt});
  ASSERT_EQ(panel->numChildren(), 9u);
  const std::vector<const char*> names = {"LeftTop",     "MiddleTop",  "RightTop",     "LeftMiddle", "MiddleMiddle",
                                          "RightMiddle", "LeftButtom", "MiddleButtom", "RightButtom"};
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(panel->child(i)->name(), names[i]);
  auto p = piecesOf(*panel);
  // Half the panel less half a corner gives the centre: 150 - 14 = 136 across and 100 - 14 = 86
  // down. What the corners leave is 300 - 56 = 244 by 200 - 56 = 144.
  EXPECT_EQ(p[0].x, -136);
  EXPECT_EQ(p[0].y, -86);
  EXPECT_EQ(p[0].w, 28);
  EXPECT_EQ(p[0].h, 28);
  EXPECT_EQ(p[1].x, 0);
  EXPECT_EQ(p[1].w, 244);
  EXPECT_EQ(p[4].w, 244);
  EXPECT_EQ(p[4].h, 144);
  EXPECT_EQ(p[5].x, 136);
  EXPECT_EQ(p[5].h, 144);
  EXPECT_EQ(p[8].y, 86);
  // The cut: the top edge is the image's middle 44 x 28, the centre 44 x 4.
  auto& top = static_cast<engine::Image&>(*panel->child(1));
  EXPECT_EQ(top.frame()->x, 28);
  EXPECT_EQ(top.frame()->width, 44);
  EXPECT_EQ(static_cast<engine::Image&>(*panel->child(4)).frame()->height, 4);
  auto bounds = panel->contentBounds();
  EXPECT_DOUBLE_EQ(bounds.width(), 300);
  EXPECT_DOUBLE_EQ(bounds.height(), 200);
}

TEST_F(NineSlice, APanelSmallerThanItsCornersShrinksThemAndNothingGoesNegative) {
  struct Case {
    double W, H;
    std::optional<double> space;
    double cornerW, cornerH;
  };
  // Corners are held to half the panel, so 40 x 30 gives 20 x 15, and a negative side counts as 0.
  // In the last case two 80 wide corners exceed the 100 pixel image, yet are still drawn at 80
  // while the cut stays within it.
  for (const Case& c : {Case{40, 30, std::nullopt, 20, 15}, Case{0, 0, std::nullopt, 0, 0}, Case{-10, 50, 10.0, 0, 10},
                        Case{200, 200, 80.0, 80, 80}}) {
    SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
    auto panel = ui.newGridView("panel.png", {c.W, c.H, c.space});
    for (auto& piece : piecesOf(*panel)) {
      EXPECT_GE(piece.w, 0);
      EXPECT_GE(piece.h, 0);
    }
    auto p = piecesOf(*panel);
    EXPECT_EQ(p[0].w, c.cornerW);
    EXPECT_EQ(p[0].h, c.cornerH);
    for (auto& child : panel->children()) {
      const auto* f = static_cast<engine::Image&>(*child).frame();
      ASSERT_NE(f, nullptr);
      EXPECT_GE(f->width, 0);
      EXPECT_LE(f->x + f->width, 100) << "the cut stays inside the image";
    }
  }
}

TEST_F(NineSlice, AMissingImageLogsItsNameAndGivesAnEmptyPanel) {
  auto panel = ui.newGridView("Scenes/UI_images/nothing.png", {100, 100, std::nullopt});
  // The caller still gets a live group, so it can place or remove the panel without a special
  // case.
  ASSERT_TRUE(panel.alive());
  EXPECT_EQ(panel->numChildren(), 0u);
  EXPECT_TRUE(logHas("Scenes/UI_images/nothing.png"));
}
