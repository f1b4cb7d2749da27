/*
 * Draws the daily-reward overlay in two stages. onCreate lays out the panel, the loading text and
 * both buttons, while the tiles wait for a frame tick that finds the network clock known. The
 * decision taken then is kept in decision_, which stops further building, styles the tiles and is
 * what the claim button hands to the reward process. Both buttons end in close().
 */
#include "game/menus/dialyreward/RewardMainOverLay.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "game/menus/rewardprocess.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ui/MenuWidgets.hpp"

namespace game {
namespace {

constexpr double kPanelWidth = 836, kPanelHeight = 579;
constexpr double kPanelDrop = 20;
const engine::Color kGold{1, 0.86, 0.25, 1};
const engine::Color kAmountShadow{0.1, 0.25, 0.05, 0.9};

}  // namespace

void RewardMainOverLay::onCreate(engine::Group& view, const engine::Value&) {
  engine::Display& display = r_.engine.display();
  const Localization& language = *r_.language;
  sheet_ = display.sheet(kSheet);
  // A decision left from an earlier showing would keep tick() from building the tiles for the new
  // view.
  decision_.reset();

  auto shade = display.newRect(view, r_._W * 0.5, r_._H * 0.5, r_._W, r_._H);
  shade->setFillColor(0, 0, 0, 0.6);

  root_ = display.newGroup(view);
  root_->x = r_._W * 0.5;
  root_->y = r_._H * 0.5;
  engine::Group& root = *root_;
  auto panel = r_.ui->newGridView(kPanel, {kPanelWidth, kPanelHeight, std::nullopt}, &root);
  panel->y = kPanelDrop;
  waiting_ = newGameText(r_, root, "loading", 0, kPanelDrop, 30);

  auto ribbon = display.newImage(root, sheet_, "hongqi");
  ribbon->y = -270;
  newGameText(r_, root, language.text("dialy"), 0, -270, 36);

  FrameButton close = FrameButton::at(sheet_, "close", 413, -255);
  close.onRelease = [this](const ButtonEvent&) { this->close(); };
  closeButton_ = newFrameButton(r_, root, std::move(close));

  FrameButton claim = FrameButton::at(sheet_, "lingqu", 0, 267);
  claim.label = language.text("lingqu");
  claim.labelSize = 26;
  claim.onRelease = [this](const ButtonEvent&) { this->claim(); };
  claimButton_ = newFrameButton(r_, root, std::move(claim));
}

void RewardMainOverLay::onEnter() {
  // Counting starts on entry, so the first check comes more than kTickMs later.
  lastTick_ = r_.engine.clock().now();
  tick_ = r_.engine.addFrameListener([this](const engine::FrameEvent& e) { tick(e.time); }, owner());
}

void RewardMainOverLay::onExit() {
  if (tick_) r_.engine.removeFrameListener(tick_);
  // Zero marks that no listener is registered, so a second exit removes nothing.
  tick_ = 0;
}

void RewardMainOverLay::onDestroy() {
  closeButton_.reset();
  claimButton_.reset();
  decision_.reset();
}

void RewardMainOverLay::tick(double now) {
  if (now - lastTick_ <= kTickMs) return;
  RewardProcess& rewards = *r_.rewardProcess;
  // Returns before lastTick_ moves: once the first interval has passed, an unknown clock is looked
  // at again on each frame instead of once a second.
  if (!rewards.clock().known()) return;
  lastTick_ = now;
  // The first sighting of the clock only notes the time; the ladder follows at the next tick.
  if (rewards.noteFirstSighting()) return;
  if (!decision_) buildTiles();
}

void RewardMainOverLay::buildTiles() {
  decision_ = r_.rewardProcess->decide();
  // Without a decision the loading text stays and decision_ is still empty, so a later tick tries
  // again.
  if (!decision_) return;
  if (engine::Text* waiting = waiting_.get()) waiting->isVisible = false;
  for (const RewardItem& item : r_.rewardProcess->getItem()) buildTile(item);
  // The claim button stays in place when nothing is claimable; only its label changes.
  if (!decision_->claimable && claimButton_) claimButton_->setText(r_.language->text("yilingqu"));
  // The buttons stay above the tiles.
  if (auto* g = closeButton_ ? closeButton_->group.get() : nullptr) g->toFront();
  if (auto* g = claimButton_ ? claimButton_->group.get() : nullptr) g->toFront();
}

void RewardMainOverLay::buildTile(const RewardItem& item) {
  engine::Display& display = r_.engine.display();
  const Localization& language = *r_.language;
  const DayDecision& d = *decision_;
  auto tile = display.newGroup(*root_);
  tile->x = item.x;
  // Tiles take the same drop as the panel, so the two stay aligned.
  tile->y = item.y + kPanelDrop;
  const bool ladderDay = item.day == d.ladderDay;
  if (ladderDay && d.claimable) {
    display.newImage(*tile, sheet_, "green");
  } else {
    auto plain = display.newImage(*tile, sheet_, "itembg");
    plain->scale(0.9, 0.9);
  }
  newGameText(r_, *tile, language.text("day_" + std::to_string(item.day)), 0, -72, 24);
  display.newImage(*tile, sheet_, item.icon);
  const std::string amountText = std::to_string(item.coins) + language.text("coin");
  if (ladderDay && d.claimable) {
    // Gold on the green tile reads only with a dark edge under it.
    auto shadow = newGameText(r_, *tile, amountText, 1.5, 63.5, 24);
    shadow->color = kAmountShadow;
    shadow->setName("amountShadow");
    newGameText(r_, *tile, amountText, 0, 62, 24)->color = kGold;
  } else {
    newGameText(r_, *tile, amountText, 0, 62, 24);
  }
  // With ladderDay 3 claimable, tiles 1 and 2 are marked; once day 3 is claimed, tile 3 is marked
  // as well.
  const bool claimed = item.day < d.ladderDay || (ladderDay && !d.claimable);
  if (claimed) {
    display.newImage(*tile, sheet_, "hui");
    display.newImage(*tile, sheet_, "yiingqu");
  }
}

void RewardMainOverLay::claim() {
  // While the clock is still unknown there is no decision, and the button only closes the overlay.
  if (decision_) r_.rewardProcess->claim(*decision_);
  close();
}

void RewardMainOverLay::close() {
  // Set on either button's path, so closing without a claim counts for this flag too.
  r_.dailyRewarded = true;
  r_.rewardProcess->closeOverlay();
}

}  // namespace game
