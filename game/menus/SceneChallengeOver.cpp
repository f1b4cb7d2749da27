#include "game/menus/SceneChallengeOver.hpp"

#include "engine/Engine.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/MenuServices.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/Wallet.hpp"
#include "game/shell/ui/Special.hpp"

namespace game {
namespace {

constexpr double kButtonLabelSize = 34;
// The card stands on the left, where the run results keep their missions.
constexpr double kCardX = 265, kCardDy = -10;
constexpr double kStampX = -40, kStampY = 40;

}  // namespace

void SceneChallengeOver::onCreate(engine::Group& view, const engine::Value& params) {
  // The scene being left is still the current one while this one is created.
  credited_ = r_.engine.scenes().currentName() == Scenes::SceneGame;
  terms_ = ChallengeTerms::fromValue(params);
  won_ = terms_.wonBy(static_cast<double>(r_.gameInformation.runAll));
  paid_ = 0;

  board_.buildBackground(view);
  ResultsButtons buttons = ResultsButtons::shared(r_);
  buttons.labelSize = kButtonLabelSize;
  buttons.menu = [this] {
    requestPlacement(r_, "click_menu");
    r_.s->gotoSceneWelcome(0);
  };
  buttons.leaderboards = [this] {
    if (r_.RE.isAmazon || r_.isLoggedToGC) showGameService(r_, "leaderboards");
  };
  board_.buildButtons(view, std::move(buttons));
  buildCard(view);
  board_.buildPanel(view);

  if (credited_) {
    stamp_->isVisible = false;
    credit_ = creditRun(r_);
    // A won payout is settled with the credit, so it is on disk before anything can end the app;
    // the stamp only shows it landing.
    if (won_ && r_.game) {
      paid_ = terms_.payout;
      Wallet::of(*r_.game).credit(paid_);
    }
    // Written beside the frames that follow; the app's end waits for it.
    saveInBackground({r_.game});
    if (won_) {
      r_.music->success();
    } else {
      r_.music->fail();
    }
    ResultsReveal steps;
    steps.side = card_.group;
    steps.coinsShownLater = paid_;
    steps.loopUntilScoreCounted = true;
    steps.lastStage = [this] { landStamp(); };
    board_.reveal(credit_, std::move(steps));
    countResultScreen(r_);
  } else {
    credit_ = RunCredit{runFigures(r_.gameInformation)};
    credit_.best = r_.game ? r_.game->fields().get("data").get("onceHightMeter").asNumber() : 0;
    board_.showAtOnce(credit_);
  }
}

void SceneChallengeOver::buildCard(engine::Group& view) {
  card_.build(r_, view, kCardX, r_._H / 2 + kCardDy);
  card_.showTerms(terms_);
  stamp_ = r_.engine.display().newImage(*card_.group, r_.other_image, won_ ? "challageok" : "challagefail");
  stamp_->x = kStampX;
  stamp_->y = kStampY;
  stamp_->rotation = kStampRotation;
}

// The outcome lands at the end of the reveal: the stamp falls onto the card, the payout comes in
// on the top bar and the buttons come.
void SceneChallengeOver::landStamp() {
  stamp_->isVisible = true;
  if (r_.spec) {
    r_.spec->narrow(stamp_, kStampMs, {3, 3}, {1, 1}, [this] {
      if (r_.spec) r_.spec->float_(card_.group, 0, kDipBy, kDipMs, 1);
    });
  }
  r_.music->stamp();
  if (r_.grpTop) r_.grpTop->setText();
  board_.showButtons();
}

void SceneChallengeOver::onEnter() { board_.enter(credited_); }

void SceneChallengeOver::onExit() { board_.exit(credited_); }

void SceneChallengeOver::onDestroy() { board_.destroy(); }

void SceneChallengeOver::onOverlayShown(const std::string&) { board_.overlayShown(); }

void SceneChallengeOver::onOverlayHidden(const std::string&) { board_.overlayHidden(); }

bool SceneChallengeOver::stampShown() const {
  const engine::Image* stamp = stamp_.get();
  return stamp && stamp->isVisible;
}

}  // namespace game
