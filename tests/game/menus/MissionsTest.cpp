// The missions on the records' fields: the figure of every kind, progress and completion, the
// reward and the count, the slot's new mission, the renewal with its rounding, and milestones.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/menus/Missions.hpp"

namespace {

using engine::Value;
using game::missions::advanceMissions;
using game::missions::SlotOutcome;

/// A mission record: every mission a single-run one that no run reaches, paying 100, with the
/// renewal coefficients 0 (a target of 1 and a reward of 0) and no milestones; slots 1, 2, 3.
struct MissionFixture {
  Value miss = Value::table();
  Value data = Value::table();

  // Every mission gets a complete record, so a test changes only the fields it is about and no
  // other slot can complete by accident.
  MissionFixture() {
    for (int id = 1; id <= 11; ++id) {
      Value m = Value::table();
      m.set("image", "mission" + std::to_string(id));
      m.set("lastNum", 1e9);
      m.set("nowValue", 0);
      m.set("isAccumulate", false);
      m.set("coin", 100);
      m.set("totalComplete", 0);
      miss.at("mission").set(id, m);
      miss.at("updateCoin").set(id, Value::array({0, 0, 0, 0, 0, 0, 0, 0}));
      miss.at("gemeCeneter").set(id, Value::table());
    }
    slots(1, 2, 3);
    data.set("coin", 0);
    data.set("totalComplete", 0);
  }
  // Fills slots 1 to 3 in order. Nothing is checked, so tests can also put in unknown or repeated
  // ids to act as damaged records.
  void slots(int a, int b, int c) {
    int slot = 1;
    for (int id : {a, b, c}) miss.at("missionNum").at(slot++).set("chooseid", id);
  }
  Value& mission(int id) { return miss.at("mission").at(id); }
  // `progress` is what earlier runs have added up and matters to an accumulating mission only; a
  // single-run mission compares the run's own figure with the target.
  void set(int id, double target, bool accumulates, double progress = 0, double reward = 100) {
    mission(id).set("lastNum", target);
    mission(id).set("isAccumulate", accumulates);
    mission(id).set("nowValue", progress);
    mission(id).set("coin", reward);
  }
  int slot(int s) const { return static_cast<int>(miss.get("missionNum").get(s).get("chooseid").asNumber()); }
};

// Coins are given in tenths, so 124 stands for 12.4 coins. The whole number keeps the figures of a
// run exact.
game::run::GameInformation run(int64_t metres = 0, int64_t tenths = 0, int killed = 0, int dashes = 0, int items = 0) {
  game::run::GameInformation r;
  r.runAll = metres;
  r.textTenths = tenths;
  r.killed = killed;
  r.headstartNum = dashes;
  r.prp = items;
  return r;
}

/// Draws from a fixed list, then 11 forever.
game::missions::Draw drawsOf(std::deque<long long> values) {
  // The list is captured by value and the lambda is mutable, so each Draw consumes its own copy.
  // The argument, the range of the draw, is ignored. A test with mission 11 in a slot has to list
  // enough other draws, because the 11 that follows the list would be refused.
  return [values](long long) mutable {
    if (values.empty()) return 11LL;
    long long v = values.front();
    values.pop_front();
    return v;
  };
}

TEST(Missions, EveryKindMeasuresItsFigureOfTheRun) {
  const game::run::GameInformation r = run(123, 124, 5, 2, 7);
  const double score = 370, coins = 12.4, killed = 5, dashes = 2, items = 7, metres = 123;
  // Indexed by id - 1. Several ids share a figure, for example 1 and 4 the score and 10 and 11 the
  // metres; whether it accumulates is a field of the record and not part of the kind.
  const double expected[] = {score, coins, killed, score, coins, killed, dashes, items, items, metres, metres};
  for (int id = 1; id <= 11; ++id) {
    ASSERT_TRUE(game::missions::runFigure(id, r).has_value()) << id;
    EXPECT_DOUBLE_EQ(*game::missions::runFigure(id, r), expected[id - 1]) << id;
  }
  // Ids run from 1 to 11, and those just outside yield no figure instead of a zero that could pass
  // for a real result.
  EXPECT_FALSE(game::missions::runFigure(0, r));
  EXPECT_FALSE(game::missions::runFigure(12, r));
}

TEST(Missions, ProgressAndCompletionOfAccumulatingAndSingleRunMissions) {
  struct Case {
    const char* what;
    int id;
    double target;
    bool accumulates;
    double progress;
    game::run::GameInformation run;
    bool completes;
    double progressAfter;  // accumulating only
  };
  const Case cases[] = {
      {"900 of 1000 and 300 more", 11, 1000, true, 900, run(300), true, 1000},
      {"900 of 1000 and 50 more", 11, 1000, true, 900, run(50), false, 950},
      {"499 of 500 metres in one run", 10, 500, false, 0, run(499), false, 0},
      {"500 of 500 metres in one run", 10, 500, false, 0, run(500), true, 0},
      {"coins in tenths add up exactly", 5, 800, true, 799.7, run(0, 3), true, 800},
      {"score in total", 4, 20000, true, 19000, run(400, 200), true, 20000},
      {"obstacles in one run", 3, 8, false, 0, run(0, 0, 8), true, 0},
      {"dashes in total", 7, 2, true, 1, run(0, 0, 0, 0), false, 1},
      {"power-ups in one run", 8, 4, false, 0, run(0, 0, 0, 0, 3), false, 0},
  };
  for (const Case& c : cases) {
    MissionFixture f;
    // The mission under test goes into slot 1 and the other two slots get different ones: id 3
    // gives slots 3, 1, 2. A repeated id would count as a damaged slot and change the number of
    // outcomes.
    f.slots(c.id, c.id == 1 ? 2 : 1, c.id == 3 ? 2 : 3);
    f.set(c.id, c.target, c.accumulates, c.progress, 250);
    // No case has 9 in a slot, so the first draw is accepted and a completion needs only one.
    const std::vector<SlotOutcome> out = advanceMissions(f.miss, f.data, c.run, drawsOf({9, 6}));
    ASSERT_EQ(out.size(), 3u) << c.what;
    EXPECT_EQ(out[0].completed, c.completes) << c.what;
    EXPECT_EQ(out[0].before.get("nowValue"), Value(c.progress))
        << c.what << ": the row starts from the stored progress";
    if (c.accumulates) {
      ASSERT_TRUE(out[0].progress) << c.what;
      // Progress stops at the target: 900 + 300 is reported as 1000. The comparison is exact, so
      // 799.7 plus 3 tenths has to come out as 800 with no floating-point remainder.
      EXPECT_EQ(*out[0].progress, c.progressAfter) << c.what;
    } else {
      EXPECT_FALSE(out[0].progress) << c.what << ": a single-run mission keeps no progress";
    }
    if (c.completes) {
      EXPECT_EQ(f.data.get("coin"), Value(250)) << c.what;
      EXPECT_EQ(f.data.get("totalComplete"), Value(1)) << c.what;
      EXPECT_EQ(f.mission(c.id).get("nowValue"), Value(0)) << c.what << ": renewed";
      EXPECT_NE(f.slot(1), c.id) << c.what;
    } else {
      EXPECT_EQ(f.data.get("coin"), Value(0)) << c.what;
      EXPECT_EQ(f.slot(1), c.id) << c.what;
      // An accumulating mission stores its new progress, 900 + 50 = 950, while a failed single-run
      // mission keeps what it had, so the next run starts afresh.
      EXPECT_EQ(f.mission(c.id).get("nowValue"), Value(c.accumulates ? c.progressAfter : c.progress)) << c.what;
    }
  }
}

TEST(Missions, ACompletionPaysTheRewardBeforeRenewalAndRenewsWithItsOwnNumber) {
  MissionFixture f;
  // This completion raises the count from 4 to 5, and the renewal uses the number after that, 6.
  f.data.set("totalComplete", 4);
  f.set(10, 500, false, 0, 150);
  f.slots(10, 2, 8);
  // With n = 6: the target 400 - 100 cos(0) + 0 = 300.
  f.miss.at("updateCoin").set(10, Value::array({400, 100, 0, 0, 100, 40, 0.5, 50}));
  const std::vector<SlotOutcome> out = advanceMissions(f.miss, f.data, run(600), drawsOf({4}));
  ASSERT_TRUE(out[0].completed);
  // The player is paid the 150 that was on offer. The renewal then writes 200 to the same field,
  // so paying after it would give the wrong amount.
  EXPECT_EQ(out[0].reward, 150);
  EXPECT_EQ(f.data.get("coin"), Value(150));
  EXPECT_EQ(f.data.get("totalComplete"), Value(5));
  EXPECT_EQ(out[0].renewalNumber, 6);
  const Value& renewed = f.mission(10);
  EXPECT_EQ(renewed.get("totalComplete"), Value(6));
  EXPECT_EQ(renewed.get("lastNum"), Value(300));
  // 100 - 40 cos(3) + 50 = 189.6, to the nearest hundred.
  EXPECT_EQ(renewed.get("coin"), Value(200));
  EXPECT_EQ(renewed.get("nowValue"), Value(0));
  EXPECT_EQ(f.slot(1), 4);
}

TEST(Missions, TheNewMissionIsNeverOneInASlotAtTheDraw) {
  // Draws that hit the three slots (the completed mission too) are drawn again.
  MissionFixture f;
  f.slots(10, 2, 8);
  f.set(10, 1, false);
  // 10, 2 and 8 are each in a slot and refused, the second 10 as well, and 7 is the first one
  // accepted. The completed mission still occupies its slot during the draw, so it cannot follow
  // itself.
  advanceMissions(f.miss, f.data, run(5), drawsOf({10, 2, 8, 10, 7}));
  EXPECT_EQ(f.slot(1), 7);

  // Over many seeded draws, only the eight others ever come, all of them.
  std::set<int> drawn;
  // The fixed seed makes the 400 draws the same on each run, so the check that all eight free
  // missions turn up cannot fail by chance.
  engine::Random random(3);
  for (int i = 0; i < 400; ++i) {
    MissionFixture g;
    g.slots(10, 2, 8);
    g.set(10, 1, false);
    // The real generator receives the range asked for, which the fixed lists ignore, so this also
    // tests that the range reaches every id.
    advanceMissions(g.miss, g.data, run(5), [&](long long m) { return random.random(m); });
    drawn.insert(g.slot(1));
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 3, 4, 5, 6, 7, 9, 11}));
}

TEST(Missions, SeveralCompletionsInOneRunSeeTheSlotsAlreadyRefilled) {
  MissionFixture f;
  f.slots(10, 11, 1);
  // All three complete in a run of 100 metres: 100 of 100, 50 + 100 against 100, and a score that
  // reaches 100 without coins. Their different rewards, 10 + 20 + 40 = 70, show that each was paid
  // once.
  f.set(10, 100, false, 0, 10);
  f.set(11, 100, true, 50, 20);
  f.set(1, 100, false, 0, 40);
  // Slot 1's draw takes 3; slot 2's draw of 3 is refused because slot 1 now holds it.
  const std::vector<SlotOutcome> out = advanceMissions(f.miss, f.data, run(100), drawsOf({3, 3, 4, 1, 4, 5}));
  ASSERT_EQ(out.size(), 3u);
  for (const SlotOutcome& o : out) EXPECT_TRUE(o.completed) << o.slot;
  EXPECT_EQ(f.slot(1), 3);
  EXPECT_EQ(f.slot(2), 4);
  // Slot 3 refuses 1, which it still holds itself, and 4, which slot 2 has just received, before
  // it takes 5.
  EXPECT_EQ(f.slot(3), 5);
  EXPECT_EQ(f.data.get("coin"), Value(70));
  EXPECT_EQ(f.data.get("totalComplete"), Value(3));
  // The count goes up between the completions, not once at the end, so the numbers are 1 + 1, 2 +
  // 1 and 3 + 1.
  EXPECT_EQ(out[0].renewalNumber, 2);
  EXPECT_EQ(out[1].renewalNumber, 3);
  EXPECT_EQ(out[2].renewalNumber, 4);
}

TEST(Missions, RenewalRounding) {
  struct Case {
    double value, rounded;
  };
  // From 100 up the value goes to the nearest hundred, from 10 to the nearest ten and below that
  // to a whole number, halves upward. It is not made whole first: 249.9 gives 200, although 250
  // would give 300.
  const Case cases[] = {{254.9, 300}, {249.9, 200}, {99.5, 100}, {95, 100}, {9.5, 10}, {9, 9},
                        {4.5, 5},     {150, 200},   {99, 100},   {10, 10},  {0.4, 0},  {-3.2, -3}};
  for (const Case& c : cases) EXPECT_EQ(game::missions::roundRenewal(c.value), c.rounded) << c.value;
}

TEST(Missions, ARenewalNeverGivesATargetBelowOneOrARewardBelowZero) {
  struct Case {
    std::vector<double> c;
    double target, reward;
  };
  // With c3 = c7 = 0 the cosine is 1: target c1 - c2 + c4, reward c5 - c6 + c8.
  const Case cases[] = {
      {{0.3, 0, 0, 0, 5, 0, 0, 0}, 1, 5},
      {{10, 30, 0, 0, 10, 30, 0, 0}, 1, 0},
      {{0, 0, 0, 0, 0, 0, 0, 0}, 1, 0},
      {{4000, 1500, 0, 1000, 200, 80, 0, 50}, 3500, 200},
  };
  for (const Case& c : cases) {
    Value coefficients = Value::table();
    // Coefficients are numbered from 1 in the record, so index 0 of the list becomes key 1.
    for (size_t i = 0; i < c.c.size(); ++i) coefficients.set(static_cast<int>(i + 1), c.c[i]);
    // The 7 has no influence, since the cosine's factor is 0 in each case. The last one gives 4000
    // - 1500 + 1000 = 3500 and 200 - 80 + 50 = 170, rounded to 200; the second would be -20 for
    // both and is raised to 1 and 0.
    const game::missions::Renewal r = game::missions::renewalFor(coefficients, 7);
    EXPECT_EQ(r.target, c.target) << c.c[0];
    EXPECT_EQ(r.reward, c.reward) << c.c[0];
  }
}

TEST(Missions, MilestonesUnlockTheLastMatchingEntry) {
  const Value a = Value::array({"A.gc", "A.gp", "A_gc"});
  const Value b = Value::array({"B.gc", "B.gp", "B_gc"});
  const Value c = Value::array({"C.gc", "C.gp", "C_gc"});
  Value milestones = Value::table();
  // `num` and `id` are parallel lists. 6 stands in it twice, at the second and third places, so
  // the later entry, c, is the one expected.
  milestones.set("num", Value::array({3, 6, 6}));
  milestones.set("id", Value::array({a, b, c}));
  EXPECT_EQ(game::missions::milestoneFor(milestones, 6), c);
  EXPECT_EQ(game::missions::milestoneFor(milestones, 3), a);
  // The number has to match exactly: 4 lies between 3 and 6 and unlocks nothing, and a record with
  // no lists is accepted in the same way.
  EXPECT_FALSE(game::missions::milestoneFor(milestones, 4));
  EXPECT_FALSE(game::missions::milestoneFor(Value::table(), 3));

  // A completion reaching renewal number 6 names C.
  MissionFixture f;
  f.data.set("totalComplete", 4);
  f.slots(10, 2, 3);
  f.set(10, 1, false);
  f.miss.at("gemeCeneter").set(10, milestones);
  const std::vector<SlotOutcome> out = advanceMissions(f.miss, f.data, run(5), drawsOf({4}));
  ASSERT_TRUE(out[0].achievement);
  EXPECT_EQ(*out[0].achievement, c);
}

TEST(Missions, DamagedSlotsAreNamedAndSkippedWithoutPaying) {
  MissionFixture f;
  // Slot 2 names a mission that does not exist and slot 3 repeats slot 1. Only slot 1 yields an
  // outcome, so with damaged records an outcome's index is not its slot number; use its `slot`
  // field.
  f.slots(10, 99, 10);
  f.set(10, 1, false, 0, 100);
  std::vector<std::string> problems;
  const std::vector<SlotOutcome> out = advanceMissions(f.miss, f.data, run(5), drawsOf({4}), &problems);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0].completed);
  EXPECT_EQ(f.data.get("coin"), Value(100)) << "a repeated slot does not pay twice";
  EXPECT_EQ(problems, (std::vector<std::string>{"slot 2 holds no known mission (99)", "slot 3 repeats mission 10"}));

  MissionFixture g;
  g.slots(4, 2, 3);
  // Text in place of the target makes the mission unusable. It is reported and left out, and the
  // two intact slots still give their outcomes.
  g.mission(4).set("lastNum", "lots");
  problems.clear();
  EXPECT_EQ(advanceMissions(g.miss, g.data, run(5), drawsOf({}), &problems).size(), 2u);
  EXPECT_EQ(problems, (std::vector<std::string>{"mission 4 has no target"}));
}

TEST(Missions, DamagedSlotsAreRefilledWithMissionsInNoSlot) {
  struct Case {
    std::array<int, 3> slots;
    std::deque<long long> draws;
    std::vector<int> repaired;
    std::array<int, 3> after;
  };
  const Case cases[] = {
      // A repeat and an unknown id: draws that hit a slot (or the unusable 4) are drawn again.
      {{5, 5, 99}, {5, 4, 7, 7, 2}, {2, 3}, {5, 7, 2}},
      {{99, 98, 97}, {1, 1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
      {{1, 2, 3}, {}, {}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    MissionFixture f;
    f.slots(c.slots[0], c.slots[1], c.slots[2]);
    // Mission 4 is unusable in each case. In the first, slot 1 keeps its 5, slot 2 refuses 5 and 4
    // and takes 7, and slot 3 refuses 7 and takes 2.
    f.mission(4).set("lastNum", "lots");
    EXPECT_EQ(game::missions::repairSlots(f.miss, drawsOf(c.draws)), c.repaired);
    EXPECT_EQ((std::array<int, 3>{f.slot(1), f.slot(2), f.slot(3)}), c.after);
  }
  // With every mission but one unusable, a second broken slot stays as it is.
  MissionFixture g;
  // Leaves mission 1 as the only usable one, so all three slots are broken but only the first can
  // be refilled. The repair must then stop: the list of draws continues with 11, which is unusable
  // too.
  for (int id = 2; id <= 11; ++id) g.mission(id).set("lastNum", "lots");
  g.slots(5, 6, 7);
  EXPECT_EQ(game::missions::repairSlots(g.miss, drawsOf({1})), std::vector<int>{1});
  EXPECT_EQ(g.slot(1), 1);
}

}  // namespace
