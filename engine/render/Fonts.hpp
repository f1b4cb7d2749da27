#pragma once
// Fonts by the names the game uses: "fonts/<name>.ttc", then "fonts/<name>.ttf" in the resource
// folder, else the CJK-capable system font (logged once per name). Also the text metrics that
// both backends share, so a headless run lays texts out exactly as the window does.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/ResourcePaths.hpp"
#include "engine/display/TextMetrics.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The font every missing name falls back to.
inline constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class Fonts {
 public:
  /// Starts the font engine; ok() is false when it or the fallback font cannot be used.
  Fonts(const ResourcePaths& resources, Log& log);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  bool ok() const { return ok_; }
  /// An open font at a whole pixel size (at least 1); nullptr when nothing could be opened.
  TTF_Font* font(const std::string& name, int pixelSize);
  /// The file a font name resolves to.
  std::string pathFor(const std::string& name);

 private:
  const ResourcePaths& resources_;
  Log& log_;
  bool ok_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
  std::map<std::string, std::string> paths_;
};

/// Text sizes from the real fonts (lines 1.2 em apart, wrapped at a width when one is set).
class FontTextMetrics : public TextMetrics {
 public:
  explicit FontTextMetrics(std::shared_ptr<Fonts> fonts) : fonts_(std::move(fonts)) {}
  TextSize measure(const std::string& font, double fontSize, const std::string& text, double wrapWidth) const override;

 private:
  std::shared_ptr<Fonts> fonts_;
  mutable std::map<std::string, TextSize> cache_;
};

/// Splits a text into the lines it is drawn in: at "\n" and, with a wrap width, between words
/// (or anywhere inside a word that is wider than the width).
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int wrapPixels);

}  // namespace engine
