#include "game/menus/SceneGameOver.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "game/menus/MenuServices.hpp"
#include "game/menus/MenuWidgets.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/ui/Special.hpp"
#include "game/shell/ui/Ui.hpp"

namespace game {
namespace {

// Where the reveal starts everything from.
constexpr double kPanelStartShift = 500;
constexpr double kRowStartShift = 400;
constexpr double kMissionsStartShift = -500;
constexpr double kTopBarStartShift = -300;
// A replacement mission row comes in from this far left of its place.
constexpr double kNewRowShift = -500;
constexpr double kRowMoveMs = 1000;
// The pulse of the buttons that appear last.
constexpr double kPulseMs = 300;
constexpr int kPulseCount = 5;
constexpr double kPulseScale = 1.02;
constexpr double kCrownMs = 500;
// The coin-count loop's channel.
constexpr int kCoinLoopChannel = 5;

// Layout, in the panel's and the missions group's own space.
constexpr double kMetresRowY = -95, kCoinsRowY = -35, kScoreRowY = 60, kBestY = 155;
constexpr double kRowLabelX = -115;
constexpr double kMetresRightEdge = 150;
// The silver digit, with the run's silver piece before it so it does not read as part of the coins.
constexpr double kSilverIconX = 78, kSilverX = 108, kSilverIconScale = 0.65;
constexpr double kScoreLabelY = -38, kScoreFigureY = 12;
constexpr double kCrownX = -115, kLeaderboardsX = 125;
constexpr double kTabX = 32, kMissionRowX = 309, kMissionRowStep = 100;
constexpr double kButtonLabelSize = 24;
// The bottom buttons carry an icon at their left; their labels sit right of it.
constexpr double kButtonLabelOffset = 20;

engine::TweenSpec moveTo(engine::Handle<engine::Node> target, engine::TweenTo to, double time,
                         engine::Easing easing = engine::Easing::Linear) {
  engine::TweenSpec spec;
  spec.target = std::move(target);
  spec.to = to;
  spec.time = time;
  spec.easing = easing;
  return spec;
}

engine::TweenTo xTo(double x) {
  engine::TweenTo to;
  to.x = x;
  return to;
}

engine::TweenTo yTo(double y) {
  engine::TweenTo to;
  to.y = y;
  return to;
}

void setVisible(const ButtonRef& button, bool visible) {
  if (!button) return;
  if (engine::Group* g = button->group.get()) g->isVisible = visible;
}

}  // namespace

void SceneGameOver::onCreate(engine::Group& view, const engine::Value&) {
  // The scene being left is still the current one while this one is created.
  credited_ = r_.engine.scenes().currentName() == Scenes::SceneGame;
  rows_.clear();
  outcomes_.clear();
  metres_ = coins_ = score_ = Figure{};

  engine::Display& display = r_.engine.display();
  auto background = display.newImage(view, "Player/result_bg.png");
  background->scale(2, 2);
  background->x = r_._W / 2;
  background->y = r_._H / 2;
  buildButtons(view);
  buildMissions(view);
  buildPanel(view);

  if (credited_) {
    settleRun();
    revealResults();
    countResultScreen(r_);
  } else {
    credit_ = RunCredit{runFigures(r_.gameInformation)};
    credit_.best = r_.game ? r_.game->fields().get("data").get("onceHightMeter").asNumber() : 0;
    showAtOnce();
  }
}

void SceneGameOver::buildButtons(engine::Group& view) {
  const Localization& text = *r_.language;
  auto make = [&](const char* frame, const char* key, double x, std::function<void()> action) {
    ButtonOptions o;
    o.defaultSrc = Picture::frame(r_.other_image, frame);
    o.overSrc = Picture::frame(r_.other_image, frame);
    o.isScale = true;
    o.text = text.text(key);
    o.size = kButtonLabelSize;
    o.offset = {kButtonLabelOffset, 0};
    o.x = x;
    o.y = r_._H - 50;
    o.parent = &view;
    o.onTap = [this, action = std::move(action)](const engine::TapEvent&) {
      r_.music->ui_correct();
      action();
    };
    return r_.ui->newButton(std::move(o));
  };
  menu_ = make("btn_menu", "menu", r_._W * 0.12, [this] { toMenu(); });
  character_ = make("btn_tasks", "character", r_._W * 0.35, [this] {
    requestPlacement(r_, "click_character");
    r_.s->gotoSceneFigure();
  });
  if (r_.RE.hasMoreApps) {
    moreGames_ = make("gameover_btn_moregame", "more_game", r_._W * 0.6,
                      [this] { requestPlacement(r_, "click_more_games"); });
  }
  playAgain_ = make("btn_playagain", "playagain", r_._W * 0.86, [this] {
    requestPlacement(r_, "click_play_again");
    r_.s->restart();
  });
}

void SceneGameOver::toMenu() {
  requestPlacement(r_, "click_menu");
  if (r_.RE.isAmazon) showNetworkInterstitial(r_);
  r_.s->gotoSceneWelcome(0);
}

void SceneGameOver::buildPanel(engine::Group& view) {
  engine::Display& display = r_.engine.display();
  const Localization& text = *r_.language;
  const double figureSize = 30 + r_.ChangeFontSize;
  panel_ = display.newGroup(view);
  panel_->x = r_._W - 208;
  panel_->y = r_._H / 2 - 10;
  engine::Group& panel = *panel_;
  display.newImage(panel, r_.other_image, "score_bg2");

  auto row = [&](const char* frame, double y) {
    engine::Handle<engine::Group> g = display.newGroup(panel);
    g->y = y;
    display.newImage(*g, r_.other_image, frame);
    return g;
  };
  auto figure = [&](engine::Group& parent, double x, double y, engine::ReferencePoint point) {
    engine::Handle<engine::Text> t = newGameText(r_, parent, "0", x, y, figureSize);
    t->setReferencePoint(point);
    return t;
  };
  metresRow_ = row("meter_bg", kMetresRowY);
  metres_.text = figure(*metresRow_, kMetresRightEdge, 0, engine::ReferencePoint::CenterRight);
  coinsRow_ = row("coin_bg2", kCoinsRowY);
  coins_.text = figure(*coinsRow_, kCoinsRightEdge, 0, engine::ReferencePoint::CenterRight);
  auto silverIcon = display.newImage(*coinsRow_, r_.ui_game, "game_silver");
  silverIcon->x = kSilverIconX;
  silverIcon->scale(kSilverIconScale, kSilverIconScale);
  silver_ = newGameText(r_, *coinsRow_, std::to_string(runFigures(r_.gameInformation).silverPieces), kSilverX, 0,
                        figureSize);
  scoreRow_ = row("score_heightscore", kScoreRowY);
  score_.text = figure(*scoreRow_, 0, kScoreFigureY, engine::ReferencePoint::Center);
  crown_ = display.newImage(*scoreRow_, r_.ui_Image, "crown");
  crown_->x = kCrownX;
  crown_->y = kScoreFigureY;
  crown_->isVisible = false;

  ButtonOptions board;
  const char* boardFrame = r_.RE.isAndroid ? "btn_gamecenter" : "btn_gamecenterIOS";
  board.defaultSrc = Picture::frame(r_.ui_Image, boardFrame);
  board.overSrc = Picture::frame(r_.ui_Image, boardFrame);
  board.isScale = true;
  board.x = kLeaderboardsX;
  board.y = 0;
  board.parent = scoreRow_.get();
  board.onTap = [this](const engine::TapEvent&) {
    r_.music->ui_correct();
    showGameService(r_, "leaderboards");
  };
  leaderboards_ = r_.ui->newButton(std::move(board));
  leaderboards_->group->scale(0.7, 0.7);

  // The labels belong to the panel: the rows slide in beneath them.
  const double labelSize = 24 + r_.ChangeFontSize;
  auto label = [&](const char* key, double x, double y, double size, engine::ReferencePoint point) {
    newGameText(r_, panel, text.text(key), x, y, size)->setReferencePoint(point);
  };
  label("meter", kRowLabelX, kMetresRowY, labelSize, engine::ReferencePoint::CenterLeft);
  label("coin", kRowLabelX, kCoinsRowY, labelSize, engine::ReferencePoint::CenterLeft);
  label("score", 0, kScoreRowY + kScoreLabelY, labelSize, engine::ReferencePoint::Center);
  label("best", -10, kBestY, 20 + r_.ChangeFontSize, engine::ReferencePoint::CenterRight);
  best_ = newGameText(r_, panel, "0", 10, kBestY, figureSize);
  best_->setReferencePoint(engine::ReferencePoint::CenterLeft);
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
  if (r_.game) r_.game->save();
  if (r_.Miss) r_.Miss->save();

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
  show(metres_, static_cast<double>(credit_.figures.metres));
  show(coins_, static_cast<double>(credit_.figures.wholeCoins));
  show(score_, static_cast<double>(credit_.figures.score));
  best_->setText(engine::formatNumber(credit_.best));
}

void SceneGameOver::revealResults() {
  best_->setText(engine::formatNumber(credit_.best));
  panel_->x += kPanelStartShift;
  for (auto* row : {&metresRow_, &coinsRow_, &scoreRow_}) (*row)->x += kRowStartShift;
  for (const ButtonRef* b : {&menu_, &character_, &moreGames_, &playAgain_}) setVisible(*b, false);
  missions_->x += kMissionsStartShift;
  if (r_.grpTop) {
    if (engine::Group* bar = r_.grpTop->grp().get()) {
      topBarHomeY_ = bar->y;
      bar->y += kTopBarStartShift;
    }
  }
  // The scene being left cancels every managed timer and tween when it exits, which comes right
  // after this creation: the managed parts of the reveal start with the next frame.
  r_.engine.plain().delay(0, [this] { startReveal(); }, owner());
}

void SceneGameOver::startReveal() {
  engine::TimerManager& managed = r_.engine.managed();
  if (r_.grpTop) managed.tween(moveTo(r_.grpTop->grp(), yTo(topBarHomeY_), kMissionsInMs));
  engine::TweenSpec missionsIn = moveTo(missions_, xTo(0), kMissionsInMs);
  missionsIn.onComplete = [this] {
    engine::TweenSpec panelIn = moveTo(panel_, xTo(r_._W - 208), kPanelInMs, engine::Easing::OutQuad);
    panelIn.owner = owner();
    panelIn.onComplete = [this] { revealRows(); };
    r_.engine.plain().tween(std::move(panelIn));
  };
  managed.tween(std::move(missionsIn));

  for (size_t i = 0; i < rows_.size(); ++i) {
    if (outcomes_[i].completed) {
      managed.timer(kMissionCheckMs, [this, i](engine::TimerHandle, int) { showMissionCompletion(i); }, 1, {},
                    owner());
    }
  }
}

// Each row slides in when the one before has arrived; the counts start with them.
void SceneGameOver::revealRows() {
  slideRowIn(metresRow_, [this] {
    countTo(metres_, static_cast<double>(credit_.figures.metres));
    r_.music->gameover_coin();
    slideRowIn(coinsRow_, [this] {
      countTo(coins_, static_cast<double>(credit_.figures.wholeCoins));
      if (r_.grpTop) r_.grpTop->setText();
      slideRowIn(scoreRow_, [this] { revealScore(); });
    });
  });
}

void SceneGameOver::slideRowIn(engine::Handle<engine::Group> row, std::function<void()> then) {
  engine::TweenSpec spec = moveTo(std::move(row), xTo(0), kRowInMs, engine::Easing::OutQuad);
  spec.owner = owner();
  spec.onComplete = std::move(then);
  r_.engine.plain().tween(std::move(spec));
}

void SceneGameOver::revealScore() {
  const double score = static_cast<double>(credit_.figures.score);
  auto stopCoinLoop = [this] { r_.engine.audio().stop(kCoinLoopChannel); };
  if (score == score_.value) {
    stopCoinLoop();
  } else {
    countTo(score_, score, stopCoinLoop);
  }
  if (credit_.newBest) {
    crown_->isVisible = true;
    r_.music->stamp();
    if (r_.spec) r_.spec->narrow(crown_, kCrownMs, {2, 2}, {1, 1});
  }
  setVisible(menu_, true);
  setVisible(playAgain_, true);
  pulse(character_);
  pulse(moreGames_);
}

void SceneGameOver::pulse(const ButtonRef& button) {
  if (!button) return;
  setVisible(button, true);
  engine::Handle<engine::Node> target = button->group;
  r_.engine.managed().timer(
      kPulseMs,
      [this, target](engine::TimerHandle, int) {
        engine::TimerManager& managed = r_.engine.managed();
        engine::TweenSpec grow;
        grow.target = target;
        grow.to.xScale = grow.to.yScale = kPulseScale;
        grow.delay = 100;
        grow.time = 100;
        managed.tween(std::move(grow));
        engine::TweenSpec shrink;
        shrink.target = target;
        shrink.to.xScale = shrink.to.yScale = 1 / kPulseScale;
        shrink.delay = 200;
        shrink.time = 100;
        managed.tween(std::move(shrink));
      },
      kPulseCount, {}, target.owner());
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
        engine::TweenSpec out = moveTo(rows_[rowIndex].group, xTo(-r_._W), kRowMoveMs);
        out.onComplete = [this, rowIndex] {
          MissionRow& old = rows_[rowIndex];
          const missions::SlotOutcome& outcome = outcomes_[rowIndex];
          old.dropBar();
          if (engine::Group* g = old.group.get()) g->removeSelf();
          const engine::Value& mission = r_.Miss->fields().get("mission").get(outcome.nextMissionId);
          MissionRow next = buildMissionRow(r_, *missions_, outcome.slot, outcome.nextMissionId, mission,
                                            kMissionRowX + kNewRowShift, rowY(outcome.slot));
          r_.engine.managed().tween(moveTo(next.group, xTo(kMissionRowX), kRowMoveMs));
          old = std::move(next);
        };
        r_.engine.managed().tween(std::move(out));
      },
      1, {}, owner());
}

void SceneGameOver::countTo(Figure& figure, double target, std::function<void()> onFirstStep) {
  engine::TimerManager& managed = r_.engine.managed();
  managed.cancel(figure.count);
  figure.count = {};
  const CountSteps steps = countSteps(target - figure.value);
  if (steps.steps == 0 && steps.remainder == 0) return;
  if (steps.steps == 0) {
    show(figure, figure.value + steps.remainder);
    if (onFirstStep) onFirstStep();
    return;
  }
  figure.count = managed.timer(
      kCountStepMs,
      [this, &figure, step = steps.step, onFirstStep](engine::TimerHandle, int count) {
        show(figure, figure.value + step);
        if (count == 1 && onFirstStep) onFirstStep();
      },
      steps.steps, [this, &figure, remainder = steps.remainder] { show(figure, figure.value + remainder); },
      owner());
}

void SceneGameOver::show(Figure& figure, double value) {
  figure.value = value;
  if (engine::Text* text = figure.text.get()) text->setText(engine::formatNumber(value));
}

void SceneGameOver::showTopBar() {
  if (!r_.grpTop) return;
  r_.grpTop->view();
  r_.grpTop->back([this] { toMenu(); });
  r_.grpTop->backView();
}

void SceneGameOver::onEnter() {
  engine::SceneManager& scenes = r_.engine.scenes();
  if (!scenes.previousName().empty()) scenes.purgeScene(scenes.previousName());
  showTopBar();
  if (r_.grpTop && !credited_) r_.grpTop->setText();
  r_.music->gameover();
  if (r_.RE.isIOS) showBanner(r_);
  requestPlacement(r_, "game_result");
}

void SceneGameOver::onExit() {
  for (MissionRow& row : rows_) row.dropBar();
  r_.engine.managed().cancelAll();
  hideBanner(r_);
  // The top bar outlives the scene: it must not stay where the reveal left it.
  if (credited_ && r_.grpTop) {
    if (engine::Group* bar = r_.grpTop->grp().get()) bar->y = topBarHomeY_;
  }
}

void SceneGameOver::onDestroy() {
  r_.engine.audio().stop(kCoinLoopChannel);
  rows_.clear();
  menu_.reset();
  character_.reset();
  moreGames_.reset();
  playAgain_.reset();
  leaderboards_.reset();
}

void SceneGameOver::onOverlayShown(const std::string&) {
  r_.engine.audio().stop(kCoinLoopChannel);
  hideBanner(r_);
}

void SceneGameOver::onOverlayHidden(const std::string&) {
  showTopBar();
  showBanner(r_);
}

bool SceneGameOver::crownShown() const {
  const engine::Image* crown = crown_.get();
  return crown && crown->isVisible;
}

bool SceneGameOver::buttonsShown() const {
  const engine::Group* menu = menu_ ? menu_->group.get() : nullptr;
  return menu && menu->isVisible;
}

}  // namespace game
