/*
 * Builds a screen with a header, a name field and three stake buttons, and turns a press into a
 * stake and a change of scene. The stake goes into the registry, where the lobby reads it for the
 * price and the prize. The header has to be built before the name field, which is laid over the
 * header's plate. The top bar and the banner are set up on entry and again when an overlay closes.
 */
#include "game/race/SceneMultiplayer.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "game/run/Player.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/MenuServices.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/Wallet.hpp"
#include "game/shell/ui/MenuWidgets.hpp"
#include "game/shell/ui/Ui.hpp"

namespace game::race {
namespace {

// The header: the aircraft at the upper left, its name plate right of it, the title above.
constexpr double kAircraftX = 150, kHeaderY = 225;
constexpr double kPlateGap = 40;
constexpr double kTitleY = 135;
// A share of the screen height, unlike the header's positions above, which are plain display
// units.
constexpr double kStakesY = 0.7;
constexpr double kStakeLabelSize = 40;
// The coins popup reads any text as "too few coins".
constexpr const char* kTooFewCoins = "123";

}  // namespace

void SceneMultiplayer::onCreate(engine::Group& view, const engine::Value&) {
  // No stake is carried over from an earlier visit; it stays 0 until a button is pressed.
  r_.multiplayerMoney = 0;
  newScreenBackground(r_, view, "Player/bg_first.png");
  buildHeader(view);
  buildStakes(view);

  if (!r_.inputUI) r_.inputUI.make(r_);
  InputFieldParams params;
  // Read from the plate that buildHeader stored, so that call must come first.
  params.x = namePlate_->x;
  params.y = namePlate_->y;
  params.width = kNameWidth;
  params.height = kNameHeight;
  params.front = kNameTextSize;
  nameField_ = r_.inputUI->createInputField(params, view, "name");
  nameField_.setText(storedPlayerName(r_).value_or(kNoNameLabel));
}

void SceneMultiplayer::buildHeader(engine::Group& view) {
  engine::Display& display = r_.engine.display();
  const int figure = r_.game ? static_cast<int>((*r_.game)["data"].get("player").asInt(1)) : 1;
  double plateLeft = kAircraftX;
  if (r_.ui_game) {
    auto aircraft = display.newSprite(view, r_.ui_game, Player::flightSequences(*r_.ui_game, figure));
    aircraft->x = kAircraftX;
    aircraft->y = kHeaderY;
    aircraft->setSequence("go");
    aircraft->play();
    plateLeft += aircraft->width / 2;
  }
  auto plate = display.newImage(view, r_.wall_image, "playerName_bg");
  // Images are placed by their centre, hence the half widths. With an aircraft 100 wide and a
  // plate 200 wide, the plate's left edge is at 150 + 50 + 40 = 240 and its centre at 340; without
  // an aircraft the centre is at 290.
  plate->x = plateLeft + kPlateGap + plate->width / 2;
  plate->y = kHeaderY;
  namePlate_ = plate;
  auto title = display.newImage(view, r_.wall_image, "chooseARoom");
  title->x = r_._W / 2;
  title->y = kTitleY;
}

void SceneMultiplayer::buildStakes(engine::Group& view) {
  struct Stake {
    engine::SheetRef sheet;
    const char* normal;
    const char* pressed;
  };
  // Looks, positions, kStakes and stakes_ are matched by index, so a new stake needs an entry in
  // each.
  const std::array<Stake, 3> looks{{{r_.wall_image, "btn_100", "btn_100_1"},
                                    {r_.ui_Image, "btn_500", "btn_500_1"},
                                    {r_.ui_Image, "btn_2000", "btn_2000_1"}}};
  const std::array<double, 3> xs{0.2, 0.5, 0.8};
  for (size_t i = 0; i < kStakes.size(); ++i) {
    const int stake = kStakes[i];
    ButtonOptions o;
    o.defaultSrc = Picture::frame(looks[i].sheet, looks[i].normal);
    o.overSrc = Picture::frame(looks[i].sheet, looks[i].pressed);
    o.text = std::to_string(stake);
    o.size = kStakeLabelSize;
    o.font = r_.ChangeFont;
    o.x = r_._W * xs[i];
    o.y = r_._H * kStakesY;
    o.parent = &view;
    // The stake is captured by value, since the handler runs long after the loop has ended.
    o.onRelease = [this, stake](const ButtonEvent&) { chooseStake(stake); };
    stakes_[i] = r_.ui->newButton(std::move(o));
  }
}

void SceneMultiplayer::chooseStake(int stake) {
  // Written before the balance is checked, so it also holds a stake the player could not afford.
  r_.multiplayerMoney = stake;
  if (r_.music) r_.music->ui_correct();
  // The stake is only chosen here: the lobby takes it once the race channel answers.
  if (r_.game && Wallet::of(*r_.game).canAfford(stake)) {
    r_.s->gotoSceneContect();
  } else {
    r_.s->gotoSceneEnough(engine::Value(kTooFewCoins));
  }
}

void SceneMultiplayer::showTopBar() {
  if (!r_.grpTop) return;
  r_.grpTop->view();
  r_.grpTop->back([this] {
    if (r_.music) r_.music->ui_correct();
    // With the flag down, an abandonment still pending runs out without effect.
    r_.isMultiplayer = false;
    r_.s->gotoSceneWelcome();
  });
}

void SceneMultiplayer::onEnter() {
  engine::SceneManager& scenes = r_.engine.scenes();
  if (!scenes.previousName().empty()) scenes.purgeScene(scenes.previousName());
  showTopBar();
  showBanner(r_);
}

void SceneMultiplayer::onExit() {
  hideBanner(r_);
  // The native field lies above every scene: it goes with the room, not after the fade.
  if (r_.inputUI) r_.inputUI->helper().removeAll();
}

void SceneMultiplayer::onDestroy() {
  // Also covers a room destroyed without a prior exit; after an exit there is normally nothing
  // left to remove.
  if (r_.inputUI) r_.inputUI->helper().removeAll();
  for (ButtonRef& b : stakes_) b.reset();
  nameField_ = InputBox{};
}

void SceneMultiplayer::onOverlayShown(const std::string&) { hideBanner(r_); }

void SceneMultiplayer::onOverlayHidden(const std::string&) {
  showTopBar();
  showBanner(r_);
}

}  // namespace game::race
