// The daily-reward ladder: which day a launch offers, counted in real days from the claim's day.
#include <gtest/gtest.h>

#include "engine/device/DeviceClock.hpp"
#include "game/menus/dialyreward/DayDecision.hpp"
#include "game/menus/dialyreward/NetworkScale.hpp"

namespace {

using game::decideDay;
// Seconds in one day, 24 * 60 * 60. The elapsed times below are in seconds, so 2 * D - 1 is the
// last second of the day after the claim's day.
constexpr int64_t D = 86400;

// Elapsed time below D keeps the day and allows no claim, from D up to but not including 2 * D it
// moves one day up with a ceiling of 8, and from 2 * D it falls back to day 1. A dayNum of 0
// offers day 1 whatever the elapsed time.
TEST(DayDecision, LadderDayFromDayNumAndElapsedTime) {
  struct Case {
    const char* what;
    int dayNum;
    int64_t elapsed;
    int day;
    bool claimable;
    // Empty when the decision leaves dayNum as it is. It is 0 after a missed day and 7 when day 8
    // is offered again, each one below the day offered.
    std::optional<int> newDayNum;
  };
  const Case cases[] = {
      {"first claim", 0, 0, 1, true, {}},
      {"first claim, whatever the time", 0, 5 * D, 1, true, {}},
      {"same day", 3, 0, 3, false, {}},
      {"same day, late", 3, D - 1, 3, false, {}},
      {"device clock set back", 3, -D, 3, false, {}},
      {"next day, at midnight", 3, D, 4, true, {}},
      {"next day, late", 3, 2 * D - 1, 4, true, {}},
      {"a missed day", 3, 2 * D, 1, true, 0},
      {"long away", 5, 40 * D, 1, true, 0},
      {"day 7 to day 8", 7, D + 5, 8, true, {}},
      {"day 8 and beyond", 8, D + 5, 8, true, 7},
      {"day 8 claimed today", 8, 100, 8, false, {}},
  };
  for (const Case& c : cases) {
    game::DayDecision d = decideDay(c.dayNum, c.elapsed);
    EXPECT_EQ(d.ladderDay, c.day) << c.what;
    EXPECT_EQ(d.claimable, c.claimable) << c.what;
    EXPECT_EQ(d.newDayNum, c.newDayNum) << c.what;
  }
}

TEST(DayDecision, SavedDayNumOutsideTheLadderStartsItAgain) {
  EXPECT_EQ(game::savedDayNum(5), 5);
  EXPECT_EQ(game::savedDayNum(8), 8);
  EXPECT_EQ(game::savedDayNum(0), 0);
  // One past the ladder, below it, a fraction, a digit held as text, no value and a table must
  // each read as 0, the number that decideDay treats as a first claim.
  for (const engine::Value& bad : {engine::Value(9), engine::Value(-1), engine::Value(2.5), engine::Value("3"),
                                   engine::Value(), engine::Value::table()}) {
    EXPECT_EQ(game::savedDayNum(bad), 0) << bad.toString();
  }
}

// dayTime as a claim stores it: the start of the claim's day on the network scale.
int64_t claimDay(int y, int mo, int d) {
  // Counting from midnight makes the result depend on the calendar day: 30 April 00:00 to 1 May
  // 09:00 is 33 hours, between D and 2 * D, so the next day is offered.
  return game::networkScaleOfEpoch(engine::utcEpochSeconds({y, mo, d, 0, 0, 0}));
}
int64_t at(int y, int mo, int d, int h) { return engine::utcEpochSeconds({y, mo, d, h, 0, 0}); }

TEST(DayDecision, ConsecutiveCalendarDaysAcrossMonthAndYearEnds) {
  struct Case {
    const char* what;
    int64_t dayTime;
    int64_t now;
    int day;
  };
  const Case cases[] = {
      {"30 April to 1 May", claimDay(2026, 4, 30), at(2026, 5, 1, 9), 4},
      {"30 April to 2 May", claimDay(2026, 4, 30), at(2026, 5, 2, 9), 1},
      {"28 February to 1 March", claimDay(2026, 2, 28), at(2026, 3, 1, 9), 4},
      {"28 to 29 February of a leap year", claimDay(2028, 2, 28), at(2028, 2, 29, 9), 4},
      {"31 December to 1 January", claimDay(2026, 12, 31), at(2027, 1, 1, 23), 4},
      {"31 December to 2 January", claimDay(2026, 12, 31), at(2027, 1, 2, 0), 1},
      {"30 April, later that day", claimDay(2026, 4, 30), at(2026, 4, 30, 23), 3},
  };
  for (const Case& c : cases) {
    // With dayNum fixed at 3, a result of 3 means the same day, 4 the next day and 1 a missed day.
    // 31 December to 2 January 00:00 is exactly 2 * D and already counts as missed.
    game::DayDecision d = decideDay(3, game::realSecondsSince(c.dayTime, c.now));
    EXPECT_EQ(d.ladderDay, c.day) << c.what;
  }
  // The first sighting stores the network time itself; it decides nothing but must read back.
  EXPECT_EQ(game::realSecondsSince(game::networkScaleOfEpoch(at(2026, 4, 30, 20)), at(2026, 5, 1, 20)), D);
}

}  // namespace
