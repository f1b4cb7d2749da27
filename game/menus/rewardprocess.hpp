#pragma once
// `rewardprocess` (`rewardProcess`): the daily reward's ladder table and its grant. Made at
// start-up, where it starts the network clock, so the time is usually known by the time the
// daily-reward overlay looks for it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Value.hpp"
#include "game/menus/dialyreward/DayDecision.hpp"
#include "game/menus/dialyreward/NetTime.hpp"
#include "game/menus/dialyreward/NetworkClock.hpp"

namespace game {

class Registry;

/// One day of the ladder: its tile's place beside the panel's centre, the coins it grants and its
/// icon's frame.
struct RewardItem {
  int day = 1;
  double x = 0, y = 0;
  int coins = 0;
  std::string icon;
};

class RewardProcess {
 public:
  /// The time sources are the settings' "NetTime.sources".
  explicit RewardProcess(Registry& registry);
  ~RewardProcess();
  RewardProcess(const RewardProcess&) = delete;
  RewardProcess& operator=(const RewardProcess&) = delete;

  /// The ladder, days 1 to 8.
  const std::vector<RewardItem>& getItem() const { return items_; }
  /// The game record's `data`, read live from the record each time (never a copy, so a claim
  /// lands in what the record saves).
  engine::Value& getGameData();
  /// Grants a ladder day: adds its coins to `coin`, stores `dayTime` and `dayNum`, saves the record.
  void reward(int day, int64_t time, const RewardItem& item);
  /// Hides the current overlay.
  void closeOverlay();

  NetworkClock& clock() { return *clock_; }

  /// The first sighting of the clock: with `dayTime` 0 it becomes `_G_nowTimer` and `dayNum` 0
  /// (in memory). True when it did so, or while the clock is unknown (nothing to decide yet).
  bool noteFirstSighting();
  /// The ladder day the overlay offers now, with its in-memory writes to `dayNum` made; nothing
  /// while the clock is unknown. A saved claim day after today (the claim of a clock that was
  /// wrong) counts as damaged: the ladder starts again at day 1, with one log line.
  std::optional<DayDecision> decide();
  /// Claims the decided day when it can be claimed: today's start (the device's local midnight)
  /// on the network scale becomes `dayTime`. False when nothing was granted.
  bool claim(const DayDecision& decision);

 private:
  /// The real moment (by the network) at which the device's today began: its local midnight.
  std::optional<int64_t> todayStart();

  Registry& r_;
  std::vector<RewardItem> items_;
  std::unique_ptr<NetTime> netTime_;
  std::unique_ptr<NetworkClock> clock_;
};

}  // namespace game
