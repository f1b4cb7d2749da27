#include "game/menus/SceneGameOver.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/MenuServices.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/ui/MenuWidgets.hpp"

namespace game {
namespace {

// A replacement mission row comes in from this far left of its place.
constexpr double kNewRowShift = -500;
constexpr double kRowMoveMs = 1000;

// Layout, in the missions group's own space.
constexpr double kTabX = 32, kMissionRowX = 309, kMissionRowStep = 100;
constexpr double kButtonLabelSize = 24;

}  // namespace

void SceneGameOver::onCreate(engine::Group& view, const engine::Value&) {
  // The scene being left is still the current one while this one is created.
  credited_ = r_.engine.scenes().currentName() == Scenes::SceneGame;
  rows_.clear();
  outcomes_.clear();

  board_.buildBackground(view);
  ResultsButtons buttons = ResultsButtons::shared(r_);
  buttons.labelSize = kButtonLabelSize;
  buttons.moreGames = r_.RE.hasMoreApps;
  buttons.menu = [this] { toMenu(); };
  buttons.leaderboards = [this] { showGameService(r_, "leaderboards"); };
  board_.buildButtons(view, std::move(buttons));
  buildMissions(view);
  board_.buildPanel(view);

  if (credited_) {
    settleRun();
    ResultsReveal steps;
    steps.side = missions_;
    steps.started = [this] { startMissionChecks(); };
    steps.lastStage = [this] { board_.showButtons(); };
    board_.reveal(credit_, std::move(steps));
    countResultScreen(r_);
  } else {
    credit_ = RunCredit{runFigures(r_.gameInformation)};
    credit_.best = r_.game ? r_.game->fields().get("data").get("onceHightMeter").asNumber() : 0;
    showAtOnce();
  }
}

void SceneGameOver::toMenu() {
  requestPlacement(r_, "click_menu");
  if (r_.RE.isAmazon) showNetworkInterstitial(r_);
  r_.s->gotoSceneWelcome(0);
}

void SceneGameOver::buildMissions(engine::Group& view) {
  engine::Display& display = r_.engine.display();
  missions_ = display.newGroup(view);
  auto tab = display.newImage(*missions_, r_.ui_Image, "btn_mission");
  tab->x = kTabX;
  tab->y = r_._H / 2;
}

// Everything the run earns is decided and credited now, before any of it is shown: leaving the
// screen early (or the app ending) loses nothing. The reveal only animates what is settled.
void SceneGameOver::settleRun() {
  credit_ = creditRun(r_);
  if (r_.Miss && r_.game) {
    std::vector<std::string> problems;
    outcomes_ = missions::advanceMissions(
        r_.Miss->fields(), (*r_.game)["data"], r_.gameInformation,
        [this](long long m) { return r_.engine.random().random(m); }, &problems);
    for (const std::string& p : problems) r_.engine.log().line("[SceneGameOver]: " + p);
  }
  for (const missions::SlotOutcome& out : outcomes_) {
    if (out.achievement && r_.isLoggedToGC) {
      requestPlacement(r_, "unlock_acheivement");
      unlockAchievement(r_, *out.achievement);
    }
  }
  // The credit and the missions' progress are one change; its disk work runs beside the frames
  // that follow, and the app's end waits for it.
  saveInBackground({r_.game, r_.Miss});

  // The rows show each slot as it stood before this run; completions play later.
  for (const missions::SlotOutcome& out : outcomes_) {
    MissionRow row = buildMissionRow(r_, *missions_, out.slot, out.missionId, out.before, kMissionRowX, rowY(out.slot));
    if (row.bar && out.progress) row.bar->set(*out.progress, kMissionCheckMs);
    rows_.push_back(std::move(row));
  }
}

double SceneGameOver::rowY(int slot) const { return r_._H / 2 + (slot - 2) * kMissionRowStep; }

void SceneGameOver::showAtOnce() {
  if (r_.Miss) {
    for (int slot = 1; slot <= missions::kSlotCount; ++slot) {
      const std::optional<int> id = missions::slotMission(r_.Miss->fields(), slot);
      if (!id) continue;
      const engine::Value& mission = r_.Miss->fields().get("mission").get(*id);
      if (!mission.isTable()) continue;
      rows_.push_back(buildMissionRow(r_, *missions_, slot, *id, mission, kMissionRowX, rowY(slot)));
    }
  }
  board_.showAtOnce(credit_);
}

void SceneGameOver::startMissionChecks() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (outcomes_[i].completed) {
      r_.engine.managed().timer(
          kMissionCheckMs, [this, i](engine::TimerHandle, int) { showMissionCompletion(i); }, 1, {}, owner());
    }
  }
}

// The slot's completion, settled at creation, plays out: the row is marked done and leaves, and
// the slot's new mission comes in.
void SceneGameOver::showMissionCompletion(size_t rowIndex) {
  MissionRow& row = rows_[rowIndex];
  if (engine::Image* done = row.done.get()) done->isVisible = true;
  r_.music->gameover_right();
  if (r_.grpTop) r_.grpTop->setText();
  r_.engine.managed().timer(
      kMissionCheckMs,
      [this, rowIndex](engine::TimerHandle, int) {
        engine::TweenSpec out = engine::tweenSpec(rows_[rowIndex].group, xTo(-r_._W), kRowMoveMs);
        out.onComplete = [this, rowIndex] {
          MissionRow& old = rows_[rowIndex];
          const missions::SlotOutcome& outcome = outcomes_[rowIndex];
          old.dropBar();
          if (engine::Group* g = old.group.get()) g->removeSelf();
          const engine::Value& mission = r_.Miss->fields().get("mission").get(outcome.nextMissionId);
          MissionRow next = buildMissionRow(r_, *missions_, outcome.slot, outcome.nextMissionId, mission,
                                            kMissionRowX + kNewRowShift, rowY(outcome.slot));
          r_.engine.managed().tween(engine::tweenSpec(next.group, xTo(kMissionRowX), kRowMoveMs));
          old = std::move(next);
        };
        r_.engine.managed().tween(std::move(out));
      },
      1, {}, owner());
}

void SceneGameOver::onEnter() { board_.enter(credited_); }

void SceneGameOver::onExit() {
  for (MissionRow& row : rows_) row.dropBar();
  board_.exit(credited_);
}

void SceneGameOver::onDestroy() {
  board_.destroy();
  rows_.clear();
}

void SceneGameOver::onOverlayShown(const std::string&) { board_.overlayShown(); }

void SceneGameOver::onOverlayHidden(const std::string&) { board_.overlayHidden(); }

}  // namespace game
