#include "game/menus/dialyreward/NetTime.hpp"

#include <optional>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/device/DeviceClock.hpp"

namespace game {
namespace {

constexpr int kEarliestYear = 2000;

bool digits(std::string_view text, size_t at, size_t width, int* out) {
  const std::optional<int> n = engine::fixedDigits(text, at, width);
  if (n) *out = *n;
  return n.has_value();
}

}  // namespace

const std::map<std::string, int, std::less<>> NetTime::Month = {
    {"Jan", 1}, {"Feb", 2}, {"Mar", 3}, {"Apr", 4},  {"May", 5},  {"Jun", 6},
    {"Jul", 7}, {"Aug", 8}, {"Sep", 9}, {"Oct", 10}, {"Nov", 11}, {"Dec", 12},
};

const std::map<std::string, int, std::less<>> NetTime::Week = {
    {"Mon", 1}, {"Tue", 2}, {"Wed", 3}, {"Thu", 4}, {"Fri", 5}, {"Sat", 6}, {"Sun", 7},
};

std::optional<NetDate> parseHttpDate(std::string_view text, std::string* why) {
  auto unusable = [why](const char* reason) -> std::optional<NetDate> {
    if (why) *why = reason;
    return std::nullopt;
  };
  //             0         1         2
  //             01234567890123456789012345678
  // the form:   Sun, 06 Nov 1994 08:49:37 GMT
  if (text.find("GMT") == std::string_view::npos) return unusable("not a GMT time");
  if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
      text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT") {
    return unusable("not in the form \"Sun, 06 Nov 1994 08:49:37 GMT\"");
  }
  NetDate d;
  auto week = NetTime::Week.find(text.substr(0, 3));
  auto month = NetTime::Month.find(text.substr(8, 3));
  if (week == NetTime::Week.end()) return unusable("no such weekday");
  if (month == NetTime::Month.end()) return unusable("no such month");
  d.WK = week->second;
  d.MO = month->second;
  if (!digits(text, 5, 2, &d.DA) || !digits(text, 12, 4, &d.YR) || !digits(text, 17, 2, &d.HH) ||
      !digits(text, 20, 2, &d.MM) || !digits(text, 23, 2, &d.SS)) {
    return unusable("a field is not a number");
  }
  // Seconds up to 60 allow for a leap second.
  if (d.DA < 1 || d.DA > 31 || d.HH > 23 || d.MM > 59 || d.SS > 60) return unusable("a field is out of range");
  // A server's date is a real one of this century: an impossible day or a weekday that does not
  // match would let a claim through that no calendar allows.
  if (d.YR < kEarliestYear) return unusable("a year before 2000");
  if (d.DA > engine::daysInMonth(d.YR, d.MO)) return unusable("no such day in that month");
  if (d.WK != engine::weekdayOf(d.YR, d.MO, d.DA)) return unusable("the weekday does not match the date");
  return d;
}

NetTime::NetTime(engine::HttpClient& http, engine::TimerManager& timers, std::vector<std::string> sources,
                 engine::Log& log)
    : http_(http), timers_(timers), sources_(std::move(sources)), log_(log) {}

NetTime::~NetTime() {
  clear();
  cancelRequests();
}

void NetTime::GMT(Listener listener, std::function<void()> onTimeout) {
  clear();
  cancelRequests();
  const uint64_t attempt = ++attempt_;
  listener_ = std::move(listener);
  onTimeout_ = std::move(onTimeout);
  waiting_ = true;
  for (size_t i = 0; i < sources_.size(); ++i) {
    engine::HttpRequest request = engine::HttpRequest::get(sources_[i]);
    request.timeoutMs = static_cast<int>(kTimeoutMs);
    requests_.push_back(http_.send(std::move(request), [this, attempt, i](const engine::HttpResponse& response) {
      if (attempt == attempt_) onResponse(i, response);
    }));
  }
  timeout_ = timers_.delay(kTimeoutMs, [this, attempt] {
    if (attempt == attempt_) onTimedOut();
  });
}

void NetTime::clear() {
  timers_.cancel(timeout_);
  timeout_ = {};
}

void NetTime::cancelRequests() {
  for (engine::HttpRequestId id : requests_) http_.cancel(id);
  requests_.clear();
}

void NetTime::onResponse(size_t source, const engine::HttpResponse& response) {
  if (!waiting_) return;
  // A failed request (no headers at all) changes nothing: the other sources or the time-out decide.
  if (!response.hasHeaders) return;
  // A reply with two `Date` headers is read by its first: a later one cannot overrule it.
  const std::string* date = response.firstHeader("Date");
  std::string why = "no Date header";
  std::optional<NetDate> fields = date ? parseHttpDate(*date, &why) : std::nullopt;
  if (!fields) {
    // Not an answer: the time-out stays armed, so the clock tries again when nobody gives one.
    log_.line("[NetTime]: unusable time from " + engine::redactedUrl(sources_[source]) + ": " + why);
    return;
  }
  waiting_ = false;
  clear();
  cancelRequests();
  NetTimeAnswer answer;
  answer.src = sources_[source];
  answer.GMT = *date;
  answer.DT = *fields;
  answer.dt = networkScaleOf(*fields);
  Listener listener = std::move(listener_);
  listener_ = nullptr;
  onTimeout_ = nullptr;
  listener(answer);
}

void NetTime::onTimedOut() {
  timeout_ = {};
  if (!waiting_) return;
  waiting_ = false;
  // Late answers of this attempt count for nothing; a hanging source is let go.
  cancelRequests();
  listener_ = nullptr;
  std::function<void()> onTimeout = std::move(onTimeout_);
  onTimeout_ = nullptr;
  if (onTimeout) onTimeout();
}

}  // namespace game
