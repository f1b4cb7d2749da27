#include "game/race/SceneContect.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "game/race/Multiplayer.hpp"
#include "game/race/RaceAbandonment.hpp"
#include "game/race/SceneMultiplayer.hpp"
#include "game/race/helper.hpp"
#include "game/run/Player.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/ServiceParams.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/Wallet.hpp"
#include "game/shell/ui/MenuWidgets.hpp"

namespace game::race {
namespace {

// The content panel, centred across at this share of the screen height; everything else is
// placed in its own space.
constexpr double kPanelY = 0.55625;
// The prize lies on a plate whose cup and coins say what the figure is.
constexpr double kPrizeY = -212, kPrizeSize = 50, kPrizeSqueeze = 0.7;
constexpr double kColumnX = -305, kNameY = -120, kNameSize = 40, kAircraftY = -25;
constexpr double kFiguresY = 70, kFigureStep = 32, kFigureSize = 20;
// The list keeps inside the panel's rim (its inner line lies 16 units in from the panel's edge).
constexpr double kListX = 112, kListY = 27;
// Inside a row (origin at its top left).
constexpr double kRowNameX = 95, kRowNameY = 24, kRowAircraftY = 80, kRowAircraftScale = 0.8;
constexpr double kRowFiguresX = 300, kRowFiguresY = 40, kRowFigureStep = 30;
constexpr double kMarkX = 515;
// The ready mark.
constexpr double kPrepareMs = 2000;
constexpr long long kReadyMin = 300, kReadyMax = 2500;
// The hidden back button's handler is attached this long after the lobby is built.
constexpr double kBackHandlerMs = 1000;

double dataField(const Registry& r, const char* field) { return r.game ? (*r.game)["data"].get(field).asNumber() : 0; }

/// White text with a light copy below right and a faint dark one above left (the copies are
/// named apart, so the text is found once by what it says).
void embossedText(Registry& r, engine::Group& parent, const std::string& text, double x, double y, double size) {
  engine::Display& d = r.engine.display();
  engine::TextOptions o;
  o.text = text;
  o.font = r.ChangeFont;
  o.fontSize = size;
  const struct {
    double dx, dy;
    engine::Color color;
  } pieces[] = {{1.5, 1.5, {1, 1, 1, 140.0 / 255}}, {-1, -1, {0, 0, 0, 20.0 / 255}}, {0, 0, {1, 1, 1, 1}}};
  for (const auto& piece : pieces) {
    o.x = x + piece.dx;
    o.y = y + piece.dy;
    o.color = piece.color;
    auto t = d.newText(parent, o);
    if (&piece != &pieces[2]) t->setName("emboss");
  }
}

/// The three figures of a race record, top to bottom from y.
void raceFigures(Registry& r, engine::Group& parent, double x, double y, double step, int allTimes, int winTimes,
                 int rate) {
  const Localization* text = r.language.get();
  auto label = [&](const char* key) { return text ? text->text(key) : std::string(); };
  embossedText(r, parent, label("race_all") + std::to_string(allTimes), x, y, kFigureSize);
  embossedText(r, parent, label("race_win") + std::to_string(winTimes), x, y + step, kFigureSize);
  embossedText(r, parent, label("race_rate") + std::to_string(rate) + "%", x, y + 2 * step, kFigureSize);
}

engine::Handle<engine::Sprite> flightSprite(Registry& r, engine::Group& parent, int figure, double x, double y) {
  if (!r.ui_game) return {};
  auto sprite = r.engine.display().newSprite(parent, r.ui_game, Player::flightSequences(*r.ui_game, figure));
  sprite->x = x;
  sprite->y = y;
  sprite->setSequence("go");
  sprite->play();
  return sprite;
}

}  // namespace

int SceneContect::playerWinRate(double winTimes, double allTimes) {
  if (allTimes == 0) return 0;
  return static_cast<int>(std::floor(winTimes * 100 / allTimes));
}

int SceneContect::opponentWinRate(double winTimes, double allTimes) {
  if (allTimes == 0) return 0;
  return static_cast<int>(std::floor(winTimes / allTimes * 100 + 0.5));
}

void SceneContect::onCreate(engine::Group& view, const engine::Value&) {
  engine::Display& d = r_.engine.display();
  ready_.clear();
  marks_.clear();
  startTimer_ = {};
  if (!r_.players) r_.players.make(r_);

  newScreenBackground(r_, view, "Player/bg_first.png");
  auto panel = d.newGroup(view);
  panel->x = r_._W / 2;
  panel->y = r_._H * kPanelY;
  d.newImage(*panel, "Player/content_bg.png");

  auto prizePlate = d.newImage(*panel, "Player/prize_bg.png");
  prizePlate->y = kPrizeY;
  engine::TextOptions prize;
  prize.text = engine::formatNumber(kPrizeTimes * r_.multiplayerMoney);
  prize.y = kPrizeY;
  prize.font = r_.ChangeFont;
  prize.fontSize = kPrizeSize;
  prize.color = {1, 0.86, 0.25, 1};
  auto prizeText = d.newText(*panel, prize);
  prizeText->yScale = kPrizeSqueeze;

  buildPlayerColumn(*panel);

  engine::ListWidgetOptions list;
  list.x = kListX;
  list.y = kListY;
  list.width = kListWidth;
  list.height = kListHeight;
  list.rowHeight = kRowHeight;
  list.onRowRender = [this](engine::Group& row, int index) { renderRow(row, index); };
  list_ = std::make_unique<engine::ListWidget>(r_.engine, *panel, std::move(list));

  if (r_.grpTop) {
    r_.grpTop->view();
    r_.grpTop->backView();
  }
  r_.engine.managed().delay(kBackHandlerMs, [this] {
    if (r_.grpTop) r_.grpTop->back([this] { leaveForRoom(); });
  });
  enterLobby();
}

void SceneContect::buildPlayerColumn(engine::Group& panel) {
  engine::TextOptions o;
  o.text = storedPlayerName(r_).value_or(SceneMultiplayer::kNoNameLabel);
  o.x = kColumnX;
  o.y = kNameY;
  o.font = r_.ChangeFont;
  o.fontSize = kNameSize;
  r_.engine.display().newText(panel, o);
  flightSprite(r_, panel, static_cast<int>(dataField(r_, "player")), kColumnX, kAircraftY);
  const double all = dataField(r_, "allTimes"), wins = dataField(r_, "winTimes");
  raceFigures(r_, panel, kColumnX, kFiguresY, kFigureStep, static_cast<int>(all), static_cast<int>(wins),
              playerWinRate(wins, all));
}

void SceneContect::enterLobby() {
  const ServiceParams params(r_.engine.services().settings());
  LobbyParams lobby;
  lobby.contect = {params.pubNubPublishKey(), params.pubNubSubscribeKey()};
  lobby.callback = [this](const OpponentRef&) { addRow(); };
  lobby.success = [this] { takeStake(); };
  lobby.start = [this] { start(); };
  Registry& r = r_;
  lobby.errorback = [&r] { armAbandonment(r); };
  r_.players->goin_in_lobby(std::move(lobby));
}

void SceneContect::addRow() {
  if (!list_) return;
  const size_t index = static_cast<size_t>(list_->rowCount());
  if (index >= r_.players->nowGame.size()) return;
  ready_.push_back(false);
  marks_.emplace_back();
  const double wait = static_cast<double>(r_.engine.random().random(kReadyMin, kReadyMax));
  r_.engine.managed().delay(wait, [this, index] {
    if (index >= ready_.size()) return;
    ready_[index] = true;
    if (engine::Sprite* mark = marks_[index].get()) {
      mark->setSequence("ready");
      mark->play();
    }
  });
  list_->setRowCount(static_cast<int>(index) + 1);
}

void SceneContect::renderRow(engine::Group& row, int index) {
  const auto& chosen = r_.players->nowGame;
  if (index < 0 || static_cast<size_t>(index) >= chosen.size()) return;
  const Opponent& o = *chosen[static_cast<size_t>(index)];
  engine::Display& d = r_.engine.display();
  auto background = d.newImage(row, "Player/playerBg.png");
  background->x = kListWidth / 2;
  background->y = kRowHeight / 2;
  engine::TextOptions name;
  name.text = o.name;
  name.x = kRowNameX;
  name.y = kRowNameY;
  name.font = r_.ChangeFont;
  name.fontSize = kFigureSize;
  d.newText(row, name);
  if (auto aircraft = flightSprite(r_, row, o.playerNum, kRowNameX, kRowAircraftY)) {
    aircraft->xScale = aircraft->yScale = kRowAircraftScale;
  }
  raceFigures(r_, row, kRowFiguresX, kRowFiguresY, kRowFigureStep, o.allTimes, o.winTimes,
              opponentWinRate(o.winTimes, o.allTimes));

  if (!r_.wall_image) return;
  const engine::SpriteSheet& sheet = *r_.wall_image;
  auto mark = d.newSprite(row, r_.wall_image,
                          {engine::sequenceOf(sheet, "prepare", {"ready_01", "ready_02", "ready_03"}, kPrepareMs, 0),
                           engine::sequenceOf(sheet, "ready", {"ready_ok"}, kPrepareMs, 0)});
  mark->x = kMarkX;
  mark->y = kRowHeight / 2;
  const size_t k = static_cast<size_t>(index);
  mark->setSequence(isReady(k) ? "ready" : "prepare");
  mark->play();
  if (k < marks_.size()) marks_[k] = mark;
}

// A lost connection arms the abandonment even before the channel has answered; when the client
// then reconnects, the answers that follow belong to a race that ends in a moment.
bool SceneContect::beingAbandoned() const { return r_.engine.plain().alive(r_.errorTimer); }

void SceneContect::takeStake() {
  if (!r_.game || beingAbandoned()) return;
  if (!Wallet::of(*r_.game).spend(r_.multiplayerMoney)) return;
  // On disk at once: a race the player then leaves the app in has still been paid for.
  saveInBackground({r_.game});
  if (r_.grpTop) r_.grpTop->setText();
}

void SceneContect::start() {
  if (!r_.isMultiplayer || beingAbandoned()) return;
  r_.s->gotoScene321();
  startTimer_ = r_.engine.managed().delay(kCountdownMs, [this] { r_.s->gotoSceneGame(); });
}

void SceneContect::leaveForRoom() {
  if (r_.music) r_.music->ui_correct();
  r_.isMultiplayer = false;
  if (r_.players) r_.players->leaveChanel();
  r_.s->gotoSceneMultiplayer();
}

void SceneContect::onEnter() {
  engine::SceneManager& scenes = r_.engine.scenes();
  if (!scenes.previousName().empty()) scenes.purgeScene(scenes.previousName());
}

void SceneContect::onExit() {
  engine::TimerManager& managed = r_.engine.managed();
  managed.cancelAllTimers();
  // The countdown's pause ends with the lobby: the race's timers, armed under it, run.
  managed.resumeAllTimers();
}

void SceneContect::onDestroy() {
  list_.reset();
  marks_.clear();
}

void SceneContect::onOverlayShown(const std::string&) {
  // The countdown is shown at the next scene point, after the start timer was armed: that
  // timer belongs to the countdown and runs on beneath it.
  engine::TimerManager& managed = r_.engine.managed();
  managed.pauseAllTimers();
  managed.resume(startTimer_);
}

void SceneContect::onOverlayHidden(const std::string&) { r_.engine.managed().resumeAllTimers(); }

}  // namespace game::race
