// When bosses and their silhouettes come over the first 2000 metres, with and without a dash.
#include <gtest/gtest.h>

#include <vector>

#include "game/run/BossSchedule.hpp"

using game::run::bossStep;
using game::run::crossingMs;
using game::run::previewStep;

namespace {

struct Course {
  /// A dash taken when the count reaches this (0: none): +600 m at once, then 150 m under way.
  int64_t dashAt = 0;
  /// How many metres a fight lasts from the point it became due.
  int64_t fightLength = 100;
};

struct Seen {
  std::vector<int64_t> bosses, previews;
  std::vector<double> crossings;
};

// Flies metre by metre from 0 to 2000, running both schedules on every count as the run loop does.
Seen fly(const Course& course) {
  Seen seen;
  int bossIndex = 1, previewIndex = 1;
  bool bossOn = false;
  int64_t fightEnds = 0, dashEnds = -1, previewEnds = 0;
  for (int64_t m = 0; m <= 2000; ++m) {
    if (course.dashAt && m == course.dashAt) {
      m += 600;
      dashEnds = m + 150;
    }
    const bool dashing = m < dashEnds;
    if (bossOn && m >= fightEnds) bossOn = false;
    const auto boss = bossStep(m, bossIndex, bossOn, dashing);
    bossIndex = boss.nextIndex;
    if (boss.fires) {
      bossOn = true;
      fightEnds = m + course.fightLength;
      seen.bosses.push_back(m);
    }
    const auto preview = previewStep(m, previewIndex, m < previewEnds, dashing);
    previewIndex = preview.nextIndex;
    if (preview.fires) {
      previewEnds = m + 100;
      seen.previews.push_back(m);
      seen.crossings.push_back(crossingMs(m));
    }
  }
  return seen;
}

}  // namespace

TEST(BossSchedule, BossesAndPreviewsOverTheFirst2000Metres) {
  struct Case {
    const char* what;
    Course course;
    std::vector<int64_t> bosses, previews;
  };
  const Case cases[] = {
      {"no dash", {}, {500, 1200, 1900}, {200, 900, 1600}},
      {"a dash before 200 m skips the first preview and the first boss", {100, 100}, {1200, 1900}, {900, 1600}},
      {"a dash from 1000 m skips 1200 and the preview at 1600", {1000, 100}, {500, 1900}, {200, 900}},
      {"a boss point that finds a fight on is skipped, not deferred", {0, 800}, {500, 1900}, {200, 900, 1600}},
  };
  for (const Case& c : cases) {
    const Seen seen = fly(c.course);
    EXPECT_EQ(seen.bosses, c.bosses) << c.what;
    EXPECT_EQ(seen.previews, c.previews) << c.what;
  }
  const Seen plain = fly({});
  EXPECT_EQ(plain.crossings, (std::vector<double>{18000, 20000, 20000}));
}

TEST(BossSchedule, TheFirstPointsNeedTheirExactCountAndLaterOnesAreTakenOncePassed) {
  // Counting in jumps: 499 then 501 never shows exactly 500, so the first boss does not come.
  auto step = bossStep(499, 1, false, false);
  EXPECT_FALSE(step.fires);
  step = bossStep(501, step.nextIndex, false, false);
  EXPECT_FALSE(step.fires);
  EXPECT_EQ(step.nextIndex, 1);
  // 1200 is taken on the first count past it as well.
  step = bossStep(1203, step.nextIndex, false, false);
  EXPECT_TRUE(step.fires);
  EXPECT_EQ(step.nextIndex, 2);
  // Exactly 500 and exactly 200 count; the index does not move below them.
  EXPECT_TRUE(bossStep(500, 1, false, false).fires);
  EXPECT_EQ(bossStep(500, 1, false, false).nextIndex, 1);
  EXPECT_TRUE(previewStep(200, 1, false, false).fires);
  EXPECT_FALSE(previewStep(200, 1, true, false).fires);
  EXPECT_FALSE(bossStep(500, 1, false, true).fires);
}
