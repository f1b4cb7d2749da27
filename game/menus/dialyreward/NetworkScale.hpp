#pragma once
// The network scale: the count of seconds the daily reward stores its times in. Every month has
// 31 days on it and every year 12 such months, whatever the calendar says, so a date with year
// YR, month MO (1 to 12), day DA (1 to 31) and time HH:MM:SS is
//   YR x 32140800 + MO x 2678400 + DA x 86400 + HH x 3600 + MM x 60 + SS.
// Saved records hold values of this scale, so it stays as it is; the conversions below let the
// game measure real time between two of its values.
#include <cstdint>

namespace game {

/// Seconds of one year, one month and one day on the network scale.
inline constexpr int64_t kNetworkYear = 32140800;  // 12 x 31 x 86400
inline constexpr int64_t kNetworkMonth = 2678400;  // 31 x 86400
inline constexpr int64_t kNetworkDay = 86400;

/// The fields of a date and time of day (UTC) as the `Date` header gives them.
struct NetDate {
  int YR = 0;
  int MO = 1;  // 1 to 12
  int DA = 1;  // 1 to 31
  int HH = 0;
  int MM = 0;
  int SS = 0;
  /// The weekday: Monday 1 to Saturday 6, Sunday 7. Read but never counted.
  int WK = 0;
};

/// The network-scale value of a date.
int64_t networkScaleOf(const NetDate& date);
/// The network-scale value of a real moment (seconds since the epoch, read as UTC).
int64_t networkScaleOfEpoch(int64_t epochSeconds);
/// The real moment (seconds since the epoch) that a network-scale value stands for. Values on a
/// day the calendar lacks (31 April, 30 February...) come from counting back across the start of
/// the next month, so they are counted back from that month's real start.
int64_t epochOfNetworkScale(int64_t scaleValue);

}  // namespace game
