/*
 * Builds the options overlay in onCreate and keeps its pictures in step with the stored audio and
 * tutorial settings. The `show...` methods only switch pictures; the stored values change in the
 * touch listeners, which go through AudioBase for music and sound and through chooseTutorial for
 * the tutorial. Those listeners capture `this` and are recorded in listeners_, so they are
 * attached once the buttons exist and must be detached before the scene goes. The back button
 * leaves by one of two routes, picked by the fromPause_ value that onCreate stored.
 */
#include "game/menus/SceneOption.hpp"

#include "engine/Engine.hpp"
#include "game/shell/AudioBase.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/MenuServices.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/ui/MenuWidgets.hpp"

namespace game {
namespace {

// Uses an image button's default and over pictures as the two states of a setting. Which of them
// is seen is settled afterwards by the `show...` methods, and the button gets no handler here: its
// touches are handled by the listeners from attachListeners.
ButtonRef twoState(Registry& r, engine::Group& parent, const char* first, const char* second, double x, double y) {
  ButtonOptions options;
  options.defaultSrc = Picture::frame(r.ui_Image, first);
  options.overSrc = Picture::frame(r.ui_Image, second);
  options.x = x;
  options.y = y;
  options.parent = &parent;
  return r.ui->newImage(std::move(options));
}

// A handle whose node is gone yields null and is passed over, so callers need not check the
// pictures first.
void setVisible(const engine::Handle<engine::Node>& node, bool visible) {
  if (engine::Node* n = node.get()) n->isVisible = visible;
}

// True only for the phase that ends a touch, with the point inside the group's content bounds. A
// button that was never built or whose group is gone gives false.
bool endsOver(const engine::TouchEvent& event, const ButtonRef& button) {
  const engine::Group* g = button ? button->group.get() : nullptr;
  return event.phase == engine::TouchPhase::Ended && g && g->contentBounds().contains({event.x, event.y});
}

}  // namespace

void SceneOption::onCreate(engine::Group& view, const engine::Value& params) {
  engine::Display& display = r_.engine.display();
  fromPause_ = params.get("bool").truthy();
  const double cx = r_._W / 2, cy = r_._H / 2;

  auto backdrop = display.newImage(view, "Player/pause_bg.png");
  backdrop->scale(4, 4);
  backdrop->x = cx;
  backdrop->y = cy;
  // The panel sits at the screen's centre, so the positions of everything put in it are offsets
  // from that centre: -90 and 90 place the music and sound toggles evenly on either side.
  auto panel = display.newGroup(view);
  panel->x = cx;
  panel->y = cy;
  display.newImage(*panel, r_.ui_Image, "option_bg");

  buildTopRow(*panel);

  music_ = twoState(r_, *panel, "btn_music_on", "btn_music_off", -90, 12);
  sound_ = twoState(r_, *panel, "btn_sound_on", "btn_sound_off", 90, 12);
  tutorialOn_ = twoState(r_, *panel, "tutorial_1", "tutorial_1_1", -115, 140);
  tutorialOff_ = twoState(r_, *panel, "tutorial_2", "tutorial_2_1", 115, 140);
  // The fresh buttons know nothing of the settings, so the stored states are shown once here,
  // before a listener can change them.
  AudioBase& volumes = *r_.audiobase;
  showMusic(volumes.state(AudioBase::music));
  showSound(volumes.state(AudioBase::sound));
  showTutorial((*r_.game)["data"].get("isHelp").asNumber());

  FrameButton back = FrameButton::at(r_.ui_Image, "option_back", 280, -180);
  back.outClick = true;
  back.trap = true;
  back.onRelease = [this](const ButtonEvent&) {
    r_.music->ui_correct();
    if (fromPause_) {
      r_.s->pause();
    } else {
      r_.s->continue_();
    }
  };
  back_ = newFrameButton(r_, *panel, std::move(back));

  // Comes last because the listeners are hung on the groups of the four toggles, which must have
  // been built by now.
  attachListeners();
}

// Places up to two buttons, filling from the left. Outside China iOS gets both and Android the
// leaderboards alone; in China iOS gets more games alone, and Android gets it only with
// hasMoreApps, otherwise the row stays empty.
void SceneOption::buildTopRow(engine::Group& panel) {
  const RE& re = r_.RE;
  const bool leaderboards = !re.isChina;
  const bool moreGames = re.isIOS || (re.isAndroid && re.isChina && re.hasMoreApps);
  const double y = -115;
  const double step = 130;
  // Two buttons are centred as a pair: x starts at -65, and the step of 130 brings the second to
  // 65. A single button stands at 0.
  double x = (leaderboards && moreGames) ? -step / 2 : 0;
  if (leaderboards) {
    FrameButton b = FrameButton::at(r_.ui_Image, re.isAndroid ? "btn_gamecenter" : "btn_gamecenterIOS", x, y);
    b.scale = 0.9;
    b.onTap = [this](const engine::TapEvent&) {
      r_.music->ui_correct();
      showGameService(r_, "leaderboards");
    };
    leaderboards_ = newFrameButton(r_, panel, std::move(b));
    x += step;
  }
  if (moreGames) {
    FrameButton b = FrameButton::at(r_.ui_Image, "btn_moregame", x, y);
    b.scale = 0.9;
    b.onTap = [this](const engine::TapEvent&) {
      r_.music->ui_correct();
      if (r_.RE.isChina) {
        requestPlacement(r_, "click_more_games");
      } else {
        r_.engine.native().openUrl(r_.engine.services().settings().text("VersionControl.defaultPage"));
      }
    };
    moreGames_ = newFrameButton(r_, panel, std::move(b));
  }
}

// Switches the over picture only and leaves the default one as it is, whereas showSound swaps
// both.
void SceneOption::showMusic(bool audible) { setVisible(music_->overPicture, !audible); }

void SceneOption::showSound(bool audible) {
  setVisible(sound_->defaultPicture, audible);
  setVisible(sound_->overPicture, !audible);
}

// In each pair the default picture marks the chosen option and the over picture the one not
// chosen. With isHelp 0 the first button shows `tutorial_1` and the second `tutorial_2_1`; any
// other value gives `tutorial_1_1` and `tutorial_2`.
void SceneOption::showTutorial(double isHelp) {
  const bool on = isHelp == 0;
  setVisible(tutorialOn_->defaultPicture, on);
  setVisible(tutorialOn_->overPicture, !on);
  setVisible(tutorialOff_->defaultPicture, !on);
  setVisible(tutorialOff_->overPicture, on);
}

// Stores the choice under the same `isHelp` key that onCreate reads, so the next opening of the
// overlay shows it again.
void SceneOption::chooseTutorial(int isHelp) {
  (*r_.game)["data"].set("isHelp", isHelp);
  showTutorial(isHelp);
}

// The toggles and choices watch every touch that reaches them and act when one ends over them,
// wherever it began; they never consume it.
void SceneOption::attachListeners() {
  auto watch = [this](const ButtonRef& button, std::function<void(const engine::TouchEvent&)> onTouch) {
    engine::Handle<engine::Node> node = button->group;
    engine::ListenerId id = node->addTouchListener([onTouch](const engine::TouchEvent& e) {
      onTouch(e);
      return false;
    });
    // The node is kept beside the id because a listener can only be removed through the node it
    // was added to.
    listeners_.push_back({node, id});
  };
  watch(music_, [this](const engine::TouchEvent& e) {
    r_.music->ui_correct();
    if (!endsOver(e, music_)) return;
    AudioBase& volumes = *r_.audiobase;
    // The old state is read once, before anything changes: both the picture and the choice between
    // off and on depend on it.
    const bool audible = volumes.state(AudioBase::music);
    showMusic(!audible);
    if (audible) {
      volumes.off(AudioBase::music);
    } else {
      volumes.on(AudioBase::music);
    }
  });
  watch(sound_, [this](const engine::TouchEvent& e) {
    r_.music->ui_correct();
    if (!endsOver(e, sound_)) return;
    AudioBase& volumes = *r_.audiobase;
    const bool audible = volumes.state(AudioBase::sound);
    showSound(!audible);
    if (audible) {
      volumes.off(AudioBase::sound);
    } else {
      volumes.on(AudioBase::sound);
    }
  });
  watch(tutorialOn_, [this](const engine::TouchEvent& e) {
    if (!endsOver(e, tutorialOn_)) return;
    r_.music->ui_correct();
    chooseTutorial(0);
  });
  watch(tutorialOff_, [this](const engine::TouchEvent& e) {
    if (!endsOver(e, tutorialOff_)) return;
    r_.music->ui_correct();
    chooseTutorial(1);
  });
}

// Can be called repeatedly: the list is emptied at the end, so the call from onDestroy after the
// one from onExit finds nothing to do. Nodes already gone are skipped.
void SceneOption::detachListeners() {
  for (const Attached& a : listeners_) {
    if (engine::Node* node = a.node.get()) node->removeTouchListener(a.id);
  }
  listeners_.clear();
}

void SceneOption::onEnter() {
  if (r_.RE.isAmazon) hideBanner(r_);
  showBanner(r_);
  requestPlacement(r_, "click_settings");
}

void SceneOption::onExit() {
  detachListeners();
  hideBanner(r_);
}

void SceneOption::onDestroy() {
  // Repeated here for a scene destroyed without an exit; it goes before the resets so that no
  // listener is left to reach a button that has been let go.
  detachListeners();
  back_.reset();
  leaderboards_.reset();
  moreGames_.reset();
  music_.reset();
  sound_.reset();
  tutorialOn_.reset();
  tutorialOff_.reset();
}

}  // namespace game
