/*
 * Turns raw touches on a display group into press, move, release and cancel calls, and swaps the
 * default and pressed pictures to match. unlock attaches the listeners and lock takes them off
 * again; in between, handleTouch decides what each event means. A touch that begins on the button
 * takes the focus and is remembered in focusTouch_, and endFocus forgets it once it ends. The
 * display objects are reached through handles that may have gone empty, so they are looked up
 * again at each use.
 */
#include "game/shell/ui/Button.hpp"

namespace game {

const char* phaseName(ButtonPhase phase) {
  switch (phase) {
    case ButtonPhase::Press: return "press";
    case ButtonPhase::Move: return "move";
    case ButtonPhase::Release: return "release";
    case ButtonPhase::Cancel: return "cancel";
  }
  return "";
}

Button::Button(engine::Engine& engine, engine::Handle<engine::Group> view, LabelStyle style, bool highDensity)
    : group(std::move(view)), engine_(engine), style_(std::move(style)), highDensity_(highDensity) {}

// Without a pressed picture this changes nothing, so the default picture is not hidden with
// nothing to take its place.
void Button::showPressed(bool pressed) {
  engine::Node* over = overPicture.get();
  if (!over) return;
  over->isVisible = pressed;
  if (engine::Node* def = defaultPicture.get()) def->isVisible = !pressed;
}

void Button::onCancel() {
  if (engine::Node* def = defaultPicture.get()) def->isVisible = true;
  if (engine::Node* over = overPicture.get()) over->isVisible = false;
}

void Button::setText(const std::string& label) {
  for (auto* piece : {&text, &shadow, &highlight}) {
    if (engine::Text* t = piece->get()) t->removeSelf();
    piece->reset();
  }
  engine::Group* g = group.get();
  if (!g) return;
  // On a high-density screen the text is made twice as large and drawn at half scale: size 20
  // becomes a font of 40 scaled by 0.5, which covers 20 units again with finer glyphs.
  const double density = highDensity_ ? 2 : 1;
  const double pieceScale = highDensity_ ? 0.5 : 1;
  engine::TextOptions options;
  options.text = label;
  options.font = style_.font;
  options.fontSize = style_.size.value_or(20) * density;
  auto& display = engine_.display();
  auto place = [&](engine::Text& piece, double dx, double dy) {
    piece.x = style_.offset.x + dx;
    piece.y = style_.offset.y + dy;
    piece.xScale = piece.yScale = pieceScale;
  };
  // The two copies are added before the label, so the label comes last of the three in the group.
  if (style_.emboss) {
    options.color = {1, 1, 1, 140.0 / 255};
    highlight = display.newText(*g, options);
    place(*highlight, 1.5, 1.5);
    options.color = {0, 0, 0, 20.0 / 255};
    shadow = display.newText(*g, options);
    place(*shadow, -1, -1);
  }
  options.color = style_.color;
  text = display.newText(*g, options);
  place(*text, 0, 0);
  text->rotation = style_.rotation;
}

void Button::release(const engine::TouchEvent& event) {
  ButtonEvent e{ButtonPhase::Release, event, this};
  if (onEvent) {
    onEvent(e);
  } else if (onRelease) {
    onRelease(e);
  }
}

void Button::cancelPress(const engine::TouchEvent& event) {
  onCancel();
  if (onEvent) onEvent(ButtonEvent{ButtonPhase::Cancel, event, this});
}

void Button::endFocus(int touchId) {
  auto& touch = engine_.touch();
  // A handler may have given this touch to another object meanwhile; the focus is cleared only if
  // this button still has it.
  if (touch.focus(touchId) == engine::Handle<engine::Node>(group)) touch.clearFocus(touchId);
  focusTouch_.reset();
  isFocus = false;
}

bool Button::heldByFollowedTouch() const {
  // The touch system is asked, because the focus can move elsewhere without any event reaching the
  // button while isFocus still says true.
  return focusTouch_ && engine_.touch().focus(*focusTouch_) == engine::Handle<engine::Node>(group);
}

bool Button::handleTouch(const engine::TouchEvent& event) {
  if (!isActive) return trap;
  // A pressed button follows its one touch: other fingers landing on it or passing over it
  // change nothing until that touch ends.
  if (isFocus && focusTouch_ != event.id) {
    if (heldByFollowedTouch()) return trap;
    // The followed touch went without its end reaching the button: the button is idle again.
    engine::TouchEvent gone = event;
    // The cancel is built from the newly arrived event with id and phase replaced, so its position
    // is the new touch's, not the last one of the touch that went.
    gone.id = *focusTouch_;
    gone.phase = engine::TouchPhase::Cancelled;
    cancelPress(gone);
    focusTouch_.reset();
    isFocus = false;
  }
  if (event.phase == engine::TouchPhase::Began) {
    showPressed(true);
    ButtonEvent e{ButtonPhase::Press, event, this};
    if (onEvent) {
      onEvent(e);
    } else if (onPress) {
      onPress(e);
    }
    // The handler may have removed the button; a gone group takes no focus.
    if (group.alive()) {
      engine_.touch().setFocus(group, event.id);
      focusTouch_ = event.id;
      isFocus = true;
    }
    return trap;
  }
  // Moves and ends of a touch that did not begin here do nothing, but are still answered with
  // trap.
  if (!isFocus) return trap;
  engine::Group* g = group.get();
  // outClick makes every position count as inside, so lifting the finger elsewhere still releases.
  // It also keeps the inClick branch below from running, where sliding off the button counts as a
  // release at once.
  const bool inside = outClick || (g && g->contentBounds().contains({event.x, event.y}));
  if (inClick && !inside) {
    onCancel();
    release(event);
    endFocus(event.id);
    return trap;
  }
  switch (event.phase) {
    case engine::TouchPhase::Moved:
      showPressed(inside);
      if (onMove) onMove(ButtonEvent{ButtonPhase::Move, event, this});
      break;
    case engine::TouchPhase::Ended:
      // The look is restored before the handler runs and the focus ends after it, so a release
      // handler still finds isFocus set.
      onCancel();
      if (inside) release(event);
      endFocus(event.id);
      break;
    case engine::TouchPhase::Cancelled:
      cancelPress(event);
      endFocus(event.id);
      break;
    case engine::TouchPhase::Began: break;
  }
  return trap;
}

bool Button::handleTap(const engine::TapEvent& event) {
  if (isActive && onTap) onTap(event);
  return trap;
}

void Button::lock() {
  if (!click) return;
  onCancel();
  if (engine::Group* g = group.get()) {
    if (touchListener_) g->removeTouchListener(touchListener_);
    if (tapListener_) g->removeTapListener(tapListener_);
  }
  touchListener_ = tapListener_ = 0;
  if (focusTouch_) endFocus(*focusTouch_);
  isFocus = false;
}

void Button::unlock() {
  // A non-zero touchListener_ means the button already listens, so a second unlock adds no
  // duplicate listeners.
  if (!click || touchListener_) return;
  engine::Group* g = group.get();
  if (!g) return;
  // The listeners keep the button alive as long as its group listens.
  auto self = shared_from_this();
  touchListener_ = g->addTouchListener([self](const engine::TouchEvent& e) { return self->handleTouch(e); });
  tapListener_ = g->addTapListener([self](const engine::TapEvent& e) { return self->handleTap(e); });
}

}  // namespace game
