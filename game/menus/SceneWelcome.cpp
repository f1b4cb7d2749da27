/*
 * Builds the main menu in onCreate and brings it to life in onEnter, where playIntro moves the
 * finished groups out of place and tweens them back. The missions panel is the one piece with
 * lasting state: its x tells the tab whether a tap opens or closes it, while panelOpen_ also
 * covers the slides and blocks the options button. Panel slides and the tab's pulse run on the
 * managed timers, which onExit clears as a whole; the intro runs on the plain ones, where only the
 * panel's tween is cancelled by its handle. When an overlay closes, relabel rewrites the texts in
 * the language then in force.
 */
#include "game/menus/SceneWelcome.hpp"

#include <cctype>
#include <string>

#include "engine/Engine.hpp"
#include "game/menus/MissionRow.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/MenuServices.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/RunTextures.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/SystemDataTimer.hpp"
#include "game/shell/ui/MenuWidgets.hpp"
#include "game/shell/ui/Special.hpp"

namespace game {
namespace {

constexpr double kLabelSize = 34;
// The right column's buttons, top to bottom, and the gap between their centres.
constexpr double kColumnTop = 200;
// Rows count from 0 and keep their places when a button is left out: `play` is row 1 and stands at
// 200 + 90 = 290 whether or not row 0 is filled.
constexpr double kColumnStep = 90;
// The missions panel's rows, in the panel group's space: they end short of the panel's right
// edge, so that only the handle shows while the panel is closed.
constexpr double kRowX = 246;
constexpr double kRowStep = 110;
// Dark text on the rows' light plates.
const engine::Color kRowText{0.13, 0.2, 0.33, 1};
// Labels start right of the icon drawn at the left of the menu buttons.
constexpr double kLabelIconRoom = 22;
// The tab's label runs between the two icons drawn on it.
constexpr double kTabLabelSize = 23;

// The menu's pieces slide into place easing out.
engine::TweenSpec slideTo(engine::Handle<engine::Node> target, engine::TweenTo to, double time,
                          engine::Easing easing = engine::Easing::OutExpo) {
  return engine::tweenSpec(std::move(target), to, time, easing);
}

std::string numberText(const engine::Value& v) { return engine::formatNumber(v.asNumber()); }

// A label without Latin letters (Chinese) reads down the tab one character per line; any other
// is turned to read along it.
bool stacksDown(const std::string& label) {
  // The test below 0x80 keeps isalpha to plain ASCII, since each byte of a multi-byte UTF-8
  // character is 0x80 or above. "Mission" fails at its first letter; a label of digits alone would
  // pass; an empty one is turned down by the last line.
  for (unsigned char c : label) {
    if (c < 0x80 && std::isalpha(c)) return false;
  }
  return !label.empty();
}

// Splits by UTF-8 characters, not bytes: a continuation byte has the form 10xxxxxx and must stay
// with its lead byte. Two Chinese characters of three bytes each give two lines with one break
// between them, and no break comes before the first.
std::string oneCharacterPerLine(const std::string& label) {
  std::string out;
  for (size_t i = 0; i < label.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(label[i]);
    const bool continuation = (c & 0xC0) == 0x80;
    if (i > 0 && !continuation) out += '\n';
    out += label[i];
  }
  return out;
}

}  // namespace

void SceneWelcome::onCreate(engine::Group& view, const engine::Value& params) {
  const engine::Value& num = params.get("num");
  num_ = num.isNumber() ? std::optional<double>(num.asNumber()) : std::nullopt;
  // The presence of `num` decides, whatever its value. The panel therefore counts as open before
  // the intro has moved it, and the options button ignores taps from the start.
  panelOpen_ = num_.has_value();
  // The row count and the text list start afresh, so creating the view again on the same object
  // does not add to the earlier rows.
  rows_ = 0;
  rowTexts_.clear();
  if (r_.grpTop) r_.grpTop->hide();
  buildScenery(view);
  buildLowerLeft(view);
  buildRightColumn(view);
  buildMissionsPanel(view);
}

void SceneWelcome::buildScenery(engine::Group& view) {
  engine::Display& display = r_.engine.display();
  scenery_ = display.newGroup(view);
  engine::Group& g = *scenery_;
  newScreenBackground(r_, g, "Player/welcome_bg.png");
  cloud_ = display.newImage(g, "Player/cloud.png");
  cloud_->x = r_._W * 0.6;
  cloud_->y = r_._H * 0.3;
  aircraft_ = display.newGroup(g);
  display.newImage(*aircraft_, "Player/air.png");
  // The glint is a child of the aircraft's group, so its offset is in that group's space and it
  // flies and scales along with the aircraft.
  glint_ = display.newImage(*aircraft_, "Player/gaoguang.png");
  glint_->x = -208;
  glint_->y = -119;
  // The aircraft starts small at the lower right; playIntro flies it to near the centre and up to
  // full size.
  aircraft_->x = r_._W * 0.8;
  aircraft_->y = r_._H * 0.8;
  aircraft_->xScale = aircraft_->yScale = 0.2;
  title_ = display.newImage(g, r_.ui_Image, "name");
  title_->x = r_._W / 2;
  title_->y = 90;
  // Invisible until the late part of the intro fades it in.
  title_->alpha = 0;
}

void SceneWelcome::buildLowerLeft(engine::Group& view) {
  lowerLeft_ = r_.engine.display().newGroup(view);
  FrameButton options = FrameButton::at(r_.ui_Image, "btn_option", 60, r_._H - 60);
  options.scale = 0.9;
  options.onTap = [this](const engine::TapEvent&) {
    // Options stay out of reach during a closing slide too, because panelOpen_ drops only when
    // that slide has completed.
    if (panelOpen_) return;
    r_.music->ui_correct();
    r_.s->gotoSceneOption();
  };
  options_ = newFrameButton(r_, *lowerLeft_, std::move(options));
  FrameButton language = FrameButton::at(r_.other_image, "language", 150, r_._H - 60);
  language.onTap = [this](const engine::TapEvent&) { r_.s->showLanguage(); };
  languageButton_ = newFrameButton(r_, *lowerLeft_, std::move(language));
}

void SceneWelcome::buildRightColumn(engine::Group& view) {
  rightColumn_ = r_.engine.display().newGroup(view);
  engine::Group& g = *rightColumn_;
  const Localization& text = *r_.language;
  const double x = r_._W - 180;
  // Shares the column's place, size and label offset among its buttons; the caller adds the
  // handler and creates the button. The lambda works on locals by reference, so it must not
  // outlive this method.
  auto labelled = [&](const char* frame, const char* key, int row) {
    FrameButton b = FrameButton::at(r_.other_image, frame, x, kColumnTop + row * kColumnStep);
    b.label = text.text(key);
    b.labelSize = kLabelSize;
    b.labelOffsetX = kLabelIconRoom;
    return b;
  };
  if (r_.RE.hasMoreApps) {
    FrameButton more = labelled("btn_welcome", "more_game", 0);
    more.onRelease = [this](const ButtonEvent&) {
      r_.music->ui_correct();
      requestPlacement(r_, "click_more_games");
    };
    moreGames_ = newFrameButton(r_, g, std::move(more));
  }
  FrameButton play = labelled("btn_play", "play", 1);
  play.onRelease = [this](const ButtonEvent&) {
    r_.music->ui_correct();
    r_.s->gotoSceneGame();
  };
  play_ = newFrameButton(r_, g, std::move(play));
  FrameButton character = labelled("btn_figure", "character", 2);
  character.onTap = [this](const engine::TapEvent&) {
    r_.music->ui_correct();
    requestPlacement(r_, "click_character");
    r_.s->gotoSceneFigure();
  };
  character_ = newFrameButton(r_, g, std::move(character));
  FrameButton challenge = labelled("btn_figure", "chanllenge", 3);
  challenge.onTap = [this](const engine::TapEvent&) {
    r_.music->ui_correct();
    requestPlacement(r_, "click_challenge");
    r_.s->gotoSceneChallenge();
  };
  challenge_ = newFrameButton(r_, g, std::move(challenge));
  if (!r_.RE.isAmazon && !r_.RE.isChina) {
    FrameButton multiplayer = labelled("btn_figure", "multiplayer", 4);
    multiplayer.onTap = [this](const engine::TapEvent&) {
      r_.music->ui_correct();
      r_.s->gotoSceneMultiplayer();
    };
    multiplayer_ = newFrameButton(r_, g, std::move(multiplayer));
  }
}

void SceneWelcome::buildMissionsPanel(engine::Group& view) {
  engine::Display& display = r_.engine.display();
  panel_ = display.newGroup(view);
  // Taps on the tab compare the panel's x with this very constant, so the closed place must be
  // written from it and not from a rounded or computed value.
  panel_->x = kPanelClosed;
  auto frame = display.newImage(*panel_, "Player/mission_kuang.png");
  frame->x = frame->width / 2;
  frame->y = r_._H / 2;

  FrameButton tab = FrameButton::at(r_.other_image, "btn_mission", frame->width + 39, r_._H / 2);
  // Created with an empty label because the wording and its rotation depend on the language;
  // labelTab fills both in as soon as tab_ is set.
  tab.label = "";
  tab.labelSize = kTabLabelSize;
  tab.onTap = [this](const engine::TapEvent&) { onTabTap(); };
  tab_ = newFrameButton(r_, *panel_, std::move(tab));
  labelTab();

  // Four places of 110 are centred on the screen's middle: the missions stand at -165, -55 and 55
  // from it and the share row at 165. In China the fourth place stays empty and the missions do
  // not move.
  const double top = r_._H / 2 - 1.5 * kRowStep;
  for (int slot = 1; slot <= 3; ++slot) processing(slot, top + (slot - 1) * kRowStep);
  if (!r_.RE.isChina) buildShareRow(top + 3 * kRowStep);
}

// One mission row: its slot's background, the icon, the text around the target, the progress
// of an accumulating mission and the reward.
void SceneWelcome::processing(int slot, double y) {
  engine::Display& display = r_.engine.display();
  const Record& miss = *r_.Miss;
  const engine::Value& id = miss["missionNum"].get(slot).get("chooseid");
  // The slot holds only an id, which indexes the table of missions; an id that is not a number
  // falls back to index 0. What comes back is used only if it is a table.
  const engine::Value& mission = miss["mission"].get(id.isNumber() ? static_cast<int>(id.asNumber()) : 0);
  if (!mission.isTable()) {
    r_.engine.log().line("[SceneWelcome]: slot " + std::to_string(slot) + " holds no known mission (" + id.toString() +
                         ")");
    // A skipped slot leaves a gap, since the other rows have fixed places, and is not counted in
    // rows_.
    return;
  }
  auto row = display.newGroup(*panel_);
  row->x = kRowX;
  row->y = y;
  display.newImage(*row, r_.ui_Image, "mission_bg" + std::to_string(slot));
  auto icon = display.newImage(*row, r_.ui_Image, mission.get("image").asText());
  icon->x = -190;
  const bool accumulates = mission.get("isAccumulate").truthy();
  // The text of an accumulating mission moves up by 14 to make room for the progress bar at y 22;
  // other missions have theirs in the middle of the row.
  auto line = newGameText(r_, *row, missionWords(slot), kMissionTextX, accumulates ? -14 : 0, 18 + r_.ChangeFontSize,
                          kMissionTextWidth);
  line->color = kRowText;
  // Remembers the slot, not the wording, so relabel can compose the sentence again in another
  // language.
  rowTexts_.emplace_back(line, slot);
  if (accumulates && r_.progressbar) {
    BarParts parts;
    parts.parent = row.get();
    parts.bg = Picture::frame(r_.ui_Image, "bar_bg");
    parts.fg = Picture::frame(r_.ui_Image, "bar");
    parts.border = Picture::frame(r_.ui_Image, "bar_border");
    parts.mask = "Player/bar_mask.png";
    ProgressRef bar =
        r_.progressbar->create(parts, -10, 22, mission.get("lastNum").asNumber(), mission.get("nowValue").asNumber());
    // A bar that could not be created is left out, and the row stands without it. Those kept in
    // bars_ are destroyed by onDestroy.
    if (bar) {
      bar->scale(0.7, 0.7);
      bars_.push_back(bar);
    }
  }
  newGameText(r_, *row, numberText(mission.get("coin")), 207, 0, 20 + r_.ChangeFontSize)->color = kRowText;
  ++rows_;
}

// Composes the sentence as opening words, target, a space and closing words. Mission 7 with a
// target of 500 gives the text of `mission0_7`, then "500", a space and the text of `mission_7`.
// No space is added before the number, so the opening text must bring its own where the language
// needs one.
std::string SceneWelcome::missionWords(int slot) const {
  const Localization& text = *r_.language;
  const Record& miss = *r_.Miss;
  const engine::Value& id = miss["missionNum"].get(slot).get("chooseid");
  const engine::Value& mission = miss["mission"].get(id.isNumber() ? static_cast<int>(id.asNumber()) : 0);
  if (!mission.isTable()) return "";
  const std::string key = engine::formatNumber(id.asNumber());
  return text.text("mission0_" + key) + numberText(mission.get("lastNum")) + " " + text.text("mission_" + key);
}

void SceneWelcome::buildShareRow(double y) {
  engine::Display& display = r_.engine.display();
  auto row = display.newGroup(*panel_);
  row->x = kRowX;
  row->y = y;
  display.newImage(*row, r_.ui_Image, "mission_facebook");
  auto icon = display.newImage(*row, r_.ui_Image, "imgFace");
  icon->x = -190;
  newGameText(r_, *row, "3000", kMissionTextX, 0, 20 + r_.ChangeFontSize, kMissionTextWidth)->color = kRowText;
  FrameButton go = FrameButton::at(r_.other_image, "btn_go", 150, 0);
  go.label = r_.language->text("go");
  go.labelSize = kLabelSize;
  go.outClick = true;
  go.trap = true;
  go.onRelease = [this](const ButtonEvent&) { r_.music->ui_correct(); };
  share_ = newFrameButton(r_, *row, std::move(go));
  // One share a day: the button goes once today's is made.
  if (!SystemDataTimer(r_).gettime()) share_->group->isVisible = false;
  ++rows_;
}

void SceneWelcome::onEnter() {
  engine::SceneManager& scenes = r_.engine.scenes();
  // The name is empty when no scene came before, and then there is nothing to purge.
  if (!scenes.previousName().empty()) scenes.purgeScene(scenes.previousName());
  r_.music->bg_1();
  playIntro();
  // The menu idles here first: the run's pictures are decoded meanwhile, whichever way the run
  // is then entered (play, characters, challenge, race).
  r_.engine.display().warmTextures(runTextures());
}

// Expects the groups at their resting places, as onCreate leaves them, because it shifts them by
// fixed amounts. The cloud and the aircraft start at once; the title, the buttons and the panel
// wait for kIntroDelayMs.
void SceneWelcome::playIntro() {
  engine::TimerManager& plain = r_.engine.plain();
  panel_->x = kPanelIntroStart;
  rightColumn_->x += 400;
  lowerLeft_->y += 200;

  engine::TweenTo cloudTo;
  cloudTo.x = cloud_->x + 200;
  plain.tween(slideTo(cloud_, cloudTo, 5000));
  engine::TweenTo flyTo;
  flyTo.x = r_._W * 0.5 - 130;
  flyTo.y = r_._H * 0.5 - 18;
  flyTo.xScale = flyTo.yScale = 1;
  plain.tween(slideTo(aircraft_, flyTo, 2000));
  if (r_.spec) r_.spec->rotate(glint_, 360, 2000);

  plain.delay(
      kIntroDelayMs,
      [this] {
        engine::TimerManager& timers = r_.engine.plain();
        engine::TweenTo fadeIn;
        fadeIn.alpha = 1;
        timers.tween(slideTo(title_, fadeIn, kIntroMoveMs, engine::Easing::Linear));
        // Both button groups rest at 0, 0, as their children carry the screen positions. One
        // target therefore undoes the shift of 400 to the right as well as the one of 200 down.
        engine::TweenTo home;
        home.x = 0;
        home.y = 0;
        timers.tween(slideTo(lowerLeft_, home, kIntroMoveMs));
        timers.tween(slideTo(rightColumn_, home, kIntroMoveMs));
        engine::TweenTo panelTo;
        // From -590 the panel travels 100 to its closed place at -490, or 590 when `num` is 0 and
        // it ends open.
        panelTo.x = num_ ? *num_ : kPanelClosed;
        engine::TweenSpec panel = slideTo(panel_, panelTo, kIntroMoveMs);
        panel.onComplete = [this, panelTo] {
          // The completion puts the panel exactly on its target before the pulse begins, so the
          // first tap on the tab finds the x it compares with.
          landPanel(*panelTo.x);
          startPulse();
          if (r_.dailyRewarded) showBanner(r_);
        };
        // Kept so that onExit can cancel the slide; otherwise its completion could start the pulse
        // and show the banner after the menu has been left.
        panelIntro_ = timers.tween(std::move(panel));
      },
      owner());
}

void SceneWelcome::startPulse() {
  engine::TimerManager& managed = r_.engine.managed();
  // Stops a pulse still running, so that two never work on the tab's scale at once.
  managed.cancel(pulse_);
  engine::Handle<engine::Node> tab = tab_->group;
  pulse_ = managed.timer(
      kPulseMs,
      [this, tab](engine::TimerHandle, int) {
        engine::TimerManager& m = r_.engine.managed();
        engine::TweenSpec grow;
        grow.target = tab;
        grow.to.xScale = 1;
        grow.to.yScale = 1.1;
        // Within each period of 300 ms the first tween runs from 100 to 200 and the second from
        // 200 to 300, so one pulse ends as the next begins. Five of them take 1500 ms.
        grow.delay = 100;
        grow.time = 100;
        m.tween(std::move(grow));
        engine::TweenSpec shrink;
        shrink.target = tab;
        shrink.to.yScale = 1 / 1.1;
        shrink.delay = 200;
        shrink.time = 100;
        m.tween(std::move(shrink));
      },
      kPulseCount, {}, tab.owner());
}

// Only a panel lying exactly at kPanelClosed is opened; at any other x, midway through a slide
// included, the tap closes it. panelOpen_ is set before the opening slide and cleared after the
// closing one, so it holds for the whole time the panel is out.
void SceneWelcome::onTabTap() {
  engine::TimerManager& managed = r_.engine.managed();
  engine::TweenTo to;
  if (panelX() == kPanelClosed) {
    r_.music->welcome_missionin();
    requestPlacement(r_, "click_missions");
    panelOpen_ = true;
    // The pulse draws the eye to a closed panel, so opening ends it early.
    managed.cancel(pulse_);
    to.x = kPanelOpen;
    engine::TweenSpec slide = slideTo(panel_, to, kSlideMs, engine::Easing::Linear);
    slide.onComplete = [this] { landPanel(kPanelOpen); };
    managed.tween(std::move(slide));
  } else {
    r_.music->welcome_missionout();
    startPulse();
    to.x = kPanelClosed;
    engine::TweenSpec slide = slideTo(panel_, to, kSlideMs, engine::Easing::Linear);
    slide.onComplete = [this] {
      landPanel(kPanelClosed);
      panelOpen_ = false;
    };
    managed.tween(std::move(slide));
  }
}

// The tab is tall and narrow: its label reads down it.
void SceneWelcome::labelTab() {
  if (!tab_) return;
  const std::string label = r_.language->text("mission");
  const bool stacked = stacksDown(label);
  tab_->setText(stacked ? oneCharacterPerLine(label) : label);
  // Rotation is set on both paths, because a change of language can turn a label that was rotated
  // into a stacked one.
  if (engine::Text* text = tab_->text.get()) text->rotation = stacked ? 0 : 90;
}

// The tab tells open from closed by the panel's exact place, so a slide ends exactly there.
void SceneWelcome::landPanel(double x) {
  // A slide may complete when the panel is already gone; the handle then gives null and nothing is
  // moved.
  if (engine::Group* panel = panel_.get()) panel->x = x;
}

double SceneWelcome::panelX() const {
  const engine::Group* panel = panel_.get();
  // Without a panel the answer is the closed place, so callers get a usable number before creation
  // and after destruction.
  return panel ? panel->x : kPanelClosed;
}

void SceneWelcome::onExit() {
  // Cancelled by its own handle because it runs on the plain timers, which cancelAll on the
  // managed ones does not reach.
  r_.engine.plain().cancel(panelIntro_);
  hideBanner(r_);
  r_.engine.managed().cancelAll();
  if (r_.spec) r_.spec->clear();
}

void SceneWelcome::onDestroy() {
  for (const ProgressRef& bar : bars_) {
    // Only bars still marked valid are destroyed, which keeps one already taken down from being
    // destroyed twice.
    if (bar->valid) bar->dest();
  }
  bars_.clear();
  moreGames_.reset();
  play_.reset();
  character_.reset();
  challenge_.reset();
  multiplayer_.reset();
  options_.reset();
  languageButton_.reset();
  tab_.reset();
  share_.reset();
  rowTexts_.clear();
}

void SceneWelcome::onOverlayShown(const std::string&) { hideBanner(r_); }

// Runs for every overlay, whatever its name. If the language has not changed, relabel simply
// writes the same words again.
void SceneWelcome::onOverlayHidden(const std::string&) {
  showBanner(r_);
  relabel();
}

// The language chooser may have changed the language; the rows keep their texts.
void SceneWelcome::relabel() {
  const Localization& text = *r_.language;
  // Each button is tested because some exist only under certain conditions: more games,
  // multiplayer and share depend on platform or region.
  if (play_) play_->setText(text.text("play"));
  if (moreGames_) moreGames_->setText(text.text("more_game"));
  if (multiplayer_) multiplayer_->setText(text.text("multiplayer"));
  if (challenge_) challenge_->setText(text.text("chanllenge"));
  if (character_) character_->setText(text.text("character"));
  if (share_) share_->setText(text.text("go"));
  // Mission rows are reworded in place through missionWords, the same method that gave them their
  // first text, so the target number is read anew as well.
  for (auto& [line, slot] : rowTexts_) {
    if (engine::Text* t = line.get()) t->setText(missionWords(slot));
  }
  // The tab needs more than new words, as its stacking and rotation follow from the label, so it
  // goes through labelTab again.
  labelTab();
}

}  // namespace game
