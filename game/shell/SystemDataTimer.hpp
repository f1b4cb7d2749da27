#pragma once
// `systemDataTimer`, the daily share gate: the game record's `data.shareTimer` keeps the local
// date of the last share as year x 10000 + month x 100 + day, so a share opens again at local
// midnight (and a clock set back keeps it closed until the stored date has passed).
#include <cstdint>

namespace engine {
struct DateTime;
}

namespace game {

class Registry;

class SystemDataTimer {
 public:
  explicit SystemDataTimer(Registry& r) : r_(r) {}

  /// True when a share is still open today; logs today's date number.
  bool gettime();
  /// Records today as the day of the last share (saved with the record's next save).
  void settime();

  static int64_t dateNumber(const engine::DateTime& date);

 private:
  int64_t today() const;

  Registry& r_;
};

}  // namespace game
