#pragma once
// `SceneContect`, the race lobby: between the race room and the race run. It enters the race
// channel through the race module, shows the prize, the player's own race record and the three
// opponents as they join, takes the stake once the channel's history has been read (and saves
// it), then shows the countdown and starts the run. It also arms the race's abandonment when the
// connection is lost (see RaceAbandonment); while that is pending the lobby takes no stake and
// starts no countdown. There is no way back to the room from here.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.hpp"
#include "engine/native/ListWidget.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/timing/TimerManager.hpp"

namespace game {
class Registry;
}

namespace game::race {

class SceneContect : public engine::Scene {
 public:
  /// The opponents' list and its rows.
  static constexpr double kListWidth = 600, kListHeight = 414, kRowHeight = 140;
  /// The lobby's own wait after showing the countdown, before the run.
  static constexpr double kCountdownMs = 3000;
  /// The prize is this many times the stake.
  static constexpr double kPrizeTimes = 4;

  /// The player's own win rate: cut to a whole number; 0 with no race run.
  static int playerWinRate(double winTimes, double allTimes);
  /// An opponent's win rate: rounded to the nearest whole number; 0 with no race run.
  static int opponentWinRate(double winTimes, double allTimes);

  explicit SceneContect(Registry& registry) : r_(registry) {}

  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;
  void onDestroy() override;
  void onOverlayShown(const std::string& overlayName) override;
  void onOverlayHidden(const std::string& overlayName) override;

  /// Rows shown in the opponents' list.
  int rows() const { return list_ ? list_->rowCount() : 0; }
  /// Whether the k-th row's mark (0 first) has turned to "ready".
  bool isReady(size_t row) const { return row < ready_.size() && ready_[row]; }

 private:
  void buildPlayerColumn(engine::Group& panel);
  void enterLobby();
  void addRow();
  void renderRow(engine::Group& row, int index);
  bool beingAbandoned() const;
  void takeStake();
  void start();
  void leaveForRoom();

  Registry& r_;
  std::unique_ptr<engine::ListWidget> list_;
  std::vector<bool> ready_;
  std::vector<engine::Handle<engine::Sprite>> marks_;
  engine::TimerHandle startTimer_;
};

}  // namespace game::race
