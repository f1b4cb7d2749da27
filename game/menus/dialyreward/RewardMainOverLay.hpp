#pragma once
// `dialyreward/RewardMainOverLay`: the daily-reward overlay, shown once per launch above the
// welcome menu. It waits for the network clock ("loading"), then lays out the eight-day ladder
// with the day that can be claimed. Not modal: touches outside its buttons reach the menu.
#include <optional>
#include <vector>

#include "engine/core/ListenerList.hpp"
#include "engine/display/Text.hpp"
#include "engine/scene/Scene.hpp"
#include "game/menus/dialyreward/DayDecision.hpp"
#include "game/shell/ui/Button.hpp"

namespace game {

class Registry;
struct RewardItem;

class RewardMainOverLay : public engine::Scene {
 public:
  /// The tick acts at most once in this many ms of frame time.
  static constexpr double kTickMs = 1000;
  static constexpr const char* kSheet = "dialyreward/images/DailyRewardUI.png";
  static constexpr const char* kPanel = "dialyreward/images/dialybackground.png";

  explicit RewardMainOverLay(Registry& registry) : r_(registry) {}

  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;
  void onDestroy() override;

  /// The decision the tiles show; nothing before they are built.
  const std::optional<DayDecision>& shown() const { return decision_; }

 private:
  void tick(double now);
  void buildTiles();
  void buildTile(const RewardItem& item);
  void claim();
  void close();

  Registry& r_;
  engine::SheetRef sheet_;
  engine::Handle<engine::Group> root_;
  engine::Handle<engine::Text> waiting_;
  ButtonRef closeButton_, claimButton_;
  engine::ListenerId tick_ = 0;
  double lastTick_ = 0;
  std::optional<DayDecision> decision_;
};

}  // namespace game
