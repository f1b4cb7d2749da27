/*
 * Converts between calendar fields and epoch seconds, and builds a real and a virtual clock on
 * top. Each clock supplies nowSeconds(); epochSeconds() floors it, and localTime() splits the
 * result into date parts, through the C library's time zone for the real clock and through
 * utcTimeOf() for the virtual one. parseDateTime() does the range checks that utcEpochSeconds()
 * relies on and does not repeat.
 */
#include "engine/device/DeviceClock.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

LocalTime fromTm(const std::tm& tm) {
  LocalTime out;
  // std::tm counts years from 1900 and months and year days from 0.
  out.date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  // std::tm has Sunday as 0; here it is 7, the same numbering as iso_encoding().
  out.weekday = tm.tm_wday == 0 ? 7 : tm.tm_wday;
  out.yearDay = tm.tm_yday + 1;
  return out;
}

std::chrono::year_month_day civilDate(int year, int month, int day) {
  return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
         std::chrono::day{static_cast<unsigned>(day)};
}

}  // namespace

std::optional<int> fixedDigits(std::string_view text, size_t at, size_t width) {
  // Subtracting from the size, after checking `at`, avoids the overflow that `at + width` could
  // have.
  if (at > text.size() || width > text.size() - at) return std::nullopt;
  const char* first = text.data() + at;
  const char* last = first + width;
  // from_chars takes a leading minus sign; a field of digits does not.
  if (width == 0 || *first < '0' || *first > '9') return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(first, last, n);
  // from_chars stops at the first non-digit, so "1a" with width 2 ends early and is refused; a
  // number too large for an int sets `ec`.
  if (ec != std::errc{} || end != last) return std::nullopt;
  return n;
}

bool isLeapYear(int year) { return std::chrono::year{year}.is_leap(); }

int daysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  // chrono finds the last day itself, so February gives 29 for 2024 and 28 for 2026.
  const std::chrono::year_month_day_last last{std::chrono::year{year} /
                                              std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

int weekdayOf(int year, int month, int day) {
  return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{civilDate(year, month, day)}}.iso_encoding());
}

std::optional<DateTime> parseDateTime(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<DateTime> {
    if (error) *error = "bad date and time \"" + std::string(text) + "\": " + why;
    return std::nullopt;
  };
  //                 0123456789012345678
  // expected form:  YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
    return fail("expected YYYY-MM-DDTHH:MM:SS");
  }
  const auto year = fixedDigits(text, 0, 4), month = fixedDigits(text, 5, 2), day = fixedDigits(text, 8, 2);
  const auto hour = fixedDigits(text, 11, 2), minute = fixedDigits(text, 14, 2), second = fixedDigits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return fail("expected digits");
  const DateTime d{*year, *month, *day, *hour, *minute, *second};
  if (d.year < 1970) return fail("the year must be 1970 or later");
  if (d.month < 1 || d.month > 12) return fail("no such month");
  // The month is already known to be 1 to 12 here; daysInMonth() would give 0 otherwise and blame
  // the day.
  if (d.day < 1 || d.day > daysInMonth(d.year, d.month)) return fail("no such day in that month");
  // Only upper bounds are needed, as fixedDigits() never yields a negative number. A leap second,
  // :60, is refused.
  if (d.hour > 23 || d.minute > 59 || d.second > 59) return fail("no such time of day");
  return d;
}

std::string formatDateTime(const DateTime& d) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                d.second);
  return buffer;
}

int64_t utcEpochSeconds(const DateTime& d) {
  // A civil date to a day count, so no time zone or C library state is involved.
  const int64_t days = std::chrono::sys_days{civilDate(d.year, d.month, d.day)}.time_since_epoch().count();
  // 2026-01-01T12:00:00 is day 20454, so 20454 * 86400 + 43200 = 1767268800.
  return days * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
}

LocalTime utcTimeOf(int64_t epochSeconds) {
  using namespace std::chrono;
  const sys_seconds at{seconds{epochSeconds}};
  // floor rounds down even before 1970: second -1 falls on 1969-12-31 and the clock part is
  // 23:59:59, not a negative time.
  const sys_days midnight = floor<days>(at);
  const year_month_day date{midnight};
  const hh_mm_ss clock{at - midnight};
  LocalTime out;
  out.date = {static_cast<int>(date.year()),
              static_cast<int>(static_cast<unsigned>(date.month())),
              static_cast<int>(static_cast<unsigned>(date.day())),
              static_cast<int>(clock.hours().count()),
              static_cast<int>(clock.minutes().count()),
              static_cast<int>(clock.seconds().count())};
  out.weekday = static_cast<int>(weekday{midnight}.iso_encoding());
  // January 1 is 0 days after itself, so 1 is added to count from 1.
  out.yearDay = static_cast<int>((midnight - sys_days{date.year() / January / 1}).count()) + 1;
  return out;
}

// A plain cast would round towards zero and turn -0.5 into 0 instead of -1.
int64_t DeviceClock::epochSeconds() const { return static_cast<int64_t>(std::floor(nowSeconds())); }

double SystemDeviceClock::nowSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalTime SystemDeviceClock::localTime() const {
  std::time_t t = static_cast<std::time_t>(epochSeconds());
  std::tm tm{};
  // Fills the caller's own `tm`, unlike localtime(), which shares a static one.
  localtime_r(&t, &tm);
  return fromTm(tm);
}

// `appMs_` must be in place before set() runs, since set() reads the app clock.
VirtualDeviceClock::VirtualDeviceClock(DateTime start, AppClock appMilliseconds) : appMs_(std::move(appMilliseconds)) {
  set(start);
}

// Both anchors change together, so app time that passed before this call no longer counts.
void VirtualDeviceClock::set(const DateTime& now) {
  startEpoch_ = static_cast<double>(utcEpochSeconds(now));
  startAppMs_ = appMs_ ? appMs_() : 0;
}

double VirtualDeviceClock::nowSeconds() const {
  // If set() ran at app time 5000, then at 6500 the clock reads the start plus 1.5 seconds. With
  // no app clock it stands still at the start.
  double elapsedMs = (appMs_ ? appMs_() : 0) - startAppMs_;
  return startEpoch_ + elapsedMs / 1000.0;
}

LocalTime VirtualDeviceClock::localTime() const { return utcTimeOf(epochSeconds()); }

}  // namespace engine
