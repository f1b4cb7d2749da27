/*
 * Exercises the small helpers around the kit: swapping one picture for another, aligning labels,
 * choosing the high density setting and moving a scroll indicator. Swaps are chained, each one
 * replacing the result of the one before, so a place lost early would show up later. The density
 * check is a plain function and runs without an engine.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"

namespace {
using KitHelpers = uitest::UiFixture;
}  // namespace

TEST_F(KitHelpers, ReplacingPicturesKeepsTheirPlaceAndOrder) {
  auto group = display.newGroup(scene);
  auto below = display.newRect(*group, 0, 0, 5, 5);
  auto old = display.newRect(*group, 30, 40, 5, 5);
  auto above = display.newRect(*group, 0, 0, 5, 5);
  auto table = game::FrameTable::load(display, "kit", "kit.png");
  auto pic = ui.changePic(old, table, "card2");
  EXPECT_FALSE(old.alive());
  EXPECT_EQ(group->indexOf(pic.get()), 1);
  EXPECT_EQ(pic->x, 30);
  EXPECT_EQ(pic->frame()->name, "card2");
  auto img = ui.changeImg(pic, "panel.png");
  EXPECT_EQ(group->indexOf(img.get()), 1);
  EXPECT_EQ(img->y, 40);
  auto fresh = display.newRect(scene, 0, 0, 1, 1);
  // The new picture starts in another group, so it has to change parents as well as take over
  // index 1.
  ui.replacePic(img, fresh);
  EXPECT_EQ(fresh->parent(), group.get());
  EXPECT_EQ(group->indexOf(fresh.get()), 1);
  EXPECT_EQ(group->child(2), above.get());
  (void)below;
}

TEST_F(KitHelpers, LabelsAlignInsideTheirRectangle) {
  game::LabelOptions o;
  o.bounds = {100, 50, 300, 90};
  o.horizontal = "right";
  o.vertical = "left";
  o.text = "score";
  o.size = 20;
  auto label = ui.newLabel(o);
  // The font is made at twice the asked size and scaled by half, so 20 still shows as 20.
  EXPECT_DOUBLE_EQ(label->text->fontSize(), 40);
  EXPECT_DOUBLE_EQ(label->text->xScale, 0.5);
  EXPECT_DOUBLE_EQ(label->text->contentBounds().right, 300);
  EXPECT_DOUBLE_EQ(label->text->contentBounds().top, 50);
  label->setText("a much longer score");
  EXPECT_DOUBLE_EQ(label->text->contentBounds().right, 300) << "realigned after the change";
  label->setFillColor(1, 0, 0);
  EXPECT_EQ(label->text->color.g, 0);
  game::ButtonOptions b;
  b.text = "x";
  auto button = ui.newButton(b);
  ui.changeText(*button, "y");
  EXPECT_EQ(button->text->text(), "y");
}

TEST(UiSettings, HighDensityWhenTheScreenHasMorePixelsThanContent) {
  EXPECT_FALSE(game::uiSettingsFor({960, 640}, 960, 640).highDensity);
  // The sides are matched regardless of orientation: 640 x 960 has exactly the pixels of 960 x 640
  // and is not dense.
  EXPECT_FALSE(game::uiSettingsFor({640, 960}, 960, 640).highDensity) << "either way up";
  EXPECT_TRUE(game::uiSettingsFor({1920, 1280}, 960, 640).highDensity);
  EXPECT_TRUE(game::uiSettingsFor({1536, 2048}, 1024, 768).highDensity);
  EXPECT_FALSE(game::uiSettingsFor({480, 320}, 960, 640).highDensity);
}

TEST_F(KitHelpers, TheScrollIndicatorFollowsTheListAlongItsTrack) {
  auto track = display.newRect(scene, 900, 300, 10, 400);  // from y 100 to 500
  auto bar = display.newRect(scene, 900, 0, 10, 40);
  auto indicator = ui.newScoreBar(bar, track);
  indicator->update({300, 400, 0});
  EXPECT_FALSE(bar->isVisible) << "a list that fits needs no indicator";
  EXPECT_FALSE(track->isVisible);
  struct Case {
    double scrollY, barY;
  };
  // The bar is 40 tall, so its centre travels from 120 to 480, which is 360, while the list
  // scrolls 1000 - 400 = 600. Scrolled by 300 it sits at 120 + 360 * 300 / 600 = 300; -50 and 900
  // stop at the ends.
  for (const Case& c : {Case{0, 120}, Case{300, 300}, Case{600, 480}, Case{-50, 120}, Case{900, 480}}) {
    indicator->update({1000, 400, c.scrollY});
    EXPECT_TRUE(bar->isVisible);
    EXPECT_DOUBLE_EQ(bar->y, c.barY) << "scrolled " << c.scrollY;
  }
}
