/*
 * Runs the daily reward: it builds the network clock, works out which ladder day is on offer and
 * pays it out. State lives in the game record as `dayTime`, the last claim on the network scale,
 * and `dayNum`, the ladder day reached. noteFirstSighting and decide change these in memory only;
 * claim goes through reward, which saves. Comparisons with today need real time, so the code
 * converts between the two scales.
 */
#include "game/menus/rewardprocess.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/Wallet.hpp"

namespace game {
namespace {

std::vector<std::string> timeSources(engine::Engine& engine) {
  const engine::Settings& settings = engine.services().settings();
  // Without a usable setting the list is empty and the game still starts; the clock then has no
  // source to ask.
  try {
    return settings.textList("NetTime.sources");
  } catch (const engine::SettingsError& e) {
    engine.log().line(std::string("[NetTime]: no time sources: ") + e.what());
    return {};
  }
}

}  // namespace

RewardProcess::RewardProcess(Registry& registry)
    : r_(registry),
      items_{
          {1, -305, -106, 500, "coin"}, {2, -100, -106, 800, "coin"}, {3, 100, -106, 1000, "coin"},
          {4, 305, -106, 1200, "coin"}, {5, -305, 111, 1500, "coin"}, {6, -100, 111, 1800, "coin"},
          {7, 100, 111, 2000, "coin"},  {8, 305, 111, 2000, "coin"},
      } {
  engine::Engine& engine = r_.engine;
  // NetTime comes first because the clock is built on it; the member order also destroys the clock
  // before it.
  netTime_ = std::make_unique<NetTime>(engine.services().http(), engine.plain(), timeSources(engine), engine.log());
  clock_ = std::make_unique<NetworkClock>(*netTime_, engine.services().clock(), engine.log());
}

RewardProcess::~RewardProcess() = default;

engine::Value& RewardProcess::getGameData() { return (*r_.game)["data"]; }

void RewardProcess::reward(int day, int64_t time, const RewardItem& item) {
  engine::Value& data = getGameData();
  Wallet(data).credit(item.coins);
  data.set("dayTime", static_cast<double>(time));
  data.set("dayNum", day);
  // One save after the three writes, so the coins and the claimed day are stored together.
  r_.game->save();
}

void RewardProcess::closeOverlay() { r_.engine.scenes().hideOverlay(); }

bool RewardProcess::noteFirstSighting() {
  if (!clock_->known()) return true;
  engine::Value& data = getGameData();
  const engine::Value& dayTime = data.get("dayTime");
  // A missing or non-number `dayTime` counts as a first sighting, just like 0.
  if (dayTime.isNumber() && dayTime.asNumber() != 0) return false;
  data.set("dayTime", static_cast<double>(*clock_->_G_nowTimer()));
  data.set("dayNum", 0);
  return true;
}

std::optional<int64_t> RewardProcess::todayStart() {
  engine::DeviceClock& device = r_.engine.services().clock();
  const int64_t deviceNow = device.epochSeconds();
  const engine::DateTime local = device.localTime().date;
  // Takes off the seconds since local midnight, so at 14:30:15 it goes back 52215 seconds, then
  // has the clock turn that device time into real time.
  return clock_->realAt(deviceNow - (local.hour * 3600 + local.minute * 60 + local.second));
}

std::optional<DayDecision> RewardProcess::decide() {
  std::optional<int64_t> now = clock_->realNow();
  std::optional<int64_t> today = todayStart();
  if (!now || !today) return std::nullopt;
  engine::Value& data = getGameData();
  int64_t dayTime = data.get("dayTime").asInt();
  if (epochOfNetworkScale(dayTime) >= *today + kDaySeconds) {
    // A claim on a day still to come was made by a clock that was wrong (a time source that
    // once answered a far-off date). Left alone it would never let a day be claimed again, so
    // the ladder starts afresh, as at the first sighting of the clock.
    r_.engine.log().line("[rewardprocess]: the saved claim day lies after today; the ladder starts again at day 1");
    dayTime = *clock_->networkNow();
    data.set("dayTime", static_cast<double>(dayTime));
    data.set("dayNum", 0);
  }
  // After a restart both arguments hold the fresh values, so this same call already decides from
  // day 0.
  DayDecision decision = decideDay(savedDayNum(data.get("dayNum")), realSecondsSince(dayTime, *now));
  if (decision.newDayNum) data.set("dayNum", *decision.newDayNum);
  return decision;
}

bool RewardProcess::claim(const DayDecision& decision) {
  if (!decision.claimable) return false;
  const engine::Value& data = getGameData();
  // reward stores the ladder day as `dayNum`, so claiming the same decision twice pays once.
  if (decision.ladderDay == savedDayNum(data.get("dayNum"))) return false;
  if (decision.ladderDay < 1 || decision.ladderDay > static_cast<int>(items_.size())) return false;
  std::optional<int64_t> realMidnight = todayStart();
  if (!realMidnight) return false;
  // Midnight is stored, not the moment of the claim: one made at 23:50 counts from 00:00 that day.
  reward(decision.ladderDay, networkScaleOfEpoch(*realMidnight), items_[decision.ladderDay - 1]);
  return true;
}

}  // namespace game
