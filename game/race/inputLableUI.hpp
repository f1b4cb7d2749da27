#pragma once
// `inputLableUI` (`inputUI`): the name field widget. A white box in a scene shows a text; a touch
// on it opens a native text field with the keyboard in the same place, over a dimming layer, and
// closing it puts the field's text on the box. The shared bookkeeping and the editing behaviour
// live in `helper`.
#include <string>

#include "engine/display/Group.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"
#include "engine/native/Native.hpp"
#include "game/race/helper.hpp"

namespace game {
class Registry;
}

namespace game::race {

/// Where a field or a label goes: its centre, its size and the label's text size (`front`).
struct InputFieldParams {
  double x = 0, y = 0;
  double width = 0, height = 0;
  double front = 20;
};

/// What `createInputField` returns: the box, with the field and the label it was made with.
struct InputBox {
  engine::Handle<engine::Rect> box;
  engine::TextFieldHandle field;
  engine::Handle<engine::Text> label;

  /// Sets the label's text (the native field keeps its own).
  void setText(const std::string& text) const;
  explicit operator bool() const { return box.alive(); }
};

class InputLableUI {
 public:
  explicit InputLableUI(Registry& registry);
  InputLableUI(const InputLableUI&) = delete;
  InputLableUI& operator=(const InputLableUI&) = delete;

  /// A white box of the given size centred at (x, y), with an empty black label of size `front`
  /// on it (both put into `group`), and a hidden native field of the same size in the same place.
  /// The native field starts empty and keeps its last text between openings.
  InputBox createInputField(const InputFieldParams& params, engine::Group& group, const std::string& kind);
  /// A black text in the system font, of size `front`, at (x, y), put into `group`.
  engine::Handle<engine::Text> createLabel(const std::string& text, const InputFieldParams& params,
                                           engine::Group& group);

  Helper& helper() { return helper_; }

 private:
  Registry& r_;
  Helper helper_;
};

}  // namespace game::race
