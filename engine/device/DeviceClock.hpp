#pragma once
// The device's own date and time. Nothing in the game reads the wall clock directly: the windowed
// build uses the real clock, headless runs a virtual one that starts at a fixed local time and
// moves with the engine's app clock, so their results do not depend on when they ran.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A local date and time of day.
struct DateTime {
  int year = 2026;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 12;  // 0 to 23
  int minute = 0;
  int second = 0;

  bool operator==(const DateTime&) const = default;
};

/// A local date and time with the parts derived from it.
struct LocalTime {
  DateTime date;
  int weekday = 1;  // 1 = Monday ... 7 = Sunday
  int yearDay = 1;  // 1 to 366
};

/// The number written by exactly `width` decimal digits at `at`; nothing for any other character
/// (a sign included) or a field that runs past the end.
std::optional<int> fixedDigits(std::string_view text, size_t at, size_t width);

bool isLeapYear(int year);
/// Days of a month of the Gregorian calendar; 0 for a month outside 1 to 12.
int daysInMonth(int year, int month);
/// The weekday of a Gregorian date (a real one), 1 = Monday ... 7 = Sunday.
int weekdayOf(int year, int month, int day);

/// Reads "YYYY-MM-DDTHH:MM:SS" (a real calendar date); nothing, with the reason, otherwise.
std::optional<DateTime> parseDateTime(std::string_view text, std::string* error = nullptr);
std::string formatDateTime(const DateTime& date);

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  /// Seconds since the epoch, with fractions.
  virtual double nowSeconds() const = 0;
  /// The device's local date and time now.
  virtual LocalTime localTime() const = 0;
  /// Whole seconds since the epoch.
  int64_t epochSeconds() const;
};

/// The machine's real clock and time zone.
class SystemDeviceClock : public DeviceClock {
 public:
  double nowSeconds() const override;
  LocalTime localTime() const override;
};

/// A start time plus the app clock. Its local time zone is UTC, so local time and epoch seconds
/// agree on every machine.
class VirtualDeviceClock : public DeviceClock {
 public:
  using AppClock = std::function<double()>;  // milliseconds since start

  /// The default start when none is given: 2026-01-01 12:00:00.
  static DateTime defaultStart() { return DateTime{}; }

  VirtualDeviceClock(DateTime start, AppClock appMilliseconds);
  double nowSeconds() const override;
  LocalTime localTime() const override;
  /// Makes the local time read `now` at this moment; it goes on from there with the app clock.
  void set(const DateTime& now);

 private:
  AppClock appMs_;
  double startEpoch_ = 0;  // epoch seconds at app time `startAppMs_`
  double startAppMs_ = 0;
};

/// Epoch seconds of a date read as UTC.
int64_t utcEpochSeconds(const DateTime& date);
/// The UTC date and parts of epoch seconds.
LocalTime utcTimeOf(int64_t epochSeconds);

}  // namespace engine
