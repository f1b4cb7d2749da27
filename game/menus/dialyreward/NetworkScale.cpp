#include "game/menus/dialyreward/NetworkScale.hpp"

#include "engine/device/DeviceClock.hpp"

namespace game {
namespace {

bool isLeap(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Floor division, so that values before year 0 still split into fields in range.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

int64_t epochOfDay(int64_t year, int month, int day) {
  engine::DateTime date;
  date.year = static_cast<int>(year);
  date.month = month;
  date.day = day;
  date.hour = date.minute = date.second = 0;
  return engine::utcEpochSeconds(date);
}

}  // namespace

int64_t networkScaleOf(const NetDate& d) {
  return int64_t{d.YR} * kNetworkYear + int64_t{d.MO} * kNetworkMonth + int64_t{d.DA} * kNetworkDay +
         int64_t{d.HH} * 3600 + int64_t{d.MM} * 60 + d.SS;
}

int64_t networkScaleOfEpoch(int64_t epochSeconds) {
  const engine::LocalTime t = engine::utcTimeOf(epochSeconds);
  NetDate d;
  d.YR = t.date.year;
  d.MO = t.date.month;
  d.DA = t.date.day;
  d.HH = t.date.hour;
  d.MM = t.date.minute;
  d.SS = t.date.second;
  return networkScaleOf(d);
}

int64_t epochOfNetworkScale(int64_t value) {
  // Month 12 of one year and month 0 of the next have the same value (as do day 31 and day 0 of
  // the next month), so split the value counted from month 1, day 1 to get fields in range.
  const int64_t v = value - kNetworkMonth - kNetworkDay;
  const int64_t year = floorDiv(v, kNetworkYear);
  int64_t rest = v - year * kNetworkYear;
  const int month = static_cast<int>(rest / kNetworkMonth) + 1;
  rest %= kNetworkMonth;
  const int day = static_cast<int>(rest / kNetworkDay) + 1;
  const int64_t second = rest % kNetworkDay;
  if (day <= daysInMonth(year, month)) return epochOfDay(year, month, day) + second;
  // A day the month does not have: what is left to the next month's start is real time.
  const int64_t toNextMonth = int64_t{32 - day} * kNetworkDay - second;
  const int64_t nextYear = month == 12 ? year + 1 : year;
  const int nextMonth = month == 12 ? 1 : month + 1;
  return epochOfDay(nextYear, nextMonth, 1) - toNextMonth;
}

}  // namespace game
