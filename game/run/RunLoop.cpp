#include "game/run/RunLoop.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "game/run/BossFight.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"

namespace game::run {

int64_t metresFlown(double aircraftX, double fastequipment, double headstartFast, double tutorialOffset, double fast) {
  const double metres = std::floor((aircraftX + fastequipment + headstartFast + tutorialOffset) * fast / 100);
  return std::isfinite(metres) ? static_cast<int64_t>(metres) : 0;
}

double nextDifficulty(double current, int64_t runAll) {
  if (runAll > 2000) return 95;
  if (current < 95) return static_cast<double>(runAll) / 2000 * 85 + 10;
  return current;
}

double speedAt(int64_t runAll, double startSpeed, double maxspeed) {
  if (runAll > 1000) return maxspeed;
  return (maxspeed - startSpeed) / 1000 * static_cast<double>(runAll) + startSpeed;
}

engine::Point flightVelocity(double speed, double rotation) { return {speed, speed * std::tan(rotation * M_PI / 180)}; }

bool levelsOff(double targetY, double aircraftY) { return targetY > aircraftY - 20 && targetY < aircraftY + 20; }

// --- The run scene's per-frame listeners -----------------------------------------------------
void SceneGame::runLoop() {
  // Only while the world runs (an overlay's pause leaves the flag on).
  if (r_.isRunning != true) return;
  RunState& s = state_;
  engine::Group* aircraft = s.aircraft.get();
  if (!aircraft) return;
  GameInformation& info = r_.gameInformation;
  const PlayerType& type = r_.playerType;

  // Metres; they stand still while a tutorial target is outstanding.
  if (s.topHelp || s.buttomHelp) s.tutorialOffset = -aircraft->x;
  info.runAll = metresFlown(aircraft->x, type.fastequipment, s.headstartFast, s.tutorialOffset, type.fast);
  if (s.meterBoard) s.meterBoard->showNumber(static_cast<double>(info.runAll));

  // A boss due or on freezes difficulty, speed and the race clock.
  if (s.isboss) {
    boss_->startCheck();
  } else {
    // Outside a fight the course hardens and speeds up with the metres, and race opponents whose
    // recorded time has passed drop out.
    s.difficulty = nextDifficulty(s.difficulty, info.runAll);
    s.speed = speedAt(info.runAll, s.startSpeed, s.maxspeed);
    if (s.mode == RunMode::Race) markOpponentsOut();
  }

  // The bounds span the screen under the aircraft.
  const double boundX = aircraft->x + 0.5 * r_.engine.contentWidth() - 300;
  if (s.topBound) s.topBound->x = boundX;
  if (s.bottomBound) s.bottomBound->x = boundX;

  // Forward at the speed, up or down along the angle; a wall's push is left alone.
  if (!s.ishurted) {
    const engine::Point v = flightVelocity(s.speed, aircraft->rotation);
    r_.engine.physics().setLinearVelocity(*aircraft, {v.x, v.y});
  }

  // The boss due at these metres is armed, and the previews drifting in the backdrop.
  boss_->schedule();
}

void SceneGame::markOpponentsOut() {
  RunState& s = state_;
  engine::Engine& e = r_.engine;
  const double t = e.clock().now() - r_.gameInformation.MultiplayerTime;
  for (size_t k = 0; k < opponents_.size(); ++k) {
    RaceOpponent& rival = opponents_[k];
    if (rival.isdead || !(rival.onceTimer * 1000 < t)) continue;
    rival.isdead = true;
    if (engine::Group* heads = s.grpMultiplayer.get()) {
      const std::string mark = "raceOut" + std::to_string(k + 1);
      for (const auto& head : heads->children()) {
        auto* group = dynamic_cast<engine::Group*>(head.get());
        if (!group) continue;
        for (const auto& part : group->children()) {
          if (part->explicitName() == mark) part->isVisible = true;
        }
      }
    }
    ++s.deadPlayer;
    if (s.deadPlayer == 3 && s.grpHud) {
      // The all-out banner fades in, stays 2000 ms and fades out (it stays in the HUD, unseen).
      engine::Display& d = e.display();
      const engine::SheetRef wall = r_.wall_image ? r_.wall_image : d.sheet("Player/wall.png");
      auto banner = d.newImage(*s.grpHud, wall, "youWin");
      banner->x = 220;
      banner->y = 146;
      banner->alpha = 0;
      engine::Handle<engine::Node> node = banner;
      e.managed().tween(node, engine::TweenTo{.alpha = 1}, 1000, [&e, node] {
        engine::TweenSpec out;
        out.target = node;
        out.to.alpha = 0;
        out.delay = 2000;
        out.time = 1000;
        e.managed().tween(out);
      });
    }
  }
}

void SceneGame::levelOff() {
  engine::Group* aircraft = state_.aircraft.get();
  if (aircraft && levelsOff(state_.steerTarget.y, aircraft->y)) aircraft->rotation = 0;
}

}  // namespace game::run
