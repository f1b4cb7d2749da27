#pragma once
// How big a text is. The renderer's font engine gives real figures; the estimate below serves
// where no font engine is wired in.
#include <string>

namespace engine {

struct TextSize {
  double width = 0;
  double height = 0;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  /// Size of a text in content units; wrapWidth 0 means only "\n" breaks lines.
  virtual TextSize measure(const std::string& font, double fontSize, const std::string& text,
                           double wrapWidth) const = 0;
};

/// A font-free estimate: Latin characters 0.55 em wide, wide (CJK) characters 1 em, lines 1.2 em.
class EstimatedTextMetrics : public TextMetrics {
 public:
  TextSize measure(const std::string& font, double fontSize, const std::string& text, double wrapWidth) const override;
};

}  // namespace engine
