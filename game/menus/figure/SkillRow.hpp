#pragma once
// One row of the character screen's skill list: its background, the skill's icon and name, the
// character's bonus line when it has one, ten level pips, and either the buy button with the
// next level's price or, at level 10, the "nobuy" image with the tag reading "full".
#include <array>
#include <functional>
#include <optional>

#include "engine/display/Group.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Text.hpp"
#include "game/shell/ui/Button.hpp"

namespace game {

class Registry;

namespace figure {

class SkillRow {
 public:
  /// Builds skill k's row for a character in `row` (its origin at the row's top left); `buy`
  /// runs on release of the buy button.
  SkillRow(Registry& r, engine::Group& row, int character, int skill, std::function<void()> buy);

  int skill() const { return skill_; }
  /// Shows a level and the next level's price (none at level 10).
  void show(int level, std::optional<double> price);

  /// Pips lit now.
  int litPips() const;
  bool buyShown() const;
  bool noBuyShown() const;
  std::string tagText() const;
  bool hasBonusLine() const { return bonus_.alive(); }
  const ButtonRef& buyButton() const { return buy_; }

 private:
  int skill_ = 0;
  std::array<engine::Handle<engine::Image>, 10> lit_{};
  ButtonRef buy_;
  engine::Handle<engine::Image> noBuy_;
  engine::Handle<engine::Text> tag_, bonus_;
};

}  // namespace figure
}  // namespace game
