/*
 * Checks the grey effect by drawing cards, shapes and text offscreen and reading pixels back.
 * Expected colours are worked out from an untouched red card in the same picture, so the tests
 * don't depend on the exact shade in the fixture sheet. Each pixel check needs a screenshot first,
 * because reading a pixel returns whatever the last render left. The remaining tests look at the
 * stored desaturation value and at the renderer's count of grey copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "KitRender.hpp"

using uitest::Rgba;

namespace {

// Weights the channels as Rec. 709 luminance does, so pure green gives 182 and pure blue only 18
// out of 255.
int luma(const Rgba& c) { return static_cast<int>(std::lround(0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b)); }
int mix(int from, int to, double t) { return static_cast<int>(std::lround(from + (to - from) * t)); }

// Allows 2 levels per channel, because the expected value is rounded at each step while the
// renderer does its own rounding.
void expectNear(const Rgba& got, int r, int g, int b, const char* what) {
  EXPECT_NEAR(got.r, r, 2) << what;
  EXPECT_NEAR(got.g, g, 2) << what;
  EXPECT_NEAR(got.b, b, 2) << what;
}

struct FillEffect : uitest::KitRender {
  /// A red card (40 x 40) centred at (x, y).
  engine::Handle<engine::Image> card(double x, double y, engine::Group* parent = nullptr) {
    auto image = display.newImage(parent ? *parent : scene, kit, "card1");
    image->x = x;
    image->y = y;
    return image;
  }
};

TEST_F(FillEffect, MixesEachPictureWithItsGreyByTheIntensity) {
  // This card never gets the effect; its pixel is the reference from which the expected colours
  // below are derived.
  card(40, 40);
  struct Case {
    double intensity, alpha;
    double x;
  };
  // The x values are 60 apart and cards are 40 wide, so neighbours never overlap and a card's
  // centre pixel shows that card alone.
  const Case cases[] = {{0.5, 1, 100}, {1, 1, 160}, {1, 0.5, 220}, {0.5, 0.5, 280}, {0, 1, 340}};
  for (const Case& c : cases) {
    auto image = card(c.x, 40);
    image->alpha = c.alpha;
    ui.fillEffect(image, c.intensity);
  }
  // A card half outside its group's mask: the grey copy is made while that clip is set.
  auto masked = display.newGroup(scene);
  // The mask spans x 390 to 410 and the card at 410 spans 390 to 430, so x 405 is card inside the
  // mask and x 415 is card cut away by it.
  masked->mask = engine::Mask{20, 40};
  masked->maskX = 400;
  masked->maskY = 40;
  ui.fillEffect(card(410, 40, masked.get()), 1);
  screenshot("fill-effect-intensities.png");

  const Rgba red = pixel(40, 40);
  // Stops the test if the card is not clearly red, since a greyish card would match its own grey
  // and prove nothing.
  ASSERT_GT(red.r, red.g + 100) << "the fixture card is red";
  const int grey = luma(red);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "intensity " << c.intensity << ", alpha " << c.alpha);
    // Over the black background, alpha scales the mixed colour.
    const Rgba got = pixel(static_cast<int>(c.x), 40);
    // The order is grey first, then alpha. With a channel of 200, a grey of 60 and both values at
    // 0.5, the inner mix gives 130 and the outer one 65.
    expectNear(got, mix(0, mix(red.r, grey, c.intensity), c.alpha), mix(0, mix(red.g, grey, c.intensity), c.alpha),
               mix(0, mix(red.b, grey, c.intensity), c.alpha), "mixed colour");
  }
  expectNear(pixel(405, 40), grey, grey, grey, "inside the mask");
  expectNear(pixel(415, 40), 0, 0, 0, "outside the mask, still clipped");
  expectNear(pixel(460, 40), 0, 0, 0, "the background");
}

TEST_F(FillEffect, AGroupPassesItToEveryChildAllTheWayDown) {
  auto group = display.newGroup(scene);
  auto image = card(40, 40, group.get());
  auto inner = display.newGroup(*group);
  auto nested = card(100, 40, inner.get());
  auto rect = display.newRect(*inner, 160, 40, 40, 40);
  rect->setFillColor(0, 0, 1);
  rect->stroke = {0, 1, 0, 1};
  rect->strokeWidth = 4;
  engine::TextOptions words;
  words.text = "Grey";
  words.x = 240;
  words.y = 40;
  words.fontSize = 30;
  auto text = display.newText(*group, words);
  text->color = {1, 0.8, 0, 1};
  auto outside = card(320, 40);

  ui.fillEffect(group, 1);
  // The casts give the list a single element type; the handles point to different node classes,
  // from which the loop could not deduce one.
  for (engine::Node* node : {static_cast<engine::Node*>(image.get()), static_cast<engine::Node*>(inner.get()),
                             static_cast<engine::Node*>(nested.get()), static_cast<engine::Node*>(rect.get()),
                             static_cast<engine::Node*>(text.get())}) {
    EXPECT_EQ(node->desaturation, 1) << engine::kindName(node->kind());
  }
  EXPECT_EQ(outside->desaturation, 0);
  screenshot("fill-effect-group.png");
  for (int x : {40, 100}) {
    const Rgba c = pixel(x, 40);
    EXPECT_EQ(c.r, c.g);
    EXPECT_EQ(c.g, c.b);
  }
  const int blue = static_cast<int>(std::lround(0.0722 * 255));
  expectNear(pixel(160, 40), blue, blue, blue, "the rectangle's fill");
  // The rectangle's top edge is at y 20, so y 21 falls within the 4 wide stroke and not in the
  // blue fill.
  const Rgba stroke = pixel(160, 21);
  EXPECT_EQ(stroke.r, stroke.g);
  EXPECT_EQ(stroke.g, stroke.b);
  EXPECT_GT(stroke.r, 100) << "the stroke is green's grey";
  // Every pixel of the text is grey, and some of it is bright.
  const engine::Box box = text->contentBounds();
  // Black background pixels also count as grey, so the loop alone would pass with no text drawn.
  // The text colour's grey is about 200, hence the limit of 150 below.
  int brightest = 0;
  for (int y = static_cast<int>(box.top) + 1; y < static_cast<int>(box.bottom) - 1; ++y) {
    for (int x = static_cast<int>(box.left) + 1; x < static_cast<int>(box.right) - 1; ++x) {
      const Rgba c = pixel(x, y);
      ASSERT_LE(std::abs(c.r - c.g) + std::abs(c.g - c.b), 2) << x << ", " << y;
      brightest = std::max(brightest, c.r);
    }
  }
  EXPECT_GT(brightest, 150);
  const Rgba shown = pixel(320, 40);
  EXPECT_GT(shown.r, shown.g + 100) << "a card outside the group keeps its colour";
}

TEST_F(FillEffect, IntensityIsKeptWithinZeroAndOne) {
  auto image = card(40, 40);
  // The pairs are the given and the kept value. NaN needs its own case because it compares false
  // with both limits; it has to end up as 0.
  const double cases[][2] = {{3, 1}, {-1, 0}, {0.25, 0.25}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (auto& [given, kept] : cases) {
    ui.fillEffect(image, given);
    EXPECT_EQ(image->desaturation, kept) << given;
  }
  ui.fillEffect({}, 1);  // a gone object is left alone
}

TEST_F(FillEffect, EachTextureIsCopiedOnceWhateverUsesIt) {
  // Four different frames of one sheet must share a single copy, as the copy belongs to the
  // texture and not to the frame.
  for (const char* frame : {"card1", "card2", "card3", "btn_play"}) {
    auto image = display.newImage(scene, kit, frame);
    ui.fillEffect(image, 0.5);
  }
  auto panel = display.newImage(scene, "panel.png");
  ui.fillEffect(panel, 1);
  display.newImage(scene, "panel.png");  // drawn as it is: no copy needed for this one alone
  // Rendering three times shows that a copy is reused between frames; one made per frame would
  // push the count above 2.
  for (int i = 0; i < 3; ++i) render();
  EXPECT_EQ(canvas->renderer()->greyCopies(), 2u) << "one for the sheet, one for the file";
}

}  // namespace
