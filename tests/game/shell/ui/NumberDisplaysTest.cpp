/*
 * Tests how numbers become something to look at: as rows of digit pictures, as text with grouped
 * thousands, and the cut of a full screen image to the screen. Boards are checked through the
 * position and sequence of each digit, in the order the board stores them. That order depends on
 * the alignment, units first when it grows to the left and most significant first when it grows to
 * the right.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/ui/AutoScreen.hpp"
#include "game/shell/ui/NumToString.hpp"
#include "game/shell/ui/NumberBoard.hpp"

namespace {

struct NumberDisplays : uitest::UiFixture {
  // The fixture sheet has no digit pictures; three frames stand in for all ten digits.
  game::DigitFrames digits() {
    game::DigitFrames d{kit, {}};
    // Digits share pictures here, so a frame name can't tell which digit is shown; shown() reads
    // the sequence name instead.
    for (int i = 0; i < 10; ++i) d.frames[static_cast<size_t>(i)] = i % 2 ? "card1" : "card2";
    return d;
  }
  std::vector<double> xs(const game::NumberBoard& board) {
    std::vector<double> out;
    for (auto& d : board.digits) out.push_back(d->x);
    return out;
  }
  std::string shown(const game::NumberBoard& board) {
    std::string out;
    // Sequence names count from 1: "1" stands for digit 0 and "10" for digit 9, hence the - 1.
    for (auto& d : board.digits) out += static_cast<char>('0' + std::stoi(d->sequence()) - 1);
    return out;
  }
};

}  // namespace

TEST_F(NumberDisplays, DigitCountsComeFromTheDigitsThemselves) {
  struct Case {
    double n;
    const char* digits;
  };
  // Fractions are cut off and not rounded, so 999999.9 keeps six digits, and anything below 1
  // gives a single 0. The powers of ten are where the length changes.
  for (const Case& c : {Case{0, "0"}, Case{-5, "0"}, Case{0.5, "0"}, Case{9, "9"}, Case{10, "10"}, Case{999, "999"},
                        Case{1000, "1000"}, Case{1e6, "1000000"}, Case{999999.9, "999999"}}) {
    EXPECT_EQ(game::wholeDigits(c.n), c.digits) << c.n;
  }
}

TEST_F(NumberDisplays, TheBoardGrowsAndShrinksItsDigits) {
  auto board = game::NumberBoard::init(engine, scene, digits(), 500, 100, 25, true, game::ScalePair{2, 2});
  board->showNumber(1000);
  ASSERT_EQ(board->digits.size(), 4u);
  EXPECT_EQ(shown(*board), "0001") << "units first";
  // The units digit stays at 500 and each higher one goes 25 further left.
  EXPECT_EQ(xs(*board), (std::vector<double>{500, 475, 450, 425}));
  EXPECT_DOUBLE_EQ(board->digits[0]->xScale, 2);
  board->showNumber(7);
  EXPECT_EQ(board->digits.size(), 1u);
  // The surplus digits must leave the group too, not just the board's list, or they would still be
  // drawn.
  EXPECT_EQ(board->group->numChildren(), 1u);
  EXPECT_EQ(board->getNumber(), 7);

  auto left = game::NumberBoard::init(engine, scene, digits(), 100, 50, 25, false, std::nullopt, true);
  left->showNumber(305);
  EXPECT_EQ(shown(*left), "305") << "most significant first";
  // Growing to the right, the first digit is already one step from the start: 100 + 25 = 125.
  EXPECT_EQ(xs(*left), (std::vector<double>{125, 150, 175}));
  EXPECT_FALSE(left->digits[0]->isVisible);
  left->dest();
  EXPECT_FALSE(left->group.alive());
}

TEST_F(NumberDisplays, NumberTextsGroupTheirDigits) {
  game::NumToString factory(display);
  auto text = factory.newText(scene, engine::TextOptions{});
  EXPECT_TRUE(text->getText().isText());
  struct Case {
    engine::Value value;
    const char* shown;
    bool isNumber;
  };
  for (const Case& c : {Case{1234567, "1,234,567", true}, Case{12, "12", true}, Case{12.5, "12.5", true},
                        Case{"hello", "hello", false}}) {
    text->setText(c.value);
    EXPECT_EQ(text->text->text(), c.shown);
    EXPECT_EQ(text->isNumber, c.isNumber);
    // getText() returns the value as it was given, without the commas. Comparing as JSON checks
    // its type together with its content.
    EXPECT_EQ(engine::toJson(text->getText()), engine::toJson(c.value));
  }
}

TEST_F(NumberDisplays, AutoscreenKeepsTheMiddleOfTheImage) {
  game::AutoScreen fs(engine);
  struct Case {
    std::optional<game::ScreenSide> w, h;
    game::KeptRect kept;
  };
  // The kept part is centred. With 2000 x 1400 the 960 x 640 screen fits twice, as 1920 x 1280,
  // leaving (2000 - 1920) / 2 = 40 and (1400 - 1280) / 2 = 60. An image smaller than the screen is
  // kept whole.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, {88, 64, 960, 640}},
      {game::ScreenSide{2000}, game::ScreenSide{1400}, {40, 60, 1920, 1280}},
      {game::ScreenSide{800}, game::ScreenSide{600}, {0, 0, 800, 600}},
      // On a landscape screen the height's factor widens the target.
      {game::ScreenSide{2000, 1}, game::ScreenSide{700, 2}, {40, 30, 1920, 640}},
  };
  for (const auto& c : cases) {
    auto r = fs.keptRect(c.w, c.h);
    EXPECT_DOUBLE_EQ(r.x, c.kept.x);
    EXPECT_DOUBLE_EQ(r.y, c.kept.y);
    EXPECT_DOUBLE_EQ(r.width, c.kept.width);
    EXPECT_DOUBLE_EQ(r.height, c.kept.height);
  }
  // panel.png is 100 x 60 pixels; named as 200 x 120 it is cut in its own pixels.
  auto image = fs.newImage("panel.png", game::ScreenSide{2000}, game::ScreenSide{1400});
  EXPECT_EQ(image->width, 1920);
  // The named width of 2000 maps onto 100 real pixels, a factor of 0.05, so the offset of 40
  // becomes 2 and the width of 1920 becomes 96.
  EXPECT_EQ(image->frame()->x, 2);
  EXPECT_EQ(image->frame()->width, 96);
  auto missing = fs.newImage("Player/none.png");
  EXPECT_FALSE(missing->loaded());
  EXPECT_TRUE(logHas("Player/none.png"));
}
