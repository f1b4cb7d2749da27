/*
 * Estimates a text's size in one pass over its UTF-8 bytes, adding up advances and counting lines;
 * the font name plays no part.
 */
#include "engine/display/TextMetrics.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

TextSize EstimatedTextMetrics::measure(const std::string&, double fontSize, const std::string& text,
                                       double wrapWidth) const {
  double widest = 0, line = 0;
  int lines = 1;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      ++i;
      continue;
    }
    // The lead byte tells how many bytes the character takes.
    int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    double advance = (length >= 3 ? 1.0 : 0.55) * fontSize;
    // At size 20 and wrap width 25, two Latin characters (22) fit and a third (33) starts a new
    // line. A character wider than the limit still gets a line, without an empty one before it.
    if (wrapWidth > 0 && line + advance > wrapWidth && line > 0) {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
    }
    line += advance;
    i += static_cast<size_t>(length);
  }
  widest = std::max(widest, line);
  if (wrapWidth > 0) widest = wrapWidth;
  return {std::ceil(widest), std::ceil(lines * fontSize * 1.2)};
}

}  // namespace engine
