/*
 * Wraps a text from the display so that it formats numbers and keeps the value it was given, even
 * when the text object itself is gone.
 */
#include "game/shell/ui/NumToString.hpp"

#include <cmath>

#include "game/shell/ui/Utilities.hpp"

namespace game {

void NumberText::setText(const engine::Value& value) {
  textNow = value;
  isNumber = value.isNumber();
  engine::Text* t = text.get();
  if (!t) return;
  if (isNumber) {
    const double n = value.asNumber();
    // 1234 equals its truncation and goes through Number::toString; 1234.5 does not and goes
    // through numberText.
    t->setText(n == std::trunc(n) ? Number::toString(n) : numberText(n));
  } else {
    t->setText(value.isText() ? value.asText() : "");
  }
}

engine::Value NumberText::getText() const {
  if (!textNow.isNil()) return textNow;
  engine::Text* t = text.get();
  return t ? engine::Value(t->text()) : engine::Value();
}

std::shared_ptr<NumberText> NumToString::newText(engine::Group& parent, const engine::TextOptions& options) {
  auto made = std::make_shared<NumberText>();
  made->text = defaultNewText(parent, options);
  return made;
}

}  // namespace game
