/*
 * Lays out one skill's row: icon, name, optional bonus text, ten level pips, buy button and price
 * tag. The constructor creates the pieces for every level at once, and show() then only switches
 * visibility and the tag's text, so a level change needs no rebuilding. The query methods at the
 * end read the state back from the display objects, not from a stored level.
 */
#include "game/menus/figure/SkillRow.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "game/menus/figure/Skills.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/ui/MenuWidgets.hpp"

namespace game::figure {

namespace {

// Places in the row, from its top left; the rows stand centred on the 600-wide panel.
constexpr double kRowCentreX = 300;
constexpr double kIconX = 72, kIconY = 92;
constexpr double kNameLeft = 132, kNameY = 58;
// The name and bonus texts wrap in boxes of these widths.
constexpr double kNameBoxW = 400, kNameSize = 20;
constexpr double kBonusY = 212, kBonusBoxW = 500, kBonusSize = 24;
// Pip p stands at 144 + (p - 1) x 25, so the first is at 144 and the tenth at 369.
constexpr double kPipsLeft = 144, kPipsY = 124, kPipStep = 25;
constexpr double kBuyX = 500, kBuyY = 62;
constexpr double kTagY = 132, kTagLabelShift = -10, kTagSize = 20;
constexpr double kBuyLabelSize = 20;
const engine::Color kDarkText{0.1, 0.22, 0.38, 1};
const engine::Color kBonusText{0.72, 0.33, 0.02, 1};
const engine::Color kTagText{0.36, 0.22, 0.02, 1};

// The frame of pip p (1 to 10), unlit or lit.
std::string pipFrame(int p, bool lit) {
  // The two ends of the bar have their own frames; pips 2 to 9 share one.
  const char* base = p == 1 ? "left" : p == kMaxSkillLevel ? "right" : "mid";
  return std::string(base) + (lit ? "_1" : "");
}

}  // namespace

SkillRow::SkillRow(Registry& r, engine::Group& row, int character, int skill, std::function<void()> buy)
    : skill_(skill) {
  engine::Display& display = r.engine.display();
  const engine::Value& fingure = r.Fingure->fields();
  // A bonus of zero means the smaller background and no bonus text, which leaves bonus_ empty.
  const bool bonus = skillBonus(fingure, character, skill) != 0;
  const double height = skillRowHeight(fingure, character, skill);
  auto background = display.newImage(row, r.ui_Image, bonus ? "skill_big" : "skill_empty");
  background->x = kRowCentreX;
  // Half the row's height, because the image is placed by its centre while the row counts from its
  // top.
  background->y = height / 2;

  const engine::Value& icon = fingure.get("skill").get(skill).get("imageTop");
  if (icon.isText()) {
    auto image = display.newImage(row, r.ui_Image, icon.asText());
    image->x = kIconX;
    image->y = kIconY;
  }
  const std::string name = r.language->text("skill_" + std::to_string(skill));
  auto title =
      newGameText(r, row, name, kNameLeft, kNameY, kNameSize + r.ChangeFontSize, kNameBoxW, engine::TextAlign::Left);
  title->setReferencePoint(engine::ReferencePoint::CenterLeft);
  // Set again after the reference point changes, so that 132 is the left edge of the name whatever
  // its width.
  title->x = kNameLeft;
  title->color = kDarkText;
  if (bonus) {
    bonus_ = newGameText(r, row, bonusText(fingure, character, skill), kRowCentreX, kBonusY,
                         kBonusSize + r.ChangeFontSize, kBonusBoxW);
    bonus_->color = kBonusText;
  }
  for (int p = 1; p <= kMaxSkillLevel; ++p) {
    const double x = kPipsLeft + (p - 1) * kPipStep;
    auto unlit = display.newImage(row, r.ui_Image, pipFrame(p, false));
    unlit->x = x;
    unlit->y = kPipsY;
    // The lit image lies over the unlit one at the same place, so hiding it uncovers the unlit
    // pip; only the lit ones need a handle.
    auto lit = display.newImage(row, r.ui_Image, pipFrame(p, true));
    lit->x = x;
    lit->y = kPipsY;
    lit_[static_cast<size_t>(p - 1)] = lit;
  }

  // Shares its place with the buy button; show() makes exactly one of the two visible.
  noBuy_ = display.newImage(row, r.ui_Image, "nobuy");
  noBuy_->x = kBuyX;
  noBuy_->y = kBuyY;
  FrameButton button = FrameButton::at(r.other_image, "buy", kBuyX, kBuyY);
  button.label = r.language->text("purchase");
  button.labelSize = kBuyLabelSize;
  // A press only runs the callback. The pips and the tag change when show() is called with the new
  // level and price.
  button.onRelease = [buy = std::move(buy)](const ButtonEvent&) { buy(); };
  buy_ = newFrameButton(r, row, std::move(button));

  auto plate = display.newImage(row, r.ui_Image, "coinlable");
  plate->x = kBuyX;
  plate->y = kTagY;
  // Created empty, as show() fills it below.
  tag_ = newGameText(r, row, "", kBuyX + kTagLabelShift, kTagY, kTagSize + r.ChangeFontSize);
  tag_->color = kTagText;

  // Comes last because show() works on the pips, buttons and tag created above.
  show(skillLevel(fingure, character, skill), nextLevelPrice(fingure, skill, skillLevel(fingure, character, skill)));
}

void SkillRow::show(int level, std::optional<double> price) {
  for (int p = 1; p <= kMaxSkillLevel; ++p) {
    // Level 3 lights pips 1 to 3, level 0 none, and a level above 10 all ten.
    if (engine::Image* lit = lit_[static_cast<size_t>(p - 1)].get()) lit->isVisible = p <= level;
  }
  const bool full = level >= kMaxSkillLevel;
  if (engine::Group* g = buy_ ? buy_->group.get() : nullptr) g->isVisible = !full;
  if (engine::Image* noBuy = noBuy_.get()) noBuy->isVisible = full;
  if (engine::Text* tag = tag_.get()) {
    // A full level wins over a price that was passed in; the dash stands for a level that is not
    // full but has no price.
    tag->setText(full ? "full" : price ? engine::formatNumber(*price) : "-");
  }
}

int SkillRow::litPips() const {
  int lit = 0;
  // alive() is tested first, so a pip whose image is gone counts as unlit and is not dereferenced.
  for (const auto& pip : lit_) lit += pip.alive() && pip->isVisible;
  return lit;
}

bool SkillRow::buyShown() const {
  const engine::Group* g = buy_ ? buy_->group.get() : nullptr;
  return g && g->isVisible;
}

bool SkillRow::noBuyShown() const {
  const engine::Image* noBuy = noBuy_.get();
  return noBuy && noBuy->isVisible;
}

std::string SkillRow::tagText() const {
  const engine::Text* tag = tag_.get();
  return tag ? tag->text() : std::string();
}

}  // namespace game::figure
