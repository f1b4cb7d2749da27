// Digit boards on image stacks: places, alignment and reuse.
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "game/run/NumberBoard.hpp"

using game::run::NumberBoard;

namespace {

// Two boards on one headless engine, both with spacing 25, anchored at x 400 and 500. Their last
// constructor argument decides which way they grow: with false the units stay on the anchor and
// longer numbers extend left, with true the first place stands at 525 and longer numbers extend
// right.
struct Boards {
  Boards() : engine(config()) {
    engine.log().setEcho(false);
    auto& stage = engine.display().layer(engine::Layer::Scene);
    right.emplace(engine.display(), stage, game::run::digitFiles("text/coin_"), 400, 50, 25, true, false);
    left.emplace(engine.display(), stage, game::run::digitFiles("text/meter_"), 500, 50, 25, true, true);
  }
  static engine::Config config() {
    engine::Config c;
    c.headless = true;
    c.resourcesDir = VELMIDASH_RESOURCES;
    return c;
  }
  /// What a board shows, left to right, and where its places stand.
  static std::string digits(const NumberBoard& board, std::vector<double>* xs = nullptr) {
    std::vector<std::pair<double, int>> places;
    // Frames count from 1 and frame 1 shows the digit 0, so the digit is the frame less one.
    for (auto& slot : board.digitSet()) places.emplace_back(slot->x, slot->currentFrame() - 1);
    // The set's own order is not the reading order: on the right board index 0 is the units place,
    // so 10 is held as 0 at 400, then 1 at 375. Sorting by x gives "10".
    std::sort(places.begin(), places.end());
    std::string text;
    for (auto& [x, d] : places) {
      text += static_cast<char>('0' + d);
      // Positions are appended, so a caller that reuses the vector has to clear it first.
      if (xs) xs->push_back(x);
    }
    return text;
  }
  // Declared before the boards so that it is built first and destroyed last; they are made on its
  // display.
  engine::Engine engine;
  std::optional<NumberBoard> right, left;
};

}  // namespace

TEST(NumberBoard, ZeroNineTenAndNegative) {
  Boards b;
  std::vector<double> xs;
  b.right->showNumber(0);
  EXPECT_EQ(Boards::digits(*b.right, &xs), "0");
  EXPECT_EQ(xs, std::vector<double>{400});  // on the anchor
  b.left->showNumber(0);
  xs.clear();
  EXPECT_EQ(Boards::digits(*b.left, &xs), "0");
  EXPECT_EQ(xs, std::vector<double>{525});  // one spacing right of it

  b.right->showNumber(9);
  const auto units = b.right->digitSet()[0];
  b.right->showNumber(10);
  xs.clear();
  EXPECT_EQ(Boards::digits(*b.right, &xs), "10");
  EXPECT_EQ(xs, (std::vector<double>{375, 400}));
  EXPECT_EQ(b.right->digitSet()[0], units);  // the units place is kept

  // Negative values show as 0, and a fraction is dropped, not rounded: 12.9 reads 12.
  b.left->showNumber(-5);
  EXPECT_EQ(Boards::digits(*b.left), "0");
  b.left->showNumber(12.9);
  EXPECT_EQ(Boards::digits(*b.left), "12");
}

TEST(NumberBoard, HundredToNinetyNineFreesTheThirdPlace) {
  Boards b;
  std::vector<double> xs;
  b.right->showNumber(100);
  const auto hundreds = b.right->digitSet()[2];
  b.right->showNumber(99);
  EXPECT_FALSE(hundreds.alive());
  EXPECT_EQ(Boards::digits(*b.right, &xs), "99");
  EXPECT_EQ(xs, (std::vector<double>{375, 400}));  // the leftmost place emptied

  b.left->showNumber(100);
  // Index 2 is the rightmost place here, at 500 + 3 * 25 = 575.
  const auto last = b.left->digitSet()[2];
  b.left->showNumber(99);
  EXPECT_FALSE(last.alive());
  xs.clear();
  EXPECT_EQ(Boards::digits(*b.left, &xs), "99");
  EXPECT_EQ(xs, (std::vector<double>{525, 550}));  // the rightmost place emptied
}

TEST(NumberBoard, SameLengthMakesNoObjectsAndDestEmptiesTheBoard) {
  Boards b;
  b.left->showNumber(123);
  // A number of the same length must reuse its places, so the display's node count may not move,
  // whether the digits change or repeat.
  const size_t nodes = b.engine.display().liveNodes();
  b.left->showNumber(456);
  b.left->showNumber(456);
  EXPECT_EQ(b.engine.display().liveNodes(), nodes);
  EXPECT_EQ(Boards::digits(*b.left), "456");

  b.left->dest();
  EXPECT_TRUE(b.left->digitSet().empty());
  EXPECT_TRUE(b.left->group().alive());
  b.left->showNumber(7);
  EXPECT_EQ(Boards::digits(*b.left), "7");
}
