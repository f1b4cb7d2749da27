#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/run/ChooseSegment.hpp"

using namespace game::run;

namespace {

// A course whose every segment is 100 px long except the first (1400) and the tutorial's start.
ObstacleTable course() {
  ObstacleTable table;
  for (int n : {0, 1, 2, 3, 4, 500, 501}) table.segments[n].journey = 100;
  for (int n = 100; n <= 139; ++n) table.segments[n].journey = 100;
  for (int n = 200; n <= 262; ++n) table.segments[n].journey = 100;
  for (int n = 300; n <= 330; ++n) table.segments[n].journey = 100;
  table.segments[0].journey = 1400;
  table.segments[2].journey = 1000;
  return table;
}

// One run's stream place plus the process-long flags, and draws that always give the same
// answers: the pick gives its range's low end, the percentage a set value.
struct Stream {
  bool hasSegment = false;
  int segment = 0;
  double offset = 0;
  bool coinPickDue = false;
  bool speedStartDue = false;
  long long percent = 50;
  int endTutorialCalls = 0;
  std::vector<std::string> prompts;
  ObstacleTable table = course();

  int next(SegmentChoiceInput in) {
    SegmentDraws draws{[](long long lo, long long) { return lo; }, [this] { return percent; }};
    TutorialHooks hooks{[this] { prompts.push_back("top"); }, [this] { prompts.push_back("bottom"); },
                        [this] { ++endTutorialCalls; }};
    return chooseSegment(in, {hasSegment, segment, offset, coinPickDue, speedStartDue}, table, draws, hooks);
  }
  void newRun() { hasSegment = false; }
};

SegmentChoiceInput at(double difficulty) {
  SegmentChoiceInput in;
  in.difficulty = difficulty;
  return in;
}

}  // namespace

TEST(ChooseSegment, AfterLaunchThePicksAlternateAndTheFlagsOutliveTheRun) {
  Stream s;
  s.percent = 50;
  EXPECT_EQ(s.next(at(10)), 0);
  EXPECT_EQ(s.offset, 0);
  // 50 is not below 10: the 300 family; then the coin family; then 300 again.
  EXPECT_EQ(s.next(at(10)), 300);
  EXPECT_EQ(s.offset, 1400);
  EXPECT_EQ(s.next(at(10)), 100);
  EXPECT_EQ(s.offset, 1500);
  s.percent = 9;
  EXPECT_EQ(s.next(at(10)), 200);  // 9 is below 10
  EXPECT_EQ(s.endTutorialCalls, 3);
  EXPECT_TRUE(s.coinPickDue);

  // The next run starts over at segment 0 and offset 0, yet its first regular pick continues the
  // alternation: a coin segment, since the last run ended on a hard one.
  s.newRun();
  EXPECT_EQ(s.next(at(10)), 0);
  EXPECT_EQ(s.offset, 0);
  EXPECT_EQ(s.next(at(10)), 100);
  EXPECT_EQ(s.offset, 1400);
}

TEST(ChooseSegment, TheTutorialsSegmentsComeFirst) {
  Stream s;
  SegmentChoiceInput in = at(10);
  in.topHelp = in.buttomHelp = true;
  EXPECT_EQ(s.next(in), 2);
  EXPECT_EQ(s.next(in), 3);
  EXPECT_EQ(s.offset, 1000);
  EXPECT_EQ(s.next(in), 3);  // repeated until the top target is hit
  in.topHelp = false;
  EXPECT_EQ(s.next(in), 4);
  in.buttomHelp = false;
  EXPECT_EQ(s.endTutorialCalls, 0);
  EXPECT_EQ(s.next(in), 300);
  EXPECT_EQ(s.endTutorialCalls, 1);
  EXPECT_EQ(s.prompts, (std::vector<std::string>{"top", "top", "bottom"}));
  EXPECT_EQ(s.offset, 1300);
}

TEST(ChooseSegment, DuringASpeedUp) {
  Stream s;
  s.next(at(10));
  EXPECT_EQ(s.next(at(10)), 300);  // a hard pick: the speed-up's first segment is due
  SegmentChoiceInput fast = at(10);
  fast.showTime = true;
  EXPECT_EQ(s.next(fast), 1);
  EXPECT_EQ(s.next(fast), 100);
  EXPECT_EQ(s.next(fast), 100);
  EXPECT_FALSE(s.coinPickDue);
  EXPECT_FALSE(s.speedStartDue);
  // A second speed-up before any further hard pick: coin segments only.
  EXPECT_EQ(s.next(fast), 100);
  // After the speed-up, a hard pick, then a coin pick; a speed-up now still starts with 1.
  EXPECT_EQ(s.next(at(10)), 300);
  EXPECT_EQ(s.next(at(10)), 100);
  EXPECT_EQ(s.next(fast), 1);
}

TEST(ChooseSegment, DuringABossThePickStillRunsBehindTheOverride) {
  Stream s;
  s.next(at(10));
  SegmentChoiceInput due = at(10);
  due.isboss = due.isprepare = true;
  EXPECT_EQ(s.next(due), 500);
  EXPECT_TRUE(s.coinPickDue);  // the hidden pick was a hard one
  EXPECT_EQ(s.next(due), 500);
  EXPECT_FALSE(s.coinPickDue);  // and this one a coin pick
  SegmentChoiceInput fight = due;
  fight.isprepare = false;
  EXPECT_EQ(s.next(fight), 501);
  EXPECT_EQ(s.next(fight), 501);
  EXPECT_EQ(s.offset, 1400 + 3 * 100);
  EXPECT_EQ(s.endTutorialCalls, 4);
  // The fight over, the alternation goes on from where the hidden picks left it.
  EXPECT_EQ(s.next(at(10)), 300);
}

TEST(ChooseSegment, TheShareOfTheHardestFamilyFollowsTheDifficulty) {
  const struct {
    double difficulty;
    double share;
  } cases[] = {{10, 0.09}, {52.5, 0.52}, {95, 0.94}};
  for (const auto& c : cases) {
    engine::Random random(7);
    const SegmentDraws draws = SegmentDraws::from(random);
    bool coin = false, speed = false;
    int hard = 0, hardest = 0;
    std::vector<int> seen(63, 0);
    for (int i = 0; i < 100000; ++i) {
      const int n = regularPick(false, c.difficulty, coin, speed, draws);
      if (n < 200) continue;
      ++hard;
      if (n >= 200 && n <= 262) {
        ++hardest;
        ++seen[n - 200];
      } else {
        EXPECT_LE(n, 330);
      }
    }
    EXPECT_EQ(hard, 50000);  // every other pick
    EXPECT_NEAR(hardest / double(hard), c.share, 0.01) << c.difficulty;
    if (c.difficulty == 95) {
      // Every segment of the family comes up, both ends included.
      for (int k = 0; k <= 62; ++k) EXPECT_GT(seen[k], 0) << 200 + k;
    }
  }
}
