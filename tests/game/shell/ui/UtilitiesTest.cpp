/*
 * Checks the small helpers that need no screen, such as containers, number text, angles and hit
 * tests, and then the lines written to the log, for which an engine has to run.
 */
#include <gtest/gtest.h>

#include <regex>

#include "UiFixture.hpp"
#include "game/shell/ui/Utilities.hpp"

using game::Queue;

TEST(UtilityQueue, KeepsItsLayoutAndStartsOverWhenEmptied) {
  auto q = Queue<int>::New();
  // An empty queue has first 0 and last -1, and the first value goes to position 1. Taking a value
  // out moves first on without shifting the others, until the queue is empty and the positions
  // start over.
  EXPECT_EQ(q.first(), 0);
  EXPECT_EQ(q.last(), -1);
  EXPECT_FALSE(q.Dequeue());
  q.Enqueue(7);
  EXPECT_EQ(q.first(), 1);
  EXPECT_EQ(q.last(), 1);
  q.Enqueue(8);
  EXPECT_EQ(*q.at(2), 8);
  EXPECT_EQ(q.Dequeue(), 7);
  EXPECT_EQ(q.first(), 2);
  EXPECT_EQ(q.Peek(), 8);
  EXPECT_EQ(q.Dequeue(), 8);
  EXPECT_EQ(q.first(), 0);
  EXPECT_EQ(q.last(), -1);
  // A null queue counts as empty.
  EXPECT_EQ(Queue<int>::Count(nullptr), 0u);

  auto s = game::Stack<int>::New();
  s.Push(1);
  s.Push(2);
  EXPECT_EQ(s.Peek(), 2);
  EXPECT_EQ(s.Pop(), 2);
  EXPECT_EQ(s.Pop(), 1);
  EXPECT_FALSE(s.Pop());
  EXPECT_EQ(s.last(), -1);
}

TEST(UtilityHelpers, DigitGroupingAnglesAndPoints) {
  struct Case {
    double n;
    const char* text;
  };
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
                        Case{-1234567, "-1,234,567"}, Case{1234.5, "1,234.5"}, Case{100000, "100,000"}}) {
    EXPECT_EQ(game::Number::toString(c.n), c.text);
  }
  // Text passes through unchanged, while a number held in a value is grouped.
  EXPECT_EQ(game::Number::toString(engine::Value("abc")).asText(), "abc");
  EXPECT_EQ(game::Number::toString(engine::Value(12345)).asText(), "12,345");

  using game::Rotation;
  EXPECT_DOUBLE_EQ(Rotation::pointRotation({1, 1}, {0, 0}), 45);
  EXPECT_DOUBLE_EQ(Rotation::pointRotation({0, 5}, {0, 0}), 90);
  // Two equal points have no direction, and the answer is 0.
  EXPECT_DOUBLE_EQ(Rotation::pointRotation({3, 3}, {3, 3}), 0);
  EXPECT_DOUBLE_EQ(Rotation::distancePoint({0, 0}, {3, 4}), 5);
  EXPECT_TRUE(game::Click::pointInRect(10, 20, 10, 20, 5, 5));
  // The edges belong to the rectangle: 10 + 5 = 15 is still inside and 15.1 is not.
  EXPECT_TRUE(game::Click::pointInRect(15, 25, 10, 20, 5, 5));
  EXPECT_FALSE(game::Click::pointInRect(15.1, 25, 10, 20, 5, 5));
}

namespace {
using UtilityLogs = uitest::UiFixture;
}  // namespace

TEST_F(UtilityLogs, MemoryLineNamesItsTagAndFigures) {
  game::Utilities u(engine);
  display.newImage(scene, "panel.png");
  u.M.once();
  u.M.once("torpedo");
  u.M.once(3);
  ASSERT_EQ(logged.size(), 3u);
  const std::regex figures(R"( \| TexMem: \d+\.\d{3} MB \| MemUsage: \d+\.\d{3} KB \| $)");
  EXPECT_TRUE(std::regex_search(logged[0], figures)) << logged[0];
  // 24000 bytes show as 0.024, so a megabyte is a million bytes here. Searching backwards from
  // position 0 tests whether the line starts with the text.
  EXPECT_EQ(logged[0].rfind("[Memory] | TexMem: 0.024 MB", 0), 0u) << "100 x 60 x 4 bytes: " << logged[0];
  EXPECT_EQ(logged[1].rfind("[Memory][torpedo] | ", 0), 0u);
  EXPECT_EQ(logged[2].rfind("[Memory][3] | ", 0), 0u);

  logged.clear();
  // The argument is the number of frames left out between two lines. After stop() three more
  // frames must add none.
  u.M.start(2);
  frames(7);
  u.M.stop();
  frames(3);
  EXPECT_EQ(logged.size(), 3u) << "frames 1, 4 and 7";
  logged.clear();
  u.L.scn("enter", 2);
  EXPECT_EQ(logged.at(0), "[Scene Event]\tenter\t2");
}
