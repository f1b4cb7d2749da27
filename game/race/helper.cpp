#include "game/race/helper.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"

namespace game::race {
namespace {

// The dimming layer under the field being edited.
constexpr double kDimAlpha = 180.0 / 255.0;
// A refused name with nothing stored is put back as this.
constexpr const char* kNameWhenNoneStored = "Player";

bool isAsciiLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool isValidPlayerName(std::string_view text) {
  // Bytes are counted: anything outside ASCII fails the letter test before the length matters.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return isAsciiLetterOrDigit(c); }))
    return false;
  return text.size() >= 3 && text.size() <= 10;
}

std::optional<std::string> storedPlayerName(const Registry& registry) {
  if (!registry.game) return std::nullopt;
  const engine::Value& name = (*registry.game)["data"].get("name");
  if (!name.isText() || name.asText().empty()) return std::nullopt;
  return name.asText();
}

void TableMap::add(InputEntry entry) { entries_.push_back(std::move(entry)); }

const InputEntry* TableMap::byBox(const engine::Node* box) const {
  if (!box) return nullptr;
  for (const InputEntry& e : entries_) {
    if (e.box.get() == box) return &e;
  }
  return nullptr;
}

const InputEntry* TableMap::byField(engine::TextFieldHandle field) const {
  for (const InputEntry& e : entries_) {
    if (field && e.field == field) return &e;
  }
  return nullptr;
}

const InputEntry* TableMap::byKind(std::string_view kind) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->kind == kind) return &*it;
  }
  return nullptr;
}

void TableMap::remove(engine::TextFieldHandle field) {
  std::erase_if(entries_, [&](const InputEntry& e) { return e.field == field; });
}

bool Helper::ontouch(const engine::TouchEvent& event) {
  // Only a touch that began on the box opens it: the touch that closes the field on the dimming
  // layer removes that layer, and its end must not fall through and open the field again.
  if (event.phase == engine::TouchPhase::Began) {
    pressTouch_ = event.id;
    pressBox_ = event.target;
  } else if (event.phase == engine::TouchPhase::Ended && event.id == pressTouch_ && event.target == pressBox_) {
    pressTouch_ = -1;
    if (const InputEntry* entry = map_.byBox(event.target.get())) {
      const engine::TextFieldHandle field = entry->field;
      openedBy_ = event.target;
      showInputField(field);
      layDimmer();
    }
  } else if (event.phase == engine::TouchPhase::Cancelled) {
    pressTouch_ = -1;
  }
  return true;
}

void Helper::showInputField(engine::TextFieldHandle field) {
  hideInputField();
  engine::Native& native = r_.engine.native();
  if (!native.exists(field)) return;
  editing_ = field;
  native.setVisible(field, true);
  native.setKeyboardFocus(field);
}

void Helper::hideInputField() {
  if (!editing_) return;
  const engine::TextFieldHandle field = editing_;
  editing_ = {};
  openedBy_.reset();
  engine::Native& native = r_.engine.native();
  native.setVisible(field, false);
  removeDimmer();
  if (const InputEntry* entry = map_.byField(field)) {
    if (engine::Text* label = entry->label.get()) label->setText(native.text(field));
  }
}

void Helper::onUserInput(const engine::UserInputEvent& event) {
  if (event.phase != "ended" && event.phase != "submitted") return;
  // Taking the keyboard away below reports "ended" once more: only the edited field counts, once.
  if (!editing_ || event.field != editing_) return;
  engine::Native& native = r_.engine.native();
  if (isValidPlayerName(event.text)) {
    if (r_.game) (*r_.game)["data"].set("name", event.text);
  } else {
    native.showAlert("", kNameRuleAlert, {"OK"});
    native.setText(event.field, storedPlayerName(r_).value_or(kNameWhenNoneStored));
  }
  hideInputField();
  if (native.keyboardFocus() == event.field) native.setKeyboardFocus({});
}

void Helper::removeAll() {
  // The scene is going: the field closes as it is, without the name rule (removing a field takes
  // its keyboard without reporting "ended").
  editing_ = {};
  openedBy_.reset();
  removeDimmer();
  engine::Native& native = r_.engine.native();
  for (const InputEntry& e : map_.entries()) native.removeTextField(e.field);
  map_ = TableMap{};
  pressTouch_ = -1;
  pressBox_.reset();
}

void Helper::layDimmer() {
  removeDimmer();
  engine::Display& display = r_.engine.display();
  engine::Group& native = display.layer(engine::Layer::Native);
  dimmer_ = display.newRect(native, r_._W / 2, r_._H / 2, r_._W, r_._H);
  dimmer_->setFillColor(0, 0, 0, kDimAlpha);
  dimmer_->setName("inputDimmer");
  // Above every display object, beneath the native fields and alerts.
  native.insert(0, dimmer_);
  dimmer_->addTouchListener([this](const engine::TouchEvent& event) {
    if (event.phase == engine::TouchPhase::Began) {
      const engine::TextFieldHandle field = editing_;
      // Losing the keyboard makes the field report "ended", which runs the name rule.
      if (field && r_.engine.native().keyboardFocus() == field) r_.engine.native().setKeyboardFocus({});
      hideInputField();
    }
    return true;
  });
  dimmer_->addTapListener([](const engine::TapEvent&) { return true; });
}

void Helper::removeDimmer() {
  if (engine::Rect* dimmer = dimmer_.get()) dimmer->removeSelf();
  dimmer_.reset();
}
}  // namespace game::race
