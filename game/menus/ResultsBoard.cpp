/*
 * Builds and animates the part that the result screens share: the background, the bottom buttons
 * and the panel of figures. The screen builds first, then either sets the figures at once or has
 * them revealed, where everything is moved off its place and brought back in a chain, each step
 * started by the end of the one before. The credit is kept for the whole chain, as the counts read
 * it long after the call. Animations run partly on the managed timers, which leaving the screen
 * cancels, and partly on the plain ones under the scene's owner.
 */
#include "game/menus/ResultsBoard.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/MenuServices.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/ui/MenuWidgets.hpp"
#include "game/shell/ui/Special.hpp"
#include "game/shell/ui/Ui.hpp"

namespace game {
namespace {

// Where the reveal starts everything from.
constexpr double kPanelStartShift = 500;
// The signs give the direction of entry: the panel and rows start to the right of their places,
// the side group to the left and the top bar above.
constexpr double kRowStartShift = 400;
constexpr double kSideStartShift = -500;
constexpr double kTopBarStartShift = -300;
// The pulse of the buttons that appear last.
constexpr double kPulseMs = 300;
constexpr int kPulseCount = 5;
constexpr double kPulseScale = 1.02;
constexpr double kCrownMs = 500;

// Layout, in the panel's own space.
constexpr double kPanelFromRight = 208, kPanelDy = -10;
constexpr double kMetresRowY = -95, kCoinsRowY = -35, kScoreRowY = 60, kBestY = 155;
constexpr double kRowLabelX = -115;
constexpr double kMetresRightEdge = 150;
// The silver digit, with the run's silver piece before it so it does not read as part of the coins.
constexpr double kSilverIconX = 78, kSilverX = 108, kSilverIconScale = 0.65;
constexpr double kScoreLabelY = -38, kScoreFigureY = 12;
constexpr double kCrownX = -115, kLeaderboardsX = 125, kLeaderboardsScale = 0.7;
constexpr double kButtonsFromBottom = 50;
// The bottom buttons are plain faces; their labels sit in the middle, clear of the rounded ends.
constexpr double kButtonLabelOffset = 0, kButtonLabelMargin = 18;

// A label too wide for its button's face is set smaller until it fits.
void fitLabel(const ButtonRef& button) {
  engine::Text* label = button ? button->text.get() : nullptr;
  const engine::Node* picture = button ? button->defaultPicture.get() : nullptr;
  if (!label || !picture) return;
  const engine::Box box = picture->contentBounds();
  const double room = box.right - box.left - 2 * kButtonLabelMargin;
  const double width = label->width() * label->xScale;
  // A face 200 wide leaves 200 - 36 = 164 for the label; one 205 wide at size 30 is set to 30 x
  // 164 / 205 = 24.
  if (room > 0 && width > room) label->setFontSize(label->fontSize() * room / width);
}

void setVisible(const ButtonRef& button, bool visible) {
  // The more-games button is not always built, so an empty reference is simply passed over.
  if (!button) return;
  if (engine::Group* g = button->group.get()) g->isVisible = visible;
}

}  // namespace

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

void ResultsBoard::buildBackground(engine::Group& view) { newScreenBackground(r_, view, "Player/result_bg.png"); }

ResultsButtons ResultsButtons::shared(Registry& r) {
  // The actions hold the registry by reference, so it must outlive the buttons. The menu and
  // leaderboard actions are left for the calling screen to fill in.
  ResultsButtons buttons;
  buttons.character = [&r] {
    requestPlacement(r, "click_character");
    r.s->gotoSceneFigure();
  };
  buttons.moreGamesPage = [&r] { requestPlacement(r, "click_more_games"); };
  buttons.playAgain = [&r] {
    requestPlacement(r, "click_play_again");
    r.s->restart();
  };
  return buttons;
}

void ResultsBoard::buildButtons(engine::Group& view, ResultsButtons buttons) {
  const Localization& text = *r_.language;
  auto make = [&](const char* frame, const char* key, double x, std::function<void()> action) {
    ButtonOptions o;
    o.defaultSrc = Picture::frame(r_.other_image, frame);
    o.overSrc = Picture::frame(r_.other_image, frame);
    o.isScale = true;
    o.text = text.text(key);
    o.size = buttons.labelSize;
    o.offset = {kButtonLabelOffset, 0};
    o.x = x;
    o.y = r_._H - kButtonsFromBottom;
    o.parent = &view;
    o.onTap = [this, action = std::move(action)](const engine::TapEvent&) {
      r_.music->ui_correct();
      // An action left empty gives a button that only makes its sound.
      if (action) action();
    };
    ButtonRef button = r_.ui->newButton(std::move(o));
    // The label can be measured only once the button exists, so the fitting follows its creation.
    fitLabel(button);
    return button;
  };
  // Copied before the next line moves the action into the button, because the back button of the
  // top bar needs it too.
  menuAction_ = buttons.menu;
  menu_ = make("btn_menu", "menu", r_._W * 0.12, std::move(buttons.menu));
  character_ = make("btn_tasks", "character", r_._W * 0.35, std::move(buttons.character));
  // When the screen does not want this button the reference stays empty, and the code that shows,
  // pulses and resets the buttons copes with that.
  if (buttons.moreGames) {
    moreGames_ = make("gameover_btn_moregame", "more_game", r_._W * 0.6, std::move(buttons.moreGamesPage));
  }
  playAgain_ = make("btn_playagain", "playagain", r_._W * 0.86, std::move(buttons.playAgain));
  leaderboardsAction_ = std::move(buttons.leaderboards);
}

void ResultsBoard::buildPanel(engine::Group& view) {
  engine::Display& display = r_.engine.display();
  const Localization& text = *r_.language;
  const double figureSize = 30 + r_.ChangeFontSize;
  // The counts start from the stored values, so a panel built again must begin at 0 like its
  // texts.
  metres_ = coins_ = score_ = Figure{};
  panel_ = display.newGroup(view);
  // Kept apart from the panel's own position, which the reveal shifts before sliding the panel
  // back to this value.
  panelHomeX_ = r_._W - kPanelFromRight;
  panel_->x = panelHomeX_;
  panel_->y = r_._H / 2 + kPanelDy;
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
  // The silver digit is taken from the run record at build time and is final: no count runs on it,
  // and neither way of showing the credit sets it.
  silver_ =
      newGameText(r_, *coinsRow_, std::to_string(runFigures(r_.gameInformation).silverPieces), kSilverX, 0, figureSize);
  scoreRow_ = row("score_heightscore", kScoreRowY);
  score_.text = figure(*scoreRow_, 0, kScoreFigureY, engine::ReferencePoint::Center);
  // A child of the score row, so it slides in with the row and needs no tween of its own.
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
  // The leaderboards button hangs on the score row and arrives with it, unlike the bottom buttons,
  // which hang on the view.
  board.parent = scoreRow_.get();
  board.onTap = [this](const engine::TapEvent&) {
    r_.music->ui_correct();
    if (leaderboardsAction_) leaderboardsAction_();
  };
  leaderboards_ = r_.ui->newButton(std::move(board));
  leaderboards_->group->scale(kLeaderboardsScale, kLeaderboardsScale);

  // The labels belong to the panel: the rows slide in beneath them.
  const double labelSize = 24 + r_.ChangeFontSize;
  auto label = [&](const char* key, double x, double y, double size, engine::ReferencePoint point) {
    newGameText(r_, panel, text.text(key), x, y, size)->setReferencePoint(point);
  };
  label("meter", kRowLabelX, kMetresRowY, labelSize, engine::ReferencePoint::CenterLeft);
  label("coin", kRowLabelX, kCoinsRowY, labelSize, engine::ReferencePoint::CenterLeft);
  label("score", 0, kScoreRowY + kScoreLabelY, labelSize, engine::ReferencePoint::Center);
  // The caption ends at -10 and the figure starts at 10, so the gap stays 20 wide however long
  // either one is.
  label("best", -10, kBestY, 20 + r_.ChangeFontSize, engine::ReferencePoint::CenterRight);
  best_ = newGameText(r_, panel, "0", 10, kBestY, figureSize);
  best_->setReferencePoint(engine::ReferencePoint::CenterLeft);
}

// Puts the figures in place without timers. It leaves the crown hidden even for a new best score,
// since only the animated path shows it.
void ResultsBoard::showAtOnce(const RunCredit& credit) {
  credit_ = credit;
  show(metres_, static_cast<double>(credit_.figures.metres));
  show(coins_, static_cast<double>(credit_.figures.wholeCoins));
  show(score_, static_cast<double>(credit_.figures.score));
  best_->setText(engine::formatNumber(credit_.best));
}

void ResultsBoard::reveal(const RunCredit& credit, ResultsReveal steps) {
  credit_ = credit;
  steps_ = std::move(steps);
  best_->setText(engine::formatNumber(credit_.best));
  // These shifts add to the current positions, so the panel must stand in its built place when the
  // reveal is called.
  panel_->x += kPanelStartShift;
  for (auto* row : {&metresRow_, &coinsRow_, &scoreRow_}) (*row)->x += kRowStartShift;
  for (const ButtonRef* b : {&menu_, &character_, &moreGames_, &playAgain_}) setVisible(*b, false);
  if (engine::Group* side = steps_.side.get()) side->x += kSideStartShift;
  if (r_.grpTop) {
    if (engine::Group* bar = r_.grpTop->grp().get()) {
      // Saved before the shift; both the slide back and the exit from the screen return the bar to
      // this height.
      topBarHomeY_ = bar->y;
      bar->y += kTopBarStartShift;
    }
  }
  // The scene being left cancels every managed timer and tween when it exits, which comes right
  // after this creation: the managed parts of the reveal start with the next frame.
  r_.engine.plain().delay(
      0, [this] { startReveal(); }, scene_.owner());
}

void ResultsBoard::startReveal() {
  engine::TimerManager& managed = r_.engine.managed();
  if (r_.grpTop) managed.tween(engine::tweenSpec(r_.grpTop->grp(), yTo(topBarHomeY_), kSideInMs));
  // Undoes the shift made in reveal: a side group built at 40 was moved to -460, and subtracting
  // -500 gives 40 again.
  const double sideHomeX = steps_.side ? steps_.side->x - kSideStartShift : 0;
  engine::TweenSpec sideIn = engine::tweenSpec(steps_.side, xTo(sideHomeX), kSideInMs);
  sideIn.onComplete = [this] {
    engine::TweenSpec panelIn = engine::tweenSpec(panel_, xTo(panelHomeX_), kPanelInMs, engine::Easing::OutQuad);
    // The panel and row tweens run on the plain manager, which the cancelling in exit does not
    // cover; they are tied to the scene through its owner instead.
    panelIn.owner = scene_.owner();
    panelIn.onComplete = [this] { revealRows(); };
    r_.engine.plain().tween(std::move(panelIn));
  };
  managed.tween(std::move(sideIn));
  // Runs as soon as the first slides are queued, not when they have arrived.
  if (steps_.started) steps_.started();
}

// Each row slides in when the one before has arrived; the counts start with them.
void ResultsBoard::revealRows() {
  slideRowIn(metresRow_, [this] {
    countTo(metres_, static_cast<double>(credit_.figures.metres));
    // The coin sound begins with the first count and is stopped in revealScore, at the far end of
    // the chain.
    r_.music->gameover_coin();
    slideRowIn(coinsRow_, [this] {
      countTo(coins_, static_cast<double>(credit_.figures.wholeCoins));
      // The top bar keeps its earlier text until the coins row has arrived, so its balance changes
      // along with the coins being counted.
      if (r_.grpTop) r_.grpTop->setText(steps_.coinsShownLater);
      slideRowIn(scoreRow_, [this] { revealScore(); });
    });
  });
}

void ResultsBoard::slideRowIn(engine::Handle<engine::Group> row, std::function<void()> then) {
  // The rows' place is x = 0 in the panel, since the build sets only their y.
  engine::TweenSpec spec = engine::tweenSpec(std::move(row), xTo(0), kRowInMs, engine::Easing::OutQuad);
  spec.owner = scene_.owner();
  spec.onComplete = std::move(then);
  r_.engine.plain().tween(std::move(spec));
}

void ResultsBoard::revealScore() {
  const double score = static_cast<double>(credit_.figures.score);
  // A score equal to the shown one, such as 0 after an empty run, starts no count and would run
  // neither callback, so the sound has to be stopped here.
  if (score == score_.value) {
    stopCoinLoop();
  } else if (steps_.loopUntilScoreCounted) {
    countTo(score_, score, {}, [this] { stopCoinLoop(); });
  } else {
    // Without the flag the sound stops with the first step of the score count, not with its end.
    countTo(score_, score, [this] { stopCoinLoop(); });
  }
  if (credit_.newBest) {
    crown_->isVisible = true;
    r_.music->stamp();
    if (r_.spec) r_.spec->narrow(crown_, kCrownMs, {2, 2}, {1, 1});
  }
  // Comes when the score count has been started, which may still be running; what the last stage
  // does is up to the screen.
  if (steps_.lastStage) steps_.lastStage();
}

// The menu and play-again buttons just appear, while the other two also pulse to draw the eye.
void ResultsBoard::showButtons() {
  setVisible(menu_, true);
  setVisible(playAgain_, true);
  pulse(character_);
  pulse(moreGames_);
}

void ResultsBoard::pulse(const ButtonRef& button) {
  if (!button) return;
  setVisible(button, true);
  engine::Handle<engine::Node> target = button->group;
  // Each round fits its period: after the timer fires, the button grows from 100 to 200 ms and
  // shrinks from 200 to 300 ms, when the next round is due. Five rounds take about a second and a
  // half.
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

void ResultsBoard::countTo(Figure& figure, double target, std::function<void()> onFirstStep,
                           std::function<void()> onEnd) {
  engine::TimerManager& managed = r_.engine.managed();
  // Two counts on one figure would both add their steps and overshoot the target.
  managed.cancel(figure.count);
  figure.count = {};
  const CountSteps steps = countSteps(target - figure.value);
  // No difference runs neither callback here, unlike CountingNumber, which still reports the end;
  // callers that depend on a callback must test for this first.
  if (steps.steps == 0 && steps.remainder == 0) return;
  if (steps.steps == 0) {
    // A difference that needs no timer is shown in one jump, which is the first step and the end
    // at once.
    show(figure, figure.value + steps.remainder);
    if (onFirstStep) onFirstStep();
    if (onEnd) onEnd();
    return;
  }
  figure.count = managed.timer(
      kCountStepMs,
      [this, &figure, step = steps.step, onFirstStep](engine::TimerHandle, int count) {
        show(figure, figure.value + step);
        if (count == 1 && onFirstStep) onFirstStep();
      },
      steps.steps,
      [this, &figure, remainder = steps.remainder, onEnd] {
        // The equal steps stop short by the remainder; adding it here lands the figure on the
        // target.
        show(figure, figure.value + remainder);
        if (onEnd) onEnd();
      },
      scene_.owner());
}

void ResultsBoard::show(Figure& figure, double value) {
  // Stored even when the text is gone, because the next count measures its difference from this
  // value.
  figure.value = value;
  if (engine::Text* text = figure.text.get()) text->setText(engine::formatNumber(value));
}

void ResultsBoard::showTopBar() {
  if (!r_.grpTop) return;
  r_.grpTop->view();
  // The action is looked up when the button is pressed, so it may be set after this call.
  r_.grpTop->back([this] {
    if (menuAction_) menuAction_();
  });
  r_.grpTop->backView();
}

void ResultsBoard::stopCoinLoop() { r_.engine.audio().stop(kCoinLoopChannel); }

void ResultsBoard::enter(bool credited) {
  engine::SceneManager& scenes = r_.engine.scenes();
  if (!scenes.previousName().empty()) scenes.purgeScene(scenes.previousName());
  showTopBar();
  // A credited screen leaves the text alone here, as the reveal sets it when the coins row
  // arrives.
  if (r_.grpTop && !credited) r_.grpTop->setText();
  r_.music->gameover();
  if (r_.RE.isIOS) showBanner(r_);
  requestPlacement(r_, "game_result");
}

void ResultsBoard::exit(bool credited) {
  // This stops every managed timer, not only those of this board, so nothing that must survive the
  // change of scene may run there.
  r_.engine.managed().cancelAll();
  hideBanner(r_);
  // The top bar outlives the scene: it must not stay where the reveal left it.
  if (credited && r_.grpTop) {
    if (engine::Group* bar = r_.grpTop->grp().get()) bar->y = topBarHomeY_;
  }
}

void ResultsBoard::destroy() {
  // The sound plays on a channel of the engine and would not end with the board's objects.
  stopCoinLoop();
  menu_.reset();
  character_.reset();
  moreGames_.reset();
  playAgain_.reset();
  leaderboards_.reset();
}

void ResultsBoard::overlayShown() {
  // The reveal may still be running under the overlay, with its stop for the sound yet to come.
  stopCoinLoop();
  hideBanner(r_);
}

void ResultsBoard::overlayHidden() {
  showTopBar();
  showBanner(r_);
}

bool ResultsBoard::crownShown() const {
  const engine::Image* crown = crown_.get();
  return crown && crown->isVisible;
}

bool ResultsBoard::buttonsShown() const {
  // The menu button speaks for all of them, since showButtons makes them visible in the same call;
  // it is false before the buttons are built.
  const engine::Group* menu = menu_ ? menu_->group.get() : nullptr;
  return menu && menu->isVisible;
}

}  // namespace game
