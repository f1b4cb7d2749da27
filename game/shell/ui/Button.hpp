#pragma once
// A UI-kit button: a display group with a default picture, an optional pressed picture and an
// optional label, following one touch at a time from press to release.
//
// Its handlers get the touch with the phase rewritten to "press", "move" or "release": onEvent
// (when set) gets press and release, otherwise onPress and onRelease do; onMove gets every
// move; onTap gets taps. A touch cancelled under the press (the system took it, the app was
// suspended) fires no action: the button looks idle again and onEvent, which heard the press,
// hears "cancel" so that what the press started can stop. A button made without any handler is inert (never changes its
// look, calls nothing) yet still consumes the touches and taps that land on it, unless made with `trap` (which lets
// them pass on).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.hpp"
#include "engine/storage/Value.hpp"
#include "game/shell/ui/Picture.hpp"

namespace game {

class Button;

enum class ButtonPhase { Press, Move, Release, Cancel };
/// "press", "move", "release", "cancel".
const char* phaseName(ButtonPhase phase);

struct ButtonEvent {
  ButtonPhase phase = ButtonPhase::Press;
  /// The platform's event (position, touch id, target); its own phase is the raw one.
  engine::TouchEvent touch;
  /// The button that calls (handlers need not capture it).
  Button* button = nullptr;
};

using ButtonHandler = std::function<void(const ButtonEvent&)>;
using TapHandler = std::function<void(const engine::TapEvent&)>;

/// How a label is drawn; kept so that setText can rebuild it.
struct LabelStyle {
  std::optional<double> size;  // content units; 20 when absent
  std::string font;            // empty: the system font
  engine::Color color{1, 1, 1, 1};
  engine::Point offset{0, 0};
  double rotation = 0;
  bool emboss = false;
};

class Button : public std::enable_shared_from_this<Button> {
 public:
  Button(engine::Engine& engine, engine::Handle<engine::Group> group, LabelStyle style, bool highDensity);
  Button(const Button&) = delete;
  Button& operator=(const Button&) = delete;

  /// The button's display group (its children: default picture, pressed picture, label pieces).
  engine::Handle<engine::Group> group;
  /// The two pictures (empty handles when not given).
  engine::Handle<engine::Node> defaultPicture, overPicture;
  /// The label and, with emboss, its two copies.
  engine::Handle<engine::Text> text, highlight, shadow;

  // Read afresh at every event, so they may be replaced at any time.
  ButtonHandler onPress, onRelease, onEvent, onMove;
  TapHandler onTap;

  /// Some handler was given at creation; an inactive button calls nothing and keeps its look.
  bool isActive = false;
  /// Made without noclick: only such a button has touch and tap listeners.
  bool click = true;
  /// Following a touch that began on it.
  bool isFocus = false;
  bool outClick = false;
  bool inClick = false;
  /// Consumes its touches and taps (the inverse of the option `trap`).
  bool trap = true;
  engine::Value id;

  /// Shows the default picture and hides the pressed one.
  void onCancel();
  /// Builds the label anew (the previous one goes).
  void setText(const std::string& label);

  /// Locks: pictures back to default, listeners off, focus dropped. Ignored without `click`.
  void lock();
  /// Unlocks: listeners on again. Ignored without `click`.
  void unlock();
  bool listening() const { return touchListener_ != 0; }
  /// A touch that began on the button is down now (its end, wherever it came, has not).
  bool held() const { return isFocus && heldByFollowedTouch(); }

 private:
  friend class Ui;
  void showPressed(bool pressed);
  void release(const engine::TouchEvent& event);
  /// A press that ends without a release: the idle look, and "cancel" to onEvent.
  void cancelPress(const engine::TouchEvent& event);
  void endFocus(int touchId);
  /// True while the touch the button follows still holds the button's focus.
  bool heldByFollowedTouch() const;
  bool handleTouch(const engine::TouchEvent& event);
  bool handleTap(const engine::TapEvent& event);

  engine::Engine& engine_;
  LabelStyle style_;
  bool highDensity_ = false;
  engine::ListenerId touchListener_ = 0, tapListener_ = 0;
  std::optional<int> focusTouch_;
};

using ButtonRef = std::shared_ptr<Button>;

}  // namespace game
