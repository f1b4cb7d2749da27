#pragma once
// `G_plugin/NumToString`: a text factory whose texts show numbers with their digits grouped in
// threes ("1,234,567") and remember the value they were given.
#include <memory>

#include "engine/display/Display.hpp"
#include "engine/storage/Value.hpp"

namespace game {

class NumberText {
 public:
  engine::Handle<engine::Text> text;
  /// The value last given to setText (nil before).
  engine::Value textNow;
  bool isNumber = false;

  /// Shows a whole number grouped in threes, anything else unchanged.
  void setText(const engine::Value& value);
  /// The value last given to setText, or the shown text when there was none.
  engine::Value getText() const;
};

class NumToString {
 public:
  explicit NumToString(engine::Display& display) : display_(display) {}
  /// The platform's own text factory.
  engine::Handle<engine::Text> defaultNewText(engine::Group& parent, const engine::TextOptions& options) {
    return display_.newText(parent, options);
  }
  /// The same text with setText and getText.
  std::shared_ptr<NumberText> newText(engine::Group& parent, const engine::TextOptions& options);

 private:
  engine::Display& display_;
};

}  // namespace game
