#pragma once
// A text in a font and size; its size is measured by the display's text metrics.
#include <string>

#include "engine/display/Node.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextOptions {
  std::string text;
  double x = 0, y = 0;
  /// Font name as the game uses it ("Arista"); empty for the default font.
  std::string font;
  double fontSize = 20;
  /// A wrap width (0 = one line per "\n"-separated line).
  double width = 0;
  TextAlign align = TextAlign::Center;
  Color color{1, 1, 1, 1};
};

class Text : public Node {
 public:
  explicit Text(Display& display) : Node(display, NodeKind::Text) {}
  static bool accepts(NodeKind kind) { return kind == NodeKind::Text; }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const std::string& font() const { return font_; }
  void setFont(std::string font);
  double fontSize() const { return fontSize_; }
  void setFontSize(double size);
  double wrapWidth() const { return wrapWidth_; }
  TextAlign align = TextAlign::Center;
  Color color{1, 1, 1, 1};
  void setFillColor(double r, double g, double b, double a = 1) { color = {r, g, b, a}; }

  /// Measured size in content units.
  double width() const;
  double height() const;

  Box localBox() const override { return anchoredBox(width(), height()); }

 protected:
  std::string autoName() const override { return text_; }

 private:
  friend class Display;
  void measure() const;
  std::string text_;
  std::string font_;
  double fontSize_ = 20;
  double wrapWidth_ = 0;
  mutable bool measured_ = false;
  mutable double width_ = 0, height_ = 0;
};

}  // namespace engine
