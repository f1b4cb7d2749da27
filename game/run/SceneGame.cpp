#include "game/run/SceneGame.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "game/run/BossFight.hpp"
#include "game/run/LevelTables.hpp"
#include "game/run/Player.hpp"
#include "game/run/RunWorld.hpp"
#include "game/run/Steering.hpp"
#include "game/run/Tutorial.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/ui/Ui.hpp"

namespace game::run {

using engine::Group;
using engine::Handle;
using engine::Value;

namespace {

// An opponent's aircraft and out mark fit its small head.
constexpr double kRaceHeadFaceScale = 0.38, kRaceHeadOutScale = 0.5;
// The three heads, scaled down and set close together, end left of a
// five-digit coin count (which grows leftwards from beside the coin icon) and clear of the
// steering bar on the left edge; their name plates still keep apart.
constexpr double kRaceHeadScale = 0.85, kFirstRaceHeadX = 104, kRaceHeadSpacing = 96, kRaceHeadY = 60;
constexpr double kRaceNameDy = 37;

const Value& recordField(Record* record, const char* table, const char* field) {
  static const Value nil;
  return record ? (*record)[table][field] : nil;
}

}  // namespace

SceneGame::SceneGame(Registry& registry)
    : r_(registry),
      world_(std::make_unique<RunWorld>(*this)),
      boss_(std::make_unique<BossFight>(*this)),
      tutorial_(std::make_unique<Tutorial>(*this)) {
  state_.maxspeed = recordField(r_.game, "game", "maxspeed").asNumber();
}

SceneGame::~SceneGame() = default;

engine::SheetRef SceneGame::gameSheet() const {
  return r_.ui_game ? r_.ui_game : r_.engine.display().sheet("Player/ui_game.png");
}

void SceneGame::onCreate(Group& view, const Value& params) {
  // The run's state first: what the pictures below are built from.
  startRun(params);
  buildAircraft(view);
  state_.grpHud = r_.engine.display().newGroup(view);
  Group& hud = *state_.grpHud;
  buildStreamLines(hud);
  buildBackdrop(view, hud);
  buildWeatherPictures(hud);
  buildHud(hud);  // the pause button and the HUD figures
  buildHitFlash(hud);
  buildWorld(view);
  buildSteering(hud);
  buildShootButton(hud);
  buildView(view);  // everything into its layer and the camera

  // Life and ammunition, from the character's record and attributes.
  r_.gameInformation.power = static_cast<int>(recordField(r_.Fingure, "firstplayer", "life").asInt());
  r_.gameInformation.magic = r_.playerType.recover_adv;
  buildAmmoIcons();
  world_->startWeather();
  makeBodies();

  // What only a challenge or a race shows.
  if (state_.mode == RunMode::Challenge) buildChallengeBoard();
  if (state_.mode == RunMode::Race) {
    r_.gameInformation.MultiplayerTime = r_.engine.clock().now();
    buildRaceHeads();
  }
}

void SceneGame::startRun(const Value& params) {
  engine::Engine& e = r_.engine;
  RunState& s = state_;

  // The world runs.
  if (!r_.physics) r_.physics = &e.physics().world();
  r_.startPhysics();

  // A fresh run record and per-run values.
  r_.gameInformation = GameInformation{};
  s.resetForRun();
  opponents_.clear();
  s.maxspeed = recordField(r_.game, "game", "maxspeed").asNumber(s.maxspeed);
  s.startSpeed = recordField(r_.game, "game", "speed").asNumber();
  const int figure = static_cast<int>(recordField(r_.game, "data", "player").asInt(1));
  s.figure = figure >= 1 && figure <= 10 ? figure : 1;

  // The tutorial is due unless it was finished, never in a race.
  const bool tutorial = recordField(r_.game, "data", "isHelp").asNumber(1) == 0 && !r_.isMultiplayer;
  s.topHelp = s.buttomHelp = tutorial;

  // Challenge terms.
  if (params.isTable() && !params.get("odds").isNil()) s.odds = params.get("odds");
  s.mode = r_.isMultiplayer ? RunMode::Race : (!s.odds.isNil() ? RunMode::Challenge : RunMode::Normal);

  // The character's attributes.
  std::string problem;
  static const Value none;
  r_.playerType =
      PlayerType::type(r_.Fingure ? r_.Fingure->fields() : none, r_.game ? r_.game->fields() : none, &problem);
  if (!problem.empty()) e.log().line("[SceneGame] " + problem);
  if (r_.grpTop) r_.grpTop->hide();
}

void SceneGame::buildAircraft(Group& view) {
  // Built in the view for now; buildView moves it into the camera.
  RunState& s = state_;
  if (!r_.grpPlayer) r_.grpPlayer.make(r_);
  s.aircraft = r_.grpPlayer->init(s.figure, view);
  s.aircraft->x = 0.1 * r_.engine.contentWidth();
  s.aircraft->y = 400;
}

void SceneGame::buildStreamLines(Group& hud) {
  // The spawn and despawn lines, in screen coordinates, off screen.
  engine::Display& d = r_.engine.display();
  const double W = r_.engine.contentWidth(), H = r_.engine.contentHeight();
  RunState& s = state_;
  const ObstacleSegment* first = r_.levels ? r_.levels->DateColl.segment(0) : nullptr;
  s.despawnLineX = s.aircraft->x - 2.5 * W;
  s.spawnLineX = (first ? first->journey : 1400) - 2;
  s.despawnLine = d.newLine(hud, s.despawnLineX, -H, s.despawnLineX, 2 * H);
  s.spawnLine = d.newLine(hud, s.spawnLineX, -H, s.spawnLineX, 2 * H);
}

void SceneGame::buildBackdrop(Group& view, Group& hud) {
  engine::Display& d = r_.engine.display();
  const double W = r_.engine.contentWidth(), H = r_.engine.contentHeight();
  RunState& s = state_;

  // The backdrop, beneath the camera view; it does not scroll.
  s.backdrop = d.newImage(view, "Player/background.png");
  s.backdrop->xScale = s.backdrop->yScale = 2;
  s.backdrop->x = W / 2;
  s.backdrop->y = H / 2;

  // The filler above the play band on screens taller than 640.
  s.filler = d.newImage(hud, gameSheet(), "ipad");
  s.filler->setReferencePoint(engine::ReferencePoint::BottomCenter);
  s.filler->x = 0.5 * W;
  s.filler->y = H - 640;

  // The bounds of the play band (their bodies come with the others').
  s.topBound = d.newRect(view, 0.5 * W, -5, 2 * W, 10);
  s.bottomBound = d.newRect(view, 0.5 * W, 645, 2 * W, 10);
  s.topBound->isVisible = s.bottomBound->isVisible = false;
}

void SceneGame::buildWeatherPictures(Group& hud) {
  engine::Display& d = r_.engine.display();
  const double W = r_.engine.contentWidth(), H = r_.engine.contentHeight();
  RunState& s = state_;
  s.darkness = d.newImage(hud, "Player/rain_dark_25%.png");
  s.darkness->x = W / 2;
  s.darkness->y = H / 2;
  s.darkness->xScale = s.darkness->yScale = 4;
  s.darkness->alpha = 0;
  const engine::SheetRef game = gameSheet();
  if (!game) return;
  std::vector<std::string> rain{"rain01", "rain02", "rain03", "rain04", "rain05"};
  s.rain = d.newSprite(hud, game, {engine::sequenceOf(*game, "rain", rain, 500, 0)});
  std::vector<std::string> lightning{"lighting_01", "lighting_02", "lighting_03"};
  s.lightning = d.newSprite(hud, game, {engine::sequenceOf(*game, "lightning", lightning, 300, 1)});
  for (auto* sprite : {s.rain.get(), s.lightning.get()}) {
    sprite->x = W / 2;
    sprite->y = H / 2;
    sprite->xScale = sprite->yScale = 4;
    sprite->isVisible = false;
  }
}

void SceneGame::buildHitFlash(Group& hud) {
  RunState& s = state_;
  s.hitFlash = r_.engine.display().newImage(hud, "Player/hit.png");
  s.hitFlash->x = r_.engine.contentWidth() / 2;
  s.hitFlash->y = r_.engine.contentHeight() / 2;
  s.hitFlash->xScale = s.hitFlash->yScale = 2;
  s.hitFlash->alpha = 0;
}

void SceneGame::buildWorld(Group& view) {
  // The world groups (placed in the camera's layers by buildView), then the first segments.
  engine::Display& d = r_.engine.display();
  RunState& s = state_;
  s.grpCollsion = d.newGroup(view);
  s.grpBg1 = d.newGroup(view);
  s.grpBg2 = d.newGroup(view);
  s.grpBg3 = d.newGroup(view);
  s.grpFront = d.newGroup(view);
  world_->spawnFirstSegments();
}

void SceneGame::buildSteering(Group& hud) {
  // The steering stick and surface, then one steering event at the screen's centre.
  engine::Display& d = r_.engine.display();
  const double W = r_.engine.contentWidth(), H = r_.engine.contentHeight();
  RunState& s = state_;
  const engine::SheetRef game = gameSheet();
  s.stickBase = d.newImage(hud, game, "contral_01");
  s.stickBase->x = -2 + s.stickBase->width / 2;
  s.stickBase->y = H - 320;
  s.knob = d.newImage(hud, game, "contral_03");
  s.knob->x = s.stickBase->x;
  s.knob->y = s.stickBase->y - s.stickBase->height / 2;
  s.steerSurface = d.newRect(hud, W / 2, H / 2, W, H);
  s.steerSurface->alpha = 0;
  s.steerSurface->isHitTestable = true;
  s.steerSurface->setName("steerSurface");
  steerTouch(engine::TouchPhase::Moved, W / 2, H / 2);
}

void SceneGame::buildShootButton(Group& hud) {
  if (!r_.ui) return;
  const double W = r_.engine.contentWidth(), H = r_.engine.contentHeight();
  const engine::SheetRef game = gameSheet();
  // A release counts wherever the finger is lifted. It keeps its touches, so a touch that begins
  // on it only shoots (with one pointer, holding fire keeps the course). A cancelled touch stops
  // the gun as a release does.
  ButtonOptions shoot;
  shoot.defaultSrc = Picture::frame(game, "btn_shoot");
  shoot.overSrc = Picture::frame(game, "btn_shoot_1");
  shoot.onEvent = [this](const ButtonEvent& event) {
    if (event.phase != ButtonPhase::Move) shootEvent(event.phase == ButtonPhase::Press);
  };
  shoot.outClick = true;
  shoot.x = 0.91 * W;
  shoot.y = 0.86 * H;
  shoot.parent = &hud;
  shootButton_ = r_.ui->newButton(std::move(shoot));
  state_.shootButton = shootButton_->group;
}

void SceneGame::buildHud(Group& hud) {
  engine::Engine& e = r_.engine;
  engine::Display& d = e.display();
  const double W = e.contentWidth();
  RunState& s = state_;
  const engine::SheetRef game = gameSheet();

  if (r_.ui) {
    ButtonOptions pause;
    pause.defaultSrc = Picture::frame(game, "btn_pause");
    pause.overSrc = Picture::frame(game, "btn_pause");
    pause.isScale = true;
    pause.onPress = [this](const ButtonEvent&) {
      if (state_.handingOff) return;
      if (r_.music) r_.music->ui_correct();
      if (r_.s) r_.s->pause();
    };
    pause.x = 0.9375 * W;
    pause.y = 50;
    pause.parent = &hud;
    s.pauseButton = r_.ui->newButton(std::move(pause))->group;
    if (s.mode == RunMode::Race) s.pauseButton->isVisible = false;
  }

  auto icon = [&](const char* frame, double x) {
    auto image = d.newImage(hud, game, frame);
    image->x = x;
    image->y = 50;
    return image;
  };
  s.coinIcon = icon("game_coin", 500.0 / 960 * W);
  s.silverIcon = icon("game_silver", 600.0 / 960 * W);
  s.meterIcon = icon("game_meter", 700.0 / 960 * W);
  s.coinBoard.emplace(d, hud, digitFiles("text/coin_"), s.coinIcon->x - 50, 50, 25, true, false);
  s.silverBoard.emplace(d, hud, digitFiles("text/coin_"), s.silverIcon->x - 50, 50, 25, true, false);
  s.meterBoard.emplace(d, hud, digitFiles("text/meter_"), s.meterIcon->x + 30, 50, 25, true, true);
  s.coinBoard->showNumber(0);
  s.silverBoard->showNumber(0);
  s.meterBoard->showNumber(0);
}

void SceneGame::buildView(Group& view) {
  engine::Engine& e = r_.engine;
  const double H = e.contentHeight();
  RunState& s = state_;
  Group& hud = *s.grpHud;

  // The HUD's order, bottom to top.
  std::vector<Handle<engine::Node>> order{s.filler, s.coinIcon, s.silverIcon, s.meterIcon};
  for (auto* board : {&s.coinBoard, &s.silverBoard, &s.meterBoard}) order.push_back((*board)->group());
  order.insert(order.end(),
               {s.pauseButton, s.spawnLine, s.despawnLine, s.stickBase, s.knob, s.steerSurface, s.shootButton});
  s.grpMultiplayer = e.display().newGroup(hud);
  order.insert(order.end(), {s.grpMultiplayer, s.darkness, s.lightning, s.rain, s.hitFlash});
  for (auto& node : order) {
    if (node) hud.insert(node);
  }

  // The bounds live in the world group.
  s.grpCollsion->insert(s.topBound);
  s.grpCollsion->insert(s.bottomBound);

  // The camera's layers, the aircraft above them and its smoke above it.
  s.camera = std::make_unique<Camera>(e, view);
  Camera& camera = *s.camera;
  camera.newLayer("bg3", -0.9, -0.1);
  camera.newLayer("bg2", -0.7, -0.15);
  camera.newLayer("bg1", -0.5, -0.2);
  camera.newLayer("collision", 0, 0);
  camera.newLayer("imgAdd", 1, 0);
  camera.newLayer("front", 0.6, 0.47);
  camera.addObject("bg3", s.grpBg3);
  camera.addObject("bg2", s.grpBg2);
  camera.addObject("bg1", s.grpBg1);
  camera.addObject("collision", s.grpCollsion);
  camera.addObject("front", s.grpFront);
  camera.addObject(s.aircraft);
  camera.newLayer("smoke", 0, 0);
  if (r_.grpPlayer) r_.grpPlayer->setCamera(&camera);

  // Follow the aircraft, keeping the 640-unit band at the bottom of the screen.
  camera.setFocus(s.aircraft, Camera::Offset{300, 0});
  camera.setClampingBounds(0, H - 640, std::numeric_limits<double>::infinity(), 640);
  camera.setSwitch(true);
  camera.start();

  // Backdrop, camera view, HUD.
  if (s.backdrop) s.backdrop->toBack();
  camera.getView()->toFront();
  hud.toFront();
}

void SceneGame::buildAmmoIcons() {
  engine::Engine& e = r_.engine;
  RunState& s = state_;
  const engine::SheetRef game = gameSheet();
  const double capacity = r_.playerType.recover_adv;
  const int icons = capacity > 0 && std::isfinite(capacity) ? static_cast<int>(std::floor(capacity)) : 0;
  for (int i = 1; i <= icons; ++i) {
    auto icon = e.display().newImage(*s.grpHud, game, "game_bullet");
    const engine::Point place = ammoIconPlace(i, e.contentWidth(), e.contentHeight());
    icon->x = place.x;
    icon->y = place.y;
    s.ammoIcons.push_back(icon);
  }
}

void SceneGame::buildChallengeBoard() {
  engine::Display& d = r_.engine.display();
  RunState& s = state_;
  const double meterX = s.meterIcon ? s.meterIcon->x : 700.0 / 960 * r_.engine.contentWidth();
  s.targetBoard.emplace(d, *s.grpHud, digitFiles("text/target_"), meterX + 30, 100, 25, true, true);
  // The chosen distance is the terms' second entry, a number or a text holding one.
  const Value& distance = s.odds.get(2);
  double metres = distance.asNumber(0);
  if (distance.isText()) engine::readsAsNumber(distance.asText(), &metres);
  s.targetBoard->showNumber(metres);
  s.targetLabel = d.newImage(*s.grpHud, "text/target.png");
  s.targetLabel->x = meterX - 20;
  s.targetLabel->y = 100;
}

void SceneGame::buildRaceHeads() {
  engine::Display& d = r_.engine.display();
  RunState& s = state_;
  if (nowGame) opponents_ = nowGame();
  const engine::SheetRef wall = r_.wall_image ? r_.wall_image : d.sheet("Player/wall.png");
  const engine::SheetRef game = gameSheet();
  for (size_t k = 1; k <= opponents_.size() && k <= 3; ++k) {
    const RaceOpponent& rival = opponents_[k - 1];
    auto head = d.newGroup(*s.grpMultiplayer);
    head->setName("raceHead" + std::to_string(k));
    head->x = kFirstRaceHeadX + kRaceHeadSpacing * static_cast<double>(k - 1);
    head->y = kRaceHeadY;
    head->xScale = head->yScale = kRaceHeadScale;
    d.newImage(*head, wall, "head_bg");
    if (game) {
      auto face = d.newSprite(*head, game, Player::flightSequences(*game, rival.playerNum));
      face->xScale = face->yScale = kRaceHeadFaceScale;
      face->setSequence("go");
      face->play();
    }
    d.newImage(*head, wall, "head_front");
    d.newImage(*head, wall, "name_bg")->y = kRaceNameDy;
    engine::TextOptions name;
    name.text = rival.name;
    name.y = kRaceNameDy;
    name.font = r_.ChangeFont;
    name.fontSize = 20;
    d.newText(*head, name);
    auto out = d.newImage(*head, wall, "out");
    out->xScale = out->yScale = kRaceHeadOutScale;
    out->isVisible = false;
    out->setName("raceOut" + std::to_string(k));
  }
}

void SceneGame::makeBodies() {
  engine::Engine& e = r_.engine;
  engine::physics::Physics& physics = e.physics();
  RunState& s = state_;
  physics.world().setGravity({0, 0});
  // Bodies are measured in the camera view, so the scrolling moves none of them.
  physics.setFrame(s.camera->getView());

  engine::Sprite* flight = r_.grpPlayer ? r_.grpPlayer->imgPlayer().get() : nullptr;
  const double w = flight ? flight->width : 150, h = flight ? flight->height : 90;
  engine::physics::FixtureDef body;
  body.outline = engine::physics::PolygonOutline{{{-w / 2 + 6, 0}, {0, -h / 2 + 6}, {w / 2 - 4, 0}, {0, h / 2 - 6}}};
  body.density = 1;
  body.friction = 0;
  body.bounce = 0;
  engine::physics::BodyDef aircraft;
  aircraft.type = engine::physics::BodyType::Dynamic;
  aircraft.fixtures = {body};
  aircraft.fixedRotation = true;
  physics.addBody(*s.aircraft, aircraft);

  engine::physics::FixtureDef wall;
  wall.friction = 0;
  wall.bounce = 0;
  engine::physics::BodyDef bound;
  bound.type = engine::physics::BodyType::Kinematic;
  bound.fixtures = {wall};
  physics.addBody(*s.topBound, bound);
  physics.addBody(*s.bottomBound, bound);
}

void SceneGame::onEnter() {
  engine::Engine& e = r_.engine;
  // The scene that led here (menu, challenge set-up, race lobby or the loading scene) goes.
  const std::string& previous = e.scenes().previousName();
  if (!previous.empty() && previous != name()) e.scenes().purgeScene(previous);
  if (r_.music) r_.music->bg_2();
  attach();
}

void SceneGame::attach() {
  engine::Engine& e = r_.engine;
  RunState& s = state_;
  if (s.aircraft) {
    collisionListener_ = e.physics().addCollisionListener(
        *s.aircraft, [this](const engine::physics::NodeCollision& event) { world_->collision(event); });
  }
  auto on = [&](const char* name, std::function<void()> handler) {
    eventIds_.push_back(e.events().add(name, std::move(handler), owner()));
  };
  on("shieldTime", [this] { world_->shieldTime(); });
  on("doubleTime", [this] { world_->doubleTime(); });
  on("magnetTime", [this] { world_->magnetTime(); });
  on("showTimeTime", [this] { world_->showTimeTime(); });
  on("hitTime", [this] { world_->hitTime(); });
  frameIds_.push_back(e.addFrameListener([this](const engine::FrameEvent&) { world_->recycleWorld(); }, owner()));
  frameIds_.push_back(e.addFrameListener([this](const engine::FrameEvent&) { runLoop(); }, owner()));
  if (s.steerSurface) {
    steeringTouches_.clear();
    steerListener_ = s.steerSurface->addTouchListener([this](const engine::TouchEvent& event) {
      if (steeringTouches_.admit(event, steeringPose())) steerTouch(event.phase, event.x, event.y);
      return false;
    });
  }
  // On a desktop the Space key holds the shoot button while the mouse steers.
  if (s.shootButton) e.keyTouches().bind("space", s.shootButton);
  on("coinselect", [this] { refreshCoinBoard(); });
  on("removeMagnet", [this] { world_->removeMagnet(); });
  frameIds_.push_back(e.addFrameListener([this](const engine::FrameEvent&) { levelOff(); }, owner()));
  systemListener_ = e.device().addSystemListener(
      [this](engine::SystemEvent event) {
        if (event == engine::SystemEvent::Suspend) pauseForSuspend();
      },
      owner());
}

void SceneGame::detach() {
  engine::Engine& e = r_.engine;
  RunState& s = state_;
  if (s.aircraft && collisionListener_) e.physics().removeCollisionListener(*s.aircraft, collisionListener_);
  collisionListener_ = 0;
  for (auto id : eventIds_) e.events().remove(id);
  eventIds_.clear();
  for (auto id : frameIds_) e.removeFrameListener(id);
  frameIds_.clear();
  if (s.steerSurface && steerListener_) s.steerSurface->removeTouchListener(steerListener_);
  steerListener_ = 0;
  e.device().removeSystemListener(systemListener_);
  systemListener_ = 0;
  e.keyTouches().unbind("space");
}

void SceneGame::onExit() {
  engine::Engine& e = r_.engine;
  RunState& s = state_;
  if (s.camera) s.camera->cleanUp();
  detach();
  // A hand-off still pending would act on a run that has been left.
  e.plain().cancel(s.handOff);
  s.handingOff = false;
  e.managed().cancelAll();
  cleanUpRun();
  // The pause of an overlay ends with the run: what the next screen armed while it was built
  // under that pause (before this exit) runs from here on.
  e.managed().resumeAll();
}

void SceneGame::cleanUpRun() {
  RunState& s = state_;
  s.difficulty = 0;
  if (r_.grpPlayer) {
    r_.grpPlayer->stop("hurt");
    r_.grpPlayer->setCamera(nullptr);
  }
  world_->cleanUp();
  boss_->reset();
  s.aircraft = {};
  s.hasSegment = false;
  s.segment = 0;
  s.bg1 = s.bg2 = s.bg3 = s.prospect = StreamPlace{};
  s.secendSpeed.clear();
  // `spec.clear`: every managed timer and tween once more.
  r_.engine.managed().cancelAll();
}

void SceneGame::onDestroy() {
  shootButton_.reset();
  world_->destroy();
  tutorial_->drop();
}

void SceneGame::onOverlayShown(const std::string&) {
  // The touch that opened the overlay (or any finger down meanwhile) must not steer the run
  // once it goes on.
  if (auto before = steeringTouches_.setAside()) restoreSteering(*before);
  pauseRun();
}

SteeringTouches::Pose SceneGame::steeringPose() const {
  const RunState& s = state_;
  return {s.steerTarget, s.aircraft ? s.aircraft->rotation : 0, s.knob ? s.knob->y : 0};
}

void SceneGame::restoreSteering(const SteeringTouches::Pose& pose) {
  RunState& s = state_;
  s.steerTarget = pose.target;
  if (s.aircraft) s.aircraft->rotation = pose.rotation;
  if (s.knob) s.knob->y = pose.knobY;
}

void SceneGame::onOverlayHidden(const std::string&) {
  r_.resumePhysics();
  r_.engine.managed().resumeAll();
  // A finger lifted while the overlay was up (or a touch the suspend cancelled) ends the firing.
  followShootButton();
}

void SceneGame::pauseForSuspend() {
  // A race is abandoned by the race module; a run whose life is gone goes on to its hand-off.
  if (state_.mode == RunMode::Race || state_.handingOff || r_.gameInformation.power <= 0 || !r_.s) return;
  engine::SceneManager& scenes = r_.engine.scenes();
  // A change already asked for (the menu, a restart) is what happens next.
  if (scenes.changePending()) return;
  // Under the pause overlay, its options or the revive offer the run already waits for the
  // player; a countdown under way gives way to the pause overlay.
  const std::string overlay = scenes.overlayName();
  if (!overlay.empty() && overlay != Scenes::Scene321) return;
  r_.s->pause();
}

void SceneGame::pauseRun() {
  r_.pausePhysics();
  r_.engine.managed().pauseAll();
}

void SceneGame::resumeRun() { r_.engine.managed().resumeAll(); }

void SceneGame::handOffLater(double delayMs, std::function<void()> handOff) {
  RunState& s = state_;
  s.handingOff = true;
  // The shooting stops with the run: no auto-fire survives into the hand-off.
  r_.engine.managed().cancel(s.autoFire);
  s.player.isMagic = false;
  s.handOff = r_.engine.plain().delay(
      delayMs,
      [this, handOff = std::move(handOff)] {
        state_.handOff = {};
        if (handOff) handOff();
      },
      owner());
}

void SceneGame::changeLife(int points, bool heal) { world_->changeLife(points, heal); }

void SceneGame::revive() {
  RunState& s = state_;
  changeLife(static_cast<int>(recordField(r_.Fingure, "firstplayer", "life").asInt()), true);
  s.player.shield = true;
  if (r_.grpPlayer) r_.grpPlayer->play("shield");
  s.player.shieldTimer = r_.playerType.shield * 1000;
  r_.engine.events().dispatch("shieldTime");
}

void SceneGame::refreshCoinBoard() {
  const GameInformation& info = r_.gameInformation;
  if (state_.coinBoard) state_.coinBoard->showNumber(static_cast<double>(info.wholeCoins()));
  if (state_.silverBoard) state_.silverBoard->showNumber(info.silverPieces());
}

}  // namespace game::run
