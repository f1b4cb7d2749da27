/*
 * Shows the flying lesson's prompts in the HUD and praises the player between its steps. The
 * constructor hooks the three steps into RunWorld, which decides when they run. The top prompt
 * builds the sprites, the bottom prompt reuses them with the opposite direction, and the end swaps
 * them for two praises and records the lesson as done. Steps share the sprite handles and three
 * timer handles, so each later step stops the rocking before it goes on.
 */
#include "game/run/Tutorial.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "game/run/BossPlane.hpp"
#include "game/run/RunWorld.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/ui/Special.hpp"

namespace game::run {

using engine::Handle;
using engine::Node;
using engine::Sprite;

namespace {

void setVisible(const Handle<Node>& node, bool visible) {
  if (Node* n = node.get()) n->isVisible = visible;
}

}  // namespace

Tutorial::Tutorial(SceneGame& scene) : scene_(scene) {
  RunWorld& world = scene_.world();
  world.showTopPrompt = [this] { showTopPrompt(); };
  world.showBottomPrompt = [this] { showBottomPrompt(); };
  world.endTutorialPrompts = [this] { endTutorial(); };
}

// A stored 0 selects the tilt prompts. A missing value reads as 1 and a missing record gives
// false, so both fall back to the stick hints.
bool Tutorial::tiltSteering() const {
  Registry& r = scene_.registry();
  return r.game && (*r.game)["data"]["isAcceleOn"].asNumber(1) == 0;
}

// Returns false before creating anything when the HUD or the sheet is missing, which lets
// showTopPrompt use the new sprites without null checks.
bool Tutorial::build() {
  Registry& r = scene_.registry();
  RunState& s = scene_.state();
  engine::Display& d = r.engine.display();
  const engine::SheetRef game = r.ui_game ? r.ui_game : d.sheet("Player/ui_game.png");
  if (!s.grpHud || !game) return false;
  engine::Group& hud = *s.grpHud;
  const double W = r.engine.contentWidth(), H = r.engine.contentHeight();
  auto still = [&](const char* name, const char* frame) { return engine::sequenceOf(*game, name, {frame}, 500, 0); };

  picture = d.newSprite(hud, game, {still("help1", "help2_01"), still("help2", "help2_02")});
  picture->x = 0.5 * W;
  picture->y = 0.3 * H;
  praise = d.newSprite(hud, game, {still("good", "good"), still("enjoy", "enjoy")});
  praise->x = 0.5 * W;
  praise->y = 0.5 * H;
  praise->isVisible = false;

  // Without a stick the hints go to the left edge, 320 above the bottom.
  const engine::Point base = s.stickBase ? engine::Point{s.stickBase->x, s.stickBase->y} : engine::Point{0, H - 320};
  hand = d.newImage(hud, game, "helpHand");
  hand->setReferencePoint(engine::ReferencePoint::TopLeft);
  hand->x = base.x;
  hand->y = base.y;
  stickHint = d.newSprite(hud, game, {engine::sequenceOf(*game, "stick", numberedFrames("help_0", 1, 4), 500, 0)});
  stickHint->setReferencePoint(engine::ReferencePoint::BottomCenter);
  stickHint->x = base.x;
  stickHint->y = base.y;
  stickHint->play();
  return true;
}

void Tutorial::rock(double degrees) {
  Registry& r = scene_.registry();
  if (r.spec && picture) rocking_ = r.spec->rotateShake(picture, kRockMs, degrees, 0);
}

// Must come before another rock(), which overwrites rocking_ and would leave the earlier movement
// with no handle to cancel it.
void Tutorial::stopRocking() {
  scene_.registry().engine.managed().cancel(rocking_);
  rocking_ = {};
}

void Tutorial::showPraise(const char* sequence) {
  engine::TimerManager& managed = scene_.registry().engine.managed();
  // A praise shown again ends the timers of the one before.
  managed.cancel(praiseSwitch_);
  managed.cancel(praiseHide_);
  praiseSwitch_ = praiseHide_ = {};
  if (Sprite* p = praise.get()) {
    p->setSequence(sequence);
    p->isVisible = true;
  }
}

void Tutorial::showTopPrompt() {
  AircraftFields& player = scene_.state().player;
  if (player.topHelp) return;
  if (!build()) return;
  if (tiltSteering()) {
    picture->setSequence("help1");
    rock(-kRockDegrees);
    setVisible(stickHint, false);
    setVisible(hand, false);
  } else {
    picture->isVisible = false;
    stickHint->isVisible = true;
    hand->isVisible = true;
  }
  // Set only after a successful build, so a call that could not build leaves the prompt open for
  // the next one.
  player.topHelp = true;
}

void Tutorial::showBottomPrompt() {
  AircraftFields& player = scene_.state().player;
  if (player.buttom) return;
  engine::TimerManager& managed = scene_.registry().engine.managed();
  stopRocking();
  showPraise("good");
  // The timer holds its own copy of the handle, so it still reaches this sprite after drop() has
  // emptied the member.
  const Handle<Sprite> shown = praise;
  praiseHide_ = managed.delay(
      kPraiseMs, [shown] { setVisible(shown, false); }, scene_.owner());
  if (tiltSteering()) {
    if (Sprite* p = picture.get()) {
      p->setSequence("help2");
      p->isVisible = true;
    }
    rock(kRockDegrees);
    setVisible(stickHint, false);
    setVisible(hand, false);
  } else {
    setVisible(picture, false);
    setVisible(stickHint, true);
    setVisible(hand, true);
    // The hint now points downwards.
    if (Sprite* hint = stickHint.get()) hint->yScale = -std::abs(hint->yScale);
  }
  player.buttom = true;
}

// Does nothing if the prompts were never built, and then isHelp is not set either. Otherwise
// "good" changes to "enjoy" after kPraiseMs, and the praise hides at kEndPraiseMs, both counted
// from this call.
void Tutorial::endTutorial() {
  if (!picture && !praise) return;
  Registry& r = scene_.registry();
  engine::TimerManager& managed = r.engine.managed();
  stopRocking();
  showPraise("good");
  const Handle<Sprite> shown = praise;
  praiseSwitch_ = managed.delay(
      kPraiseMs,
      [shown] {
        if (Sprite* p = shown.get()) p->setSequence("enjoy");
      },
      scene_.owner());
  praiseHide_ = managed.delay(
      kEndPraiseMs, [shown] { setVisible(shown, false); }, scene_.owner());
  setVisible(picture, false);
  setVisible(hand, false);
  setVisible(stickHint, false);
  if (r.game) (*r.game)["data"].set("isHelp", 1);
}

// Only forgets the handles: it removes no sprite and cancels no timer. The praise timers were
// started with the scene as their owner.
void Tutorial::drop() {
  picture = {};
  praise = {};
  stickHint = {};
  hand = {};
  rocking_ = praiseSwitch_ = praiseHide_ = {};
}

}  // namespace game::run
