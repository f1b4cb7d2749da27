#pragma once
// `NetTime`: one attempt at reading the time from the web. It asks every time source at once for
// its front page and reads the `Date` header of the first answer that carries a usable one.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.hpp"
#include "engine/timing/TimerManager.hpp"
#include "game/menus/dialyreward/NetworkScale.hpp"

namespace engine {
class Log;
}

namespace game {

/// A usable answer of a time source.
struct NetTimeAnswer {
  /// The address of the page that answered.
  std::string src;
  /// The `Date` header's text.
  std::string GMT;
  /// Its value on the network scale.
  int64_t dt = 0;
  /// Its fields by name.
  NetDate DT;
};

/// Reads an HTTP date in its fixed form, "Sun, 06 Nov 1994 08:49:37 GMT": weekday in characters
/// 1-3, day 6-7, month 9-11, year 13-16, hours 18-19, minutes 21-22, seconds 24-25, then "GMT".
/// Anything else (another form, another time zone, a field that does not read or is out of
/// range, a day the calendar lacks, a weekday that does not match, a year before 2000) is not usable: nothing, with the
/// reason in *why.
std::optional<NetDate> parseHttpDate(std::string_view text, std::string* why = nullptr);

class NetTime {
 public:
  using Listener = std::function<void(const NetTimeAnswer&)>;

  /// How long an attempt waits for a usable answer, in ms of app time.
  static constexpr double kTimeoutMs = 15000;

  /// The month abbreviations "Jan" to "Dec" and their numbers 1 to 12.
  static const std::map<std::string, int, std::less<>> Month;
  /// The weekday abbreviations "Mon" to "Sun" and their numbers 1 to 7.
  static const std::map<std::string, int, std::less<>> Week;

  /// `sources`: the pages to ask. The time-out is a plain delayed call of `timers`, outside the
  /// managed timers that screens pause and cancel.
  NetTime(engine::HttpClient& http, engine::TimerManager& timers, std::vector<std::string> sources, engine::Log& log);
  ~NetTime();
  NetTime(const NetTime&) = delete;
  NetTime& operator=(const NetTime&) = delete;

  /// Starts one attempt (an attempt still running is given up first). `listener` receives the
  /// first usable answer, once; `onTimeout` runs when none came within kTimeoutMs. A source that
  /// answers without a usable `Date` does not end the attempt: the others or the time-out decide.
  void GMT(Listener listener, std::function<void()> onTimeout);
  /// Cancels the pending time-out of the current attempt.
  void clear();
  /// True while an attempt waits for its answer.
  bool waiting() const { return waiting_; }

 private:
  void onResponse(size_t source, const engine::HttpResponse& response);
  void onTimedOut();
  void cancelRequests();

  engine::HttpClient& http_;
  engine::TimerManager& timers_;
  std::vector<std::string> sources_;
  engine::Log& log_;
  std::vector<engine::HttpRequestId> requests_;
  engine::TimerHandle timeout_;
  Listener listener_;
  std::function<void()> onTimeout_;
  bool waiting_ = false;
  /// Counts attempts, so that answers of an earlier one are known for what they are.
  uint64_t attempt_ = 0;
};

}  // namespace game
