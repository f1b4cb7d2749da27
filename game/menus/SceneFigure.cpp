/*
 * Keeps a column of character cards and a panel of skill rows in step with one selection. The
 * slider reports the card that has come to rest to `selectFigure`, which updates `selected_`,
 * `owned_` and the game record, and sends the panel out to have its list rebuilt. `listCharacter_`
 * names the character the list was built for, so it lags behind `selected_` while the panel moves.
 * Purchases go through `upgradeSkill`, unlocks through `tapOnCard` and the coins popup. Slider,
 * tweens and rows are taken down in `onExit`, the cards only in `onDestroy`.
 */
#include "game/menus/SceneFigure.hpp"

#include <cmath>
#include <string>

#include "engine/Engine.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/MenuServices.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/ui/MenuWidgets.hpp"
#include "game/shell/ui/Utilities.hpp"

namespace game {

namespace {

// Ten characters and the blank card that lets the tenth reach the top place.
constexpr int kCards = figure::kCharacterCount + 1;
// The x is a share of half the screen's width, while the height is in content units: a width of
// 960 puts the cards' centre at 480 * 0.4 = 192.
constexpr double kSliderX = 0.4, kSliderH = 500;
// The cards show only inside the frame's window.
constexpr double kWindowInset = 12;
// A finger that moved this far between its press and its release dragged the cards.
constexpr double kTapSlop = 10;

}  // namespace

void SceneFigure::onCreate(engine::Group& view, const engine::Value&) {
  cards_.clear();
  rows_.clear();
  list_.reset();
  newScreenBackground(r_, view, "Player/bg_first.png");
  // Without both records only the background is shown. No slider, panel or list exists then, which
  // is why later methods test for them.
  if (!r_.game || !r_.Fingure) {
    r_.engine.log().line("[SceneFigure]: the records are not loaded; nothing to show");
    return;
  }
  buildCardArea(view);
  showTopBar();
  if (r_.grpTop) r_.grpTop->setText();

  const std::optional<int> current = figure::currentCharacter(r_.game->fields());
  if (!current) {
    r_.engine.log().line("[SceneFigure]: the current character " +
                         engine::logSafe(r_.game->fields().get("data").get("player").toString()) +
                         " is none of the ten; showing character 1");
  }
  // The selection must be settled before the panel is built, because `buildSkillList` takes its
  // character from `selected_`.
  selected_ = current.value_or(1);
  owned_ = figure::isOwned(r_.Fingure->fields(), selected_);
  buildSkillPanel(view);
}

void SceneFigure::buildCardArea(engine::Group& view) {
  engine::Display& display = r_.engine.display();
  // The centre comes to 500 * 0.7 = 350 on a screen 640 high, and to 450 on any other.
  const double sliderY = r_._H == 640 ? 0.7 : 0.9;
  const double centreX = r_._W / 2 * kSliderX, centreY = kSliderH * sliderY;
  auto frame = display.newImage(view, "Player/chooseBg.png");
  frame->x = centreX;
  frame->y = centreY;

  engine::Handle<engine::Group> cardsParent = display.newGroup(view);
  std::vector<engine::Handle<engine::Node>> objects;
  // Room for all the cards is taken at once, so none of them moves in memory while the loop adds
  // more.
  cards_.reserve(kCards);
  for (int k = 1; k <= kCards; ++k) {
    // The eleventh card gets character 0, which `tapOnCard` turns away; its place, 11, is likewise
    // out of range for `selectFigure`.
    cards_.emplace_back(r_, *cardsParent, k <= figure::kCharacterCount ? k : 0);
    figure::FigureCard& card = cards_.back();
    objects.push_back(card.group());
    card.onTap([this, k](const engine::TapEvent& tap) { return tapOnCard(cards_[static_cast<size_t>(k - 1)], tap); });
    card.onPlay([this](const engine::TapEvent& tap) {
      // A drag that happens to end on the play image counts as handled but starts no game.
      if (wasDrag(tap)) return true;
      r_.music->ui_correct();
      r_.s->gotoSceneGame();
      return true;
    });
  }
  // The first card starts out large, so selecting it straight away plays no sound and does not
  // move the panel.
  cards_.front().drawLarge();
  cards_.front().showPlay(true);

  SlideOptions options;
  options.objects = std::move(objects);
  options.show = 2;
  options.vertical = true;
  options._x = kSliderX;
  options._y = sliderY;
  options._w = r_._W / 2;
  options._h = kSliderH;
  options.onComplete = [this](Slider& s) { selectFigure(s.objIdx); };
  options.parent = cardsParent.get();
  slider_ = r_.slide->initialize(kSliderName, std::move(options));
  if (engine::Group* g = slider_ ? slider_->group.get() : nullptr) {
    // The window is 12 narrower on each side, hence twice the inset, and shares its centre with
    // the frame.
    g->mask = engine::Mask{frame->width - 2 * kWindowInset, frame->height - 2 * kWindowInset};
    g->maskX = centreX;
    g->maskY = centreY;
  }
  r_.slide->isFullscreen(false);
  if (slider_) slider_->activate(true);

  // Added to the view after the cards' group, so that it lies over the cards.
  auto front = display.newImage(view, "Player/choose_front.png");
  front->x = centreX;
  front->y = centreY;
}

void SceneFigure::buildSkillPanel(engine::Group& view) {
  engine::Display& display = r_.engine.display();
  panel_ = display.newGroup(view);
  auto board = display.newImage(*panel_, "Player/skill_bg.png");
  boardWidth_ = board->width;
  boardHeight_ = board->height;
  // The panel is placed by its centre, flush with the right and bottom edges: a board 600 wide on
  // a screen 960 wide rests at x 660.
  panelHomeX_ = r_._W - board->width / 2;
  panel_->x = panelHomeX_;
  panel_->y = r_._H - board->height / 2;
  buildSkillList();
}

void SceneFigure::buildSkillList() {
  rows_.clear();
  list_.reset();
  engine::Group* panel = panel_.get();
  if (!panel) return;
  listCharacter_ = selected_;
  engine::ListWidgetOptions o;
  o.width = kListWidth;
  o.height = kListHeight;
  // Aligned to the panel's left, just below its top.
  o.x = -boardWidth_ / 2 + kListWidth / 2;
  o.y = -boardHeight_ / 2 + kListTop + kListHeight / 2;
  o.rowCount = figure::kSkillCount;
  // Captured by value, so the row heights stay those of the character this list was built for,
  // even after another card is selected.
  const int character = listCharacter_;
  o.rowHeightOf = [this, character](int index) {
    return figure::skillRowHeight(r_.Fingure->fields(), character, index + 1);
  };
  o.onRowRender = [this](engine::Group& row, int index) { renderRow(row, index); };
  list_ = std::make_unique<engine::ListWidget>(r_.engine, *panel, std::move(o));
}

void SceneFigure::renderRow(engine::Group& row, int index) {
  // List rows count from 0 and skills from 1. Rendering a skill again replaces its earlier row
  // object in the map.
  const int skill = index + 1;
  rows_[skill] =
      std::make_unique<figure::SkillRow>(r_, row, listCharacter_, skill, [this, skill] { upgradeSkill(skill); });
}

const figure::SkillRow* SceneFigure::row(int skill) const {
  const auto it = rows_.find(skill);
  // An entry in `rows_` can outlast the list row it was drawn in, so finding it is not enough: the
  // list's own row must still be alive.
  if (it == rows_.end() || !list_ || !list_->row(skill - 1).alive()) return nullptr;
  return it->second.get();
}

void SceneFigure::onEnter() {
  engine::SceneManager& scenes = r_.engine.scenes();
  if (!scenes.previousName().empty()) scenes.purgeScene(scenes.previousName());
  if (r_.U) r_.U->M.once();
  const std::optional<int> current = r_.game ? figure::currentCharacter(r_.game->fields()) : std::nullopt;
  // The slider counts from 0 here, so character 4 is asked for as 3.
  if (slider_ && current) slider_->next(*current - 1, 0, 0);
  if (scenes.previousName() != Scenes::SceneWelcome) r_.music->bg_1();
}

void SceneFigure::selectFigure(int i) {
  if (i < 1 || i > figure::kCharacterCount || cards_.size() < static_cast<size_t>(i)) return;
  figure::FigureCard& card = cards_[static_cast<size_t>(i - 1)];
  // A card that is already large was selected before; coming to rest on it again must not repeat
  // the sounds or the panel's move.
  if (!card.large()) {
    r_.music->player_selected();
    r_.music->figure_out();
    card.drawLarge();
    movePanelOut();
  }
  // A locked card can be selected, but the record keeps the last owned character as the current
  // one.
  if (!figure::isOwned(r_.Fingure->fields(), i)) {
    owned_ = false;
  } else {
    owned_ = true;
    card.showPlay(true);
    (*r_.game)["data"].set("player", i);
  }
  // Setting this after `movePanelOut` is early enough, since the list is rebuilt only when the
  // outward move of 200 ms completes.
  selected_ = i;
  for (figure::FigureCard& other : cards_) {
    if (other.character() == i || !other.large()) continue;
    other.drawSmall();
    other.showPlay(false);
  }
}

// The panel leaves, its list is built again for whichever character is selected when it is out
// of sight, and it comes back. A new selection meanwhile takes over the move.
void SceneFigure::movePanelOut() {
  engine::TimerManager& managed = r_.engine.managed();
  // Both halves must stop first: an old outward move would still rebuild the list at its end, and
  // an old return would pull the panel against the new move.
  managed.cancel(panelOut_);
  managed.cancel(panelBack_);
  engine::TweenSpec out;
  out.target = panel_;
  out.to.x = panelHomeX_ + kPanelOut;
  out.time = kPanelMoveMs;
  out.owner = owner();
  out.onComplete = [this] {
    buildSkillList();
    engine::TweenSpec home;
    home.target = panel_;
    home.to.x = panelHomeX_;
    home.time = kPanelMoveMs;
    home.owner = owner();
    panelBack_ = r_.engine.managed().tween(std::move(home));
  };
  panelOut_ = managed.tween(std::move(out));
}

void SceneFigure::upgradeSkill(int skill) {
  // The list on screen belongs to another character until the panel has turned round.
  if (listCharacter_ != selected_ || !r_.game || !r_.Fingure) return;
  engine::Value& fingure = r_.Fingure->fields();
  // Read before the purchase, which changes the record; on success the new level is this one plus
  // one.
  const int before = figure::skillLevel(fingure, selected_, skill);
  const figure::Upgrade outcome = figure::upgradeSkill(r_.game->fields(), fingure, selected_, skill, owned_);
  switch (outcome) {
    case figure::Upgrade::Full: return;
    case figure::Upgrade::Locked: r_.music->ui_incorrect(); return;
    case figure::Upgrade::NoPrice:
      r_.engine.log().line("[SceneFigure]: skill " + std::to_string(skill) + " has no price for level " +
                           std::to_string(before + 1));
      return;
    case figure::Upgrade::TooFewCoins:
      r_.music->increase();
      // A scene's name is passed instead of a character number, so the popup reports too few coins
      // and offers no unlock.
      r_.s->gotoSceneEnough(Scenes::SceneFigure);
      return;
    case figure::Upgrade::Bought: break;
  }
  r_.music->increase();
  const int level = before + 1;
  // The skill may have no row object at the moment; the purchase stands all the same.
  if (const auto it = rows_.find(skill); it != rows_.end()) {
    it->second->show(level, figure::nextLevelPrice(fingure, skill, level));
  }
  if (r_.grpTop) r_.grpTop->setText();
  // The level and the coins are one change on disk: a cut never leaves one without the other.
  saveTogether({r_.Fingure, r_.game});
}

bool SceneFigure::tapOnCard(const figure::FigureCard& card, const engine::TapEvent& tap) {
  const int k = card.character();
  // Only the selected, still locked card answers a tap, and only when the finger did not drag. Any
  // other tap is reported as not handled.
  if (k == 0 || k != selected_ || figure::isOwned(r_.Fingure->fields(), k) || wasDrag(tap)) return false;
  r_.music->ui_correct();
  r_.s->gotoSceneEnough(k);
  return true;
}

bool SceneFigure::wasDrag(const engine::TapEvent& tap) const {
  if (!slider_) return false;
  // The straight distance from the press decides: 6 across and 8 down make exactly 10 and still
  // count as a tap, 6 and 9 make about 10.8 and count as a drag.
  return std::hypot(tap.x - slider_->startX, tap.y - slider_->startY) > kTapSlop;
}

void SceneFigure::back() {
  r_.music->ui_correct();
  switch (figure::backTarget(r_.engine.scenes().previousName())) {
    case figure::Back::Results: r_.s->gameOver(); break;
    case figure::Back::ChallengeResult: r_.s->gotoChallengeOver(); break;
    case figure::Back::Welcome: r_.s->gotoSceneWelcome(); break;
  }
}

void SceneFigure::showTopBar() {
  if (!r_.grpTop) return;
  r_.grpTop->view();
  r_.grpTop->back([this] { back(); });
}

void SceneFigure::onExit() {
  if (slider_) slider_->dest();
  slider_.reset();
  // A move still under way must not complete after this, or its callback would build a new list on
  // a screen being left.
  r_.engine.managed().cancel(panelBack_);
  r_.engine.managed().cancel(panelOut_);
  rows_.clear();
  list_.reset();
  hideBanner(r_);
  if (r_.grpTop) r_.grpTop->hide();
}

// Repeats part of `onExit`, which does no harm: what was released there is already empty here.
void SceneFigure::onDestroy() {
  rows_.clear();
  list_.reset();
  cards_.clear();
  if (slider_) slider_->dest();
  slider_.reset();
}

void SceneFigure::onOverlayShown(const std::string&) { hideBanner(r_); }

void SceneFigure::onOverlayHidden(const std::string&) {
  // The popup may have changed the coins, so once the bar is back with its back button its text is
  // refreshed too.
  showTopBar();
  if (r_.grpTop) r_.grpTop->setText();
}

}  // namespace game
