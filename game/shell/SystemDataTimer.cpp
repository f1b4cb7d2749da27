/*
 * Limits sharing to one per local calendar day by comparing a stored day number with today's. The
 * check does not store the day, so settime() must follow a completed share.
 */
#include "game/shell/SystemDataTimer.hpp"

#include "engine/Engine.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"

namespace game {

// 7 March 2024 gives 20240307, so later dates always compare greater.
int64_t SystemDataTimer::dateNumber(const engine::DateTime& date) {
  return int64_t{date.year} * 10000 + date.month * 100 + date.day;
}

int64_t SystemDataTimer::today() const { return dateNumber(r_.engine.services().clock().localTime().date); }

bool SystemDataTimer::gettime() {
  const int64_t now = today();
  r_.engine.log().line("[systemDataTimer]: " + std::to_string(now));
  const engine::Value& last = (*r_.game)["data"]["shareTimer"];
  return !last.isNumber() || last.asNumber() < static_cast<double>(now);
}

void SystemDataTimer::settime() { (*r_.game)["data"].set("shareTimer", static_cast<double>(today())); }

}  // namespace game
