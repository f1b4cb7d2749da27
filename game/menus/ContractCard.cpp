/*
 * Draws the contract card once and keeps, for each plate, a handle to its group and to its value
 * text, so that later calls touch only those two. The build has to come first; showing and hiding
 * then find a plate by its enum number and pass over handles that give no object.
 */
#include "game/menus/ContractCard.hpp"

#include "engine/Engine.hpp"
#include "game/menus/ChallengeTerms.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ui/MenuWidgets.hpp"

namespace game {
namespace {

// The rows of the table below must stand in the order of ContractCard::Plate, because the enum
// value indexes both the table and the built plates. A row moved alone would show the stake under
// another term's caption.
struct PlateLook {
  const char* frame;
  const char* caption;
  double y;
};

// Top to bottom; the plates fill the card between its header and its rim, a little apart.
constexpr PlateLook kLooks[ContractCard::kPlates] = {
    {"challengeCoins", "bet", -93.5},
    {"challengeMeters", "fly", -25.5},
    {"peilv", "odd", 42.5},
    {"challengeGetCoins", "win", 113.5},
};
constexpr double kTitleY = -150;
constexpr double kTitleSize = 30, kValueSize = 30, kCaptionSize = 20;
// Each plate carries its icon at the left: the caption starts right of it, the value ends near
// the plate's right end.
constexpr double kCaptionX = -135, kValueRightX = 195;

}  // namespace

void ContractCard::build(Registry& r, engine::Group& parent, double x, double y) {
  engine::Display& display = r.engine.display();
  const Localization& text = *r.language;
  group = display.newGroup(parent);
  group->x = x;
  group->y = y;
  display.newImage(*group, r.other_image, "challagebg");
  newGameText(r, *group, text.text("contract"), 0, kTitleY, kTitleSize + r.ChangeFontSize);
  for (size_t i = 0; i < kPlates; ++i) {
    const PlateLook& look = kLooks[i];
    PlateParts& plate = plates_[i];
    plate.group = display.newGroup(*group);
    plate.group->y = look.y;
    display.newImage(*plate.group, r.other_image, look.frame);
    // Held by its left edge, so a longer translation grows to the right, away from the icon.
    newGameText(r, *plate.group, text.text(look.caption), kCaptionX, 0, kCaptionSize + r.ChangeFontSize)
        ->setReferencePoint(engine::ReferencePoint::CenterLeft);
    plate.value = newGameText(r, *plate.group, "0", kValueRightX, 0, kValueSize + r.ChangeFontSize);
    // Held by the right edge, so more digits grow towards the caption and not out of the plate.
    plate.value->setReferencePoint(engine::ReferencePoint::CenterRight);
    // Hiding the group hides the frame, caption and value together.
    plate.group->isVisible = false;
  }
}

void ContractCard::show(Plate which, double value) {
  PlateParts& plate = plates_[static_cast<size_t>(which)];
  if (engine::Text* t = plate.value.get()) t->setText(engine::formatNumber(value));
  if (engine::Group* g = plate.group.get()) g->isVisible = true;
}

void ContractCard::hide(Plate which) {
  if (engine::Group* g = plates_[static_cast<size_t>(which)].group.get()) g->isVisible = false;
}

void ContractCard::showTerms(const ChallengeTerms& terms) {
  show(Plate::Stake, terms.stake);
  show(Plate::Distance, terms.distance);
  show(Plate::Odds, terms.odds);
  show(Plate::Payout, terms.payout);
}

}  // namespace game
