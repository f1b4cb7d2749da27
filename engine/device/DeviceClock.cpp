#include "engine/device/DeviceClock.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

LocalTime fromTm(const std::tm& tm) {
  LocalTime out;
  out.date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  out.weekday = tm.tm_wday == 0 ? 7 : tm.tm_wday;
  out.yearDay = tm.tm_yday + 1;
  return out;
}

bool readNumber(std::string_view text, size_t at, size_t width, int* out) {
  int n = 0;
  for (size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + (text[i] - '0');
  }
  *out = n;
  return true;
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int weekdayOf(int year, int month, int day) {
  // Sakamoto's method: 0 = Sunday.
  static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  int sunday0 = (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
  return sunday0 == 0 ? 7 : sunday0;
}

std::optional<DateTime> parseDateTime(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<DateTime> {
    if (error) *error = "bad date and time \"" + std::string(text) + "\": " + why;
    return std::nullopt;
  };
  //                 0123456789012345678
  // expected form:  YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return fail("expected YYYY-MM-DDTHH:MM:SS");
  }
  DateTime d;
  if (!readNumber(text, 0, 4, &d.year) || !readNumber(text, 5, 2, &d.month) || !readNumber(text, 8, 2, &d.day) ||
      !readNumber(text, 11, 2, &d.hour) || !readNumber(text, 14, 2, &d.minute) ||
      !readNumber(text, 17, 2, &d.second)) {
    return fail("expected digits");
  }
  if (d.year < 1970) return fail("the year must be 1970 or later");
  if (d.month < 1 || d.month > 12) return fail("no such month");
  if (d.day < 1 || d.day > daysInMonth(d.year, d.month)) return fail("no such day in that month");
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
  // Days from the civil date (proleptic Gregorian), so no time zone or C library state is involved.
  int y = d.year - (d.month <= 2 ? 1 : 0);
  int era = (y >= 0 ? y : y - 399) / 400;
  int yearOfEra = y - era * 400;
  int monthFromMarch = d.month + (d.month > 2 ? -3 : 9);
  int dayOfYear = (153 * monthFromMarch + 2) / 5 + d.day - 1;
  int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  int64_t days = static_cast<int64_t>(era) * 146097 + dayOfEra - 719468;
  return days * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
}

LocalTime utcTimeOf(int64_t epochSeconds) {
  std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return fromTm(tm);
}

int64_t DeviceClock::epochSeconds() const { return static_cast<int64_t>(std::floor(nowSeconds())); }

double SystemDeviceClock::nowSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalTime SystemDeviceClock::localTime() const {
  std::time_t t = static_cast<std::time_t>(epochSeconds());
  std::tm tm{};
  localtime_r(&t, &tm);
  return fromTm(tm);
}

VirtualDeviceClock::VirtualDeviceClock(DateTime start, AppClock appMilliseconds) : appMs_(std::move(appMilliseconds)) {
  set(start);
}

void VirtualDeviceClock::set(const DateTime& now) {
  startEpoch_ = static_cast<double>(utcEpochSeconds(now));
  startAppMs_ = appMs_ ? appMs_() : 0;
}

double VirtualDeviceClock::nowSeconds() const {
  double elapsedMs = (appMs_ ? appMs_() : 0) - startAppMs_;
  return startEpoch_ + elapsedMs / 1000.0;
}

LocalTime VirtualDeviceClock::localTime() const { return utcTimeOf(epochSeconds()); }

}  // namespace engine
