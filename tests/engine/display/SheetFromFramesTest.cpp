#include <gtest/gtest.h>

#include "engine/Engine.hpp"

using namespace engine;

TEST(SheetFromFrames, CutsNamedPiecesOfOneFile) {
  Engine engine{[] {
    Config c;
    c.resourcesDir = VELMIDASH_TEST_DATA "/engine";
    return c;
  }()};
  engine.log().setEcho(false);
  auto sheet = std::make_shared<const SpriteSheet>(SpriteSheet::fromFrames(
      "box.png", 20, 10, {{"left", 0, 0, 4, 10}, {"rest", 4, 0, 16, 10, 0, 0, 0, 0}, {"left", 1, 1, 1, 1}}));
  EXPECT_EQ(sheet->frameCount(), 3);
  EXPECT_EQ(sheet->frameIndex("rest"), 2);
  EXPECT_EQ(sheet->frameIndex("left"), 1) << "the first frame of a name keeps it";
  auto image = engine.display().newImage(engine.display().layer(Layer::Scene), sheet, "rest");
  EXPECT_EQ(image->width, 16) << "a frame without a source size shows at its rectangle's size";
  EXPECT_EQ(image->sheet()->texture(), "box.png");
}
