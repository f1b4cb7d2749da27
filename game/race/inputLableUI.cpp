/*
 * Builds a name field from a white box, a black label and a hidden native text field at the same
 * coordinates, and ties them together through the helper. Touches on the box and editing events
 * from the field both go to that helper, which decides when the field opens and closes.
 */
#include "game/race/inputLableUI.hpp"

#include "engine/Engine.hpp"
#include "game/shell/Registry.hpp"

namespace game::race {

void InputBox::setText(const std::string& text) const {
  // Does nothing once the label is gone.
  if (engine::Text* t = label.get()) t->setText(text);
}

InputLableUI::InputLableUI(Registry& registry) : r_(registry), helper_(registry) {}

InputBox InputLableUI::createInputField(const InputFieldParams& params, engine::Group& group, const std::string& kind) {
  engine::Display& display = r_.engine.display();
  InputBox made;
  made.box = display.newRect(group, params.x, params.y, params.width, params.height);
  made.box->setFillColor(1, 1, 1, 1);
  made.box->setName("input_" + kind);
  made.label = createLabel("", params, group);

  engine::TextFieldOptions options;
  options.x = params.x;
  options.y = params.y;
  options.width = params.width;
  options.height = params.height;
  options.fontSize = params.front;
  engine::Native& native = r_.engine.native();
  // The listener captures this, so the widget has to outlive its native fields.
  made.field =
      native.newTextField(options, [this](const engine::UserInputEvent& event) { helper_.onUserInput(event); });
  native.setVisible(made.field, false);

  made.box->addTouchListener([this](const engine::TouchEvent& event) { return helper_.ontouch(event); });
  // Helper::ontouch finds the field through this entry; without it a touch would be consumed and
  // open nothing.
  helper_.tableMap().add(InputEntry{made.box, made.field, made.label, kind});
  return made;
}

engine::Handle<engine::Text> InputLableUI::createLabel(const std::string& text, const InputFieldParams& params,
                                                       engine::Group& group) {
  engine::TextOptions options;
  options.text = text;
  options.x = params.x;
  options.y = params.y;
  options.fontSize = params.front;
  options.color = {0, 0, 0, 1};
  return r_.engine.display().newText(group, options);
}

}  // namespace game::race
