#pragma once
// `helper`, the bookkeeping and the behaviour behind the name fields of `inputLableUI`: the map
// shared by every field (box -> native field -> label, kind -> native field), the one field being
// edited with the dimming layer under it, and the name rule that decides what the game record
// keeps when editing ends.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"
#include "engine/input/TouchEvent.hpp"
#include "engine/native/Native.hpp"

namespace game {
class Registry;
}

namespace game::race {

/// A player's name is 3 to 10 ASCII letters or digits.
bool isValidPlayerName(std::string_view text);

/// The name stored in the game record, when there is one (a non-empty text).
std::optional<std::string> storedPlayerName(const Registry& registry);

/// The alert shown when a typed name breaks the rule.
inline constexpr const char* kNameRuleAlert = "A name is between 3 to 10 characters (numbers and letters only).";

/// One field as the map knows it.
struct InputEntry {
  /// The white box in the scene that opens the field.
  engine::Handle<engine::Rect> box;
  /// The native text field above every display object.
  engine::TextFieldHandle field;
  /// The label on the box that shows the field's text while it is closed.
  engine::Handle<engine::Text> label;
  /// The kind given at creation ("name").
  std::string kind;
};

/// The map shared by all fields: each entry links a box, its native field, its label and its kind.
class TableMap {
 public:
  void add(InputEntry entry);
  /// The entry of a box, of a native field, or the last one made for a kind (null when none).
  const InputEntry* byBox(const engine::Node* box) const;
  const InputEntry* byField(engine::TextFieldHandle field) const;
  const InputEntry* byKind(std::string_view kind) const;
  /// Forgets a field's entry.
  void remove(engine::TextFieldHandle field);
  const std::vector<InputEntry>& entries() const { return entries_; }

 private:
  std::vector<InputEntry> entries_;
};

class Helper {
 public:
  explicit Helper(Registry& registry) : r_(registry) {}
  Helper(const Helper&) = delete;
  Helper& operator=(const Helper&) = delete;

  /// The shared map.
  TableMap& tableMap() { return map_; }

  /// The box's touch listener: a touch that began and ends on the box opens its field and lays
  /// the dimming layer. Consumes every touch on the box.
  bool ontouch(const engine::TouchEvent& event);
  /// Closes the field being edited, if any, then makes `field` the edited one, shows it and gives
  /// it the keyboard.
  void showInputField(engine::TextFieldHandle field);
  /// Hides the field being edited, removes the dimming layer and copies the field's text into its
  /// label. Nothing when no field is being edited.
  void hideInputField();
  /// The native field's editing listener: on "ended" or "submitted" of the edited field it applies
  /// the name rule, closes the field and takes the keyboard away.
  void onUserInput(const engine::UserInputEvent& event);

  /// Closes the field being edited (keeping its text as it is) and removes every field made in the
  /// scene that is going, with its native field.
  void removeAll();

  engine::TextFieldHandle editing() const { return editing_; }
  bool dimmed() const { return static_cast<bool>(dimmer_); }

 private:
  void layDimmer();
  void removeDimmer();
  Registry& r_;
  TableMap map_;
  engine::TextFieldHandle editing_;
  /// The box that opened the edited field.
  engine::Handle<engine::Node> openedBy_;
  engine::Handle<engine::Rect> dimmer_;
  /// The touch that began on a box, and that box.
  int pressTouch_ = -1;
  engine::Handle<engine::Node> pressBox_;
};

}  // namespace game::race
