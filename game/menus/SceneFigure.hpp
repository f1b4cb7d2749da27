#pragma once
// `SceneFigure`, the character screen: ten character cards on a vertical slider at the left and,
// at the right, the skill list of the selected character. Sliding a card to the top place
// selects it; an owned card becomes the current character at once and offers its play image, a
// locked one offers its unlock through the coins popup when tapped. The skill rows sell levels
// of the selected owned character. The back button returns to the result screen the player came
// from, else to the welcome menu.
#include <map>
#include <memory>
#include <vector>

#include "engine/native/ListWidget.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/timing/TimerManager.hpp"
#include "game/menus/figure/FigureCard.hpp"
#include "game/menus/figure/SkillRow.hpp"
#include "game/menus/figure/Skills.hpp"
#include "game/shell/ui/Slide.hpp"

namespace game {

class Registry;

class SceneFigure : public engine::Scene {
 public:
  /// The slider's registry name.
  static constexpr const char* kSliderName = "buttons";
  /// How far the skill panel moves out while its list is rebuilt, and how long each way takes.
  static constexpr double kPanelOut = 700;
  static constexpr double kPanelMoveMs = 200;
  /// The skill list over the panel.
  static constexpr double kListWidth = 595, kListHeight = 550, kListTop = 5;

  explicit SceneFigure(Registry& registry) : r_(registry) {}

  void onCreate(engine::Group& view, const engine::Value& params) override;
  void onEnter() override;
  void onExit() override;
  void onDestroy() override;
  void onOverlayShown(const std::string& overlayName) override;
  void onOverlayHidden(const std::string& overlayName) override;

  /// `selectFigure`: card i (1 to 10) has come to the top place.
  void selectFigure(int i);
  /// `upgradeSkill`: the buy button of skill k was released.
  void upgradeSkill(int skill);
  /// The top bar's back button.
  void back();

  int selected() const { return selected_; }
  /// Upgrades are allowed (the selected character is owned).
  bool owned() const { return owned_; }
  const figure::FigureCard& card(int i) const { return cards_.at(static_cast<size_t>(i - 1)); }
  /// The character the skill list shows now.
  int listCharacter() const { return listCharacter_; }
  engine::ListWidget* skillList() const { return list_.get(); }
  /// The row of skill k while it is in view, else null.
  const figure::SkillRow* row(int skill) const;
  engine::Handle<engine::Group> panel() const { return panel_; }
  const SliderRef& slider() const { return slider_; }

 private:
  void buildCardArea(engine::Group& view);
  void buildSkillPanel(engine::Group& view);
  void buildSkillList();
  void renderRow(engine::Group& row, int index);
  void movePanelOut();
  void showTopBar();
  bool tapOnCard(const figure::FigureCard& card, const engine::TapEvent& tap);
  /// A tap that ends a drag of the cards is no tap.
  bool wasDrag(const engine::TapEvent& tap) const;

  Registry& r_;
  int selected_ = 1;
  bool owned_ = false;
  std::vector<figure::FigureCard> cards_;
  SliderRef slider_;
  engine::Handle<engine::Group> panel_;
  double panelHomeX_ = 0;
  double boardWidth_ = 0, boardHeight_ = 0;
  engine::TweenHandle panelOut_, panelBack_;
  std::unique_ptr<engine::ListWidget> list_;
  int listCharacter_ = 0;
  std::map<int, std::unique_ptr<figure::SkillRow>> rows_;
};

}  // namespace game
