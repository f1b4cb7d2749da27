/*
 * Covers the device's date and time: a virtual clock that adds application time to a chosen start,
 * the system clock, and the calendar functions that convert, format and parse dates. The virtual
 * clock reads its time through a callback, so a test moves it by changing one variable. Weekdays
 * count from 1 for Monday to 7 for Sunday.
 */
#include <gtest/gtest.h>

#include "engine/device/DeviceClock.hpp"

namespace {

using engine::DateTime;
using engine::VirtualDeviceClock;

TEST(DeviceClock, VirtualClockStartsFixedAndFollowsTheAppClock) {
  double appMs = 0;
  VirtualDeviceClock clock(VirtualDeviceClock::defaultStart(), [&] { return appMs; });
  EXPECT_EQ(clock.epochSeconds(), 1767268800);  // 2026-01-01 12:00:00 UTC
  auto start = clock.localTime();
  EXPECT_EQ(start.date, (DateTime{2026, 1, 1, 12, 0, 0}));
  EXPECT_EQ(start.weekday, 4) << "a Thursday";
  EXPECT_EQ(start.yearDay, 1);

  // That is 43201.5 s after noon. The calendar date drops the half second and shows 00:00:01,
  // while nowSeconds keeps it.
  appMs = 12 * 3600 * 1000.0 + 1500;  // half a day and 1.5 s later: past midnight
  auto later = clock.localTime();
  EXPECT_EQ(later.date, (DateTime{2026, 1, 2, 0, 0, 1}));
  EXPECT_EQ(later.weekday, 5);
  EXPECT_DOUBLE_EQ(clock.nowSeconds(), 1767268800 + 43201.5);

  // Setting the clock counts from the present application time, so the half day already elapsed is
  // not added again and one more second reaches the leap day.
  clock.set({2024, 2, 28, 23, 59, 59});  // tests can put the device anywhere in time
  appMs += 1000;
  EXPECT_EQ(clock.localTime().date, (DateTime{2024, 2, 29, 0, 0, 0})) << "a leap day";
}

TEST(DeviceClock, CivilDatesConvertBothWays) {
  // The last pair is 2^31, one more than a signed 32-bit count can hold; the one for 2000 falls
  // right after a leap day in a century year.
  const std::pair<DateTime, int64_t> cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0},
      {{1994, 11, 6, 8, 49, 37}, 784111777},
      {{2000, 3, 1, 0, 0, 0}, 951868800},
      {{2038, 1, 19, 3, 14, 8}, 2147483648},
  };
  for (const auto& [date, epoch] : cases) {
    EXPECT_EQ(engine::utcEpochSeconds(date), epoch) << engine::formatDateTime(date);
    EXPECT_EQ(engine::utcTimeOf(epoch).date, date);
  }
  const engine::LocalTime leapYearsEnd = engine::utcTimeOf(engine::utcEpochSeconds({2024, 12, 31, 18, 0, 0}));
  EXPECT_EQ(leapYearsEnd.yearDay, 366);
  EXPECT_EQ(leapYearsEnd.weekday, 2) << "a Tuesday";
  EXPECT_EQ(engine::weekdayOf(2026, 1, 4), 7) << "a Sunday";
  EXPECT_EQ(engine::daysInMonth(1900, 2), 28);
  EXPECT_EQ(engine::daysInMonth(2000, 2), 29);
  EXPECT_EQ(engine::daysInMonth(2026, 13), 0);
}

TEST(DeviceClock, ParsesOnlyRealDates) {
  auto ok = engine::parseDateTime("2026-12-31T23:59:59");
  ASSERT_TRUE(ok);
  EXPECT_EQ(engine::formatDateTime(*ok), "2026-12-31T23:59:59");
  // Digits must be plain ASCII at full width for their field, so signs, unpadded numbers and a
  // full-width digit fail just as impossible dates do.
  for (const char* bad :
       {"2026-13-01T00:00:00", "2025-02-29T00:00:00", "2026-01-01 12:00:00", "2026-01-01T24:00:00", "2026-1-1T1:0:0",
        "1969-12-31T23:59:59", "２026-01-01T00:00:00", "-026-01-01T00:00:00", "2026-+1-01T00:00:00", ""}) {
    std::string error;
    EXPECT_FALSE(engine::parseDateTime(bad, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(DeviceClock, SystemClockIsNearNow) {
  engine::SystemDeviceClock clock;
  // This bound falls in November 2023, which is why the year below is compared with 2023.
  EXPECT_GT(clock.epochSeconds(), 1700000000);
  auto local = clock.localTime();
  EXPECT_GE(local.date.year, 2023);
  EXPECT_GE(local.weekday, 1);
  EXPECT_LE(local.weekday, 7);
}

}  // namespace
