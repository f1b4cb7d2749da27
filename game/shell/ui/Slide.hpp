#pragma once
// The paging slider `slide`: a row or column of display objects that the player drags; on
// release they snap to the nearest page with a short tween and a callback learns which item is
// current. Sliders are registered by name, and one application-wide touch listener, attached
// when the module is made and kept for the life of the application, drives them all. Snaps and
// the steps of next and prev run outside the timer and tween manager.
//
// Lazy mode builds its items from button descriptions, only a window of them at a time; its
// buttons stay locked except the current one from the start of a touch in the band until the
// drag passes 3 units, so they answer taps but not drags.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "game/shell/ui/Button.hpp"
#include "game/shell/ui/Ui.hpp"

namespace game {

class Slide;

class Slider : public std::enable_shared_from_this<Slider> {
 public:
  struct Item {
    engine::Handle<engine::Node> object;
    /// Index in objectsInfo (1 first).
    int idx = 0;
    /// Resting position.
    double markX = 0, markY = 0;
    /// Lazy mode: the item's button, and whether it is unlocked.
    ButtonRef button;
    bool isAlive = false;
  };

  /// Lazy mode: one entry, a button description and an optional background picture (a file;
  /// empty for none) with the button's place on it.
  struct LazyEntry {
    ButtonOptions button;
    std::string backgroundPath;
    double buttonX = 0, buttonY = 0;
  };

  /// The registry key, "slide_" + the name given to initialize.
  std::string name;
  /// The slider's group (at 0, 0), holding the items; the caller inserts it into its view.
  engine::Handle<engine::Group> group;
  /// The list given as the option `objects`.
  std::vector<engine::Handle<engine::Node>> objectsInfo;
  /// The items built, in order (lazy mode: the window of built items).
  std::vector<Item> objects;
  /// Lazy mode: objects are built from button descriptions, a window at a time.
  bool realtime = false;
  std::vector<LazyEntry> lazyInfo;
  /// Lazy mode: item buttons stay unlocked.
  bool isUnlock = false;
  /// Lazy mode: half the window of built items, and the window's middle.
  int incrementNum = 0, middleIdx = 0;
  int showNum = 1;
  bool isVertical = false;
  /// Position of the current item as fractions of the band.
  double _X = 0.5, _Y = 0.5;
  /// The band's width and height in content units.
  double _W = 0, _H = 0;
  /// Position of the current item in `objects` (1 first).
  int objNum = 1;
  /// Index in objectsInfo of the current item.
  int objIdx = 1;
  /// Items to move on the next step.
  int slideNum = 1;
  /// A snap's length in ms.
  double tweenTime = 200;
  bool isActive = false;
  bool isFocus = false;
  double startX = 0, startY = 0, prevX = 0, prevY = 0;
  /// The current item's size when the touch began.
  double _cW = 0, _cH = 0;
  /// Running item tweens, by item position.
  std::map<int, engine::TweenHandle> tweens;
  /// Called with the slider when a movement has finished.
  std::function<void(Slider&)> onComplete;
  /// A swipe went past the first item, or past the last page.
  std::function<void()> onEndLeft, onEndRight;

  void activate(bool flag) { isActive = flag; }
  /// Advances n items, one per step, a step every `delay` ms, each snap lasting `time` ms
  /// (tweenTime when absent). n is cut to the items left; at the last page a step snaps back and
  /// calls onEndRight. n below 1 does nothing.
  void next(int n = 1, double delay = 100, std::optional<double> time = std::nullopt);
  /// The same backwards, calling onEndLeft at the first item.
  void prev(int n = 1, double delay = 100, std::optional<double> time = std::nullopt);
  /// Removes the group, cancels the item tweens and leaves the registry.
  void dest();

  /// Where item i (1 first) rests while item objNum is current.
  engine::Point restingPosition(int i) const;

 private:
  friend class Slide;
  explicit Slider(Slide& module) : module_(&module) {}
  void advance(int count, double time);
  int entryCount() const { return realtime ? static_cast<int>(lazyInfo.size()) : static_cast<int>(objects.size()); }
  int currentEntry() const { return objects.empty() ? 0 : objects[static_cast<size_t>(objNum - 1)].idx; }
  /// Lazy mode: builds entry idx (1 first) as an item at a position; front puts it first.
  void buildLazyItem(int idx, engine::Point at, bool front);
  void stepLazy(bool forward);
  void setButtonAlive(Item& item, bool alive);
  void goBack(int count, double time);
  void snap(double time);
  void cancelTweens();
  void steps(int n, double delay, std::optional<double> time, bool forward);
  bool onScreen() const { return group.alive(); }
  /// The band along the slider's axis, else the group's bounds; strictly inside.
  bool bandContains(engine::Point p) const;
  void touch(const engine::TouchEvent& event);

  Slide* module_;
};

using SliderRef = std::shared_ptr<Slider>;

struct SlideOptions {
  /// The items, in order; required (a slider of no items is not made).
  std::optional<std::vector<engine::Handle<engine::Node>>> objects;
  /// Lazy mode, in place of objects: only a window of items is built, from these descriptions.
  std::optional<std::vector<Slider::LazyEntry>> lazy;
  /// Lazy mode: item buttons stay unlocked (otherwise only the current one, until a drag).
  bool unlock = false;
  /// Items per view.
  int show = 1;
  bool vertical = false;
  double _x = 0.5, _y = 0.5;
  /// The band's size; the content area when absent.
  std::optional<double> _w, _h;
  std::function<void(Slider&)> onComplete;
  std::function<void()> onEndLeft, onEndRight;
  /// Where the slider's group is made before the caller inserts it; the scene layer when null.
  engine::Group* parent = nullptr;
};

class Slide {
 public:
  /// The kit builds the buttons of lazy sliders; without it lazy sliders are not made.
  explicit Slide(engine::Engine& engine, Ui* ui = nullptr);
  ~Slide();
  Slide(const Slide&) = delete;
  Slide& operator=(const Slide&) = delete;

  /// Makes, registers and returns a slider, inactive. Throws std::invalid_argument
  /// "Already existing [slide_NAME] !" while a slider of that name is still on screen; one whose
  /// group went without dest leaves its position, where the new one starts. No objects: nothing.
  SliderRef initialize(const std::string& name, SlideOptions options);
  /// On: every active slider follows every touch. Off: a touch drives only the slider in whose
  /// band it began.
  void isFullscreen(bool flag) { fullscreen_ = flag; }
  bool fullscreen() const { return fullscreen_; }
  /// Every registered slider back to its first item's index.
  void resetAllObjIdx();
  /// The registered slider of a name (without the "slide_"), or null.
  SliderRef find(const std::string& name) const;

  engine::Engine& engine() { return engine_; }

 private:
  friend class Slider;
  void handleTouch(const engine::TouchEvent& event);
  void forget(const Slider& slider);

  void listenTo(engine::Node& node);

  engine::Engine& engine_;
  Ui* ui_;
  std::vector<SliderRef> registry_;
  std::weak_ptr<Slider> chosen_;
  bool fullscreen_ = true;
  engine::ListenerId appListener_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
