/*
 * Opens fonts on demand, breaks text into lines and measures the result. A measurement asks the
 * shared font store for a font, which resolves the name to a path and opens it once per size, then
 * wraps the text and combines the line widths and heights. Paths, open fonts and sizes are each
 * remembered, so a repeated request does no font work.
 */
#include "engine/render/Fonts.hpp"

#include <SDL_ttf.h>

#include <cmath>
#include <vector>

namespace engine {

Fonts::Fonts(const ResourcePaths& resources, Log& log) : resources_(resources), log_(log) {
  ok_ = TTF_WasInit() || TTF_Init() == 0;
  if (!ok_) log_.line(std::string("fonts unavailable: ") + TTF_GetError());
}

// The fonts handed out belong to this object: callers must not close them or use them after it is
// gone.
Fonts::~Fonts() {
  for (auto& [key, font] : open_) {
    if (font) TTF_CloseFont(font);
  }
}

std::string Fonts::pathFor(const std::string& name) {
  if (auto it = paths_.find(name); it != paths_.end()) return it->second;
  std::string path;
  if (!name.empty()) {
    for (const char* ext : {".ttc", ".ttf"}) {
      std::string candidate = "fonts/" + name + ext;
      if (resources_.exists(candidate)) {
        path = resources_.resolve(candidate);
        break;
      }
    }
    if (path.empty()) log_.line("font " + name + " not found, using " + kFallbackFont);
  }
  if (path.empty()) path = kFallbackFont;
  paths_[name] = path;
  return path;
}

TTF_Font* Fonts::font(const std::string& name, int pixelSize) {
  if (!ok_) return nullptr;
  pixelSize = std::max(1, pixelSize);
  auto key = std::make_pair(name, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  const std::string path = pathFor(name);
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  // Covers a file that exists but cannot be opened as a font.
  if (!font && path != kFallbackFont) font = TTF_OpenFont(kFallbackFont, pixelSize);
  if (!font) log_.line("font unreadable: " + path);
  // A failure is stored as null too, so it is neither retried nor logged again.
  open_[key] = font;
  return font;
}

namespace {
int widthOf(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Byte length of the UTF-8 sequence starting with c.
size_t sequenceLength(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }
}  // namespace

std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int wrapPixels) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (wrapPixels <= 0 || !font || widthOf(font, paragraph) <= wrapPixels) {
      lines.push_back(paragraph);
    } else {
      // Greedy: add characters while the line fits; break at the last space when there is one.
      std::string line;
      size_t lastSpace = std::string::npos;
      for (size_t i = 0; i < paragraph.size();) {
        // The clamp keeps a sequence cut off at the end of the text from reaching past it.
        size_t len = std::min(sequenceLength(static_cast<unsigned char>(paragraph[i])), paragraph.size() - i);
        std::string next = line + paragraph.substr(i, len);
        // An empty line accepts any character, however wide, so each line holds at least one and
        // the loop ends.
        if (!line.empty() && widthOf(font, next) > wrapPixels) {
          // If four characters fit, "ab cd" overflows at "d" with "ab c" held: "ab" is pushed and
          // "c" carries over, giving "cd". When the overflowing character is itself a space, the
          // held line already ends at a word and goes out whole.
          if (lastSpace != std::string::npos && paragraph[i] != ' ') {
            lines.push_back(line.substr(0, lastSpace));
            line = line.substr(lastSpace + 1);
          } else {
            lines.push_back(line);
            line.clear();
          }
          lastSpace = std::string::npos;
          if (paragraph[i] == ' ') {
            i += 1;
            continue;
          }
          // The index stays put, so the same character is tried again on the shortened line.
          continue;
        }
        // The byte index the space will have once it is appended below.
        if (paragraph[i] == ' ') lastSpace = line.size();
        line = next;
        i += len;
      }
      lines.push_back(line);
    }
    // Checked after the push, so empty text gives one empty line and a trailing newline adds one.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

TextSize FontTextMetrics::measure(const std::string& fontName, double fontSize, const std::string& text,
                                  double wrapWidth) const {
  const int pixels = std::max(1, static_cast<int>(std::lround(fontSize)));
  std::string key = fontName + '\x1f' + std::to_string(pixels) + '\x1f' + std::to_string(wrapWidth) + '\x1f' + text;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  TTF_Font* font = fonts_->font(fontName, pixels);
  // The estimate is not cached, so it never stands in for a real measurement.
  if (!font) return EstimatedTextMetrics().measure(fontName, fontSize, text, wrapWidth);
  auto lines = layoutLines(font, text, static_cast<int>(std::floor(wrapWidth)));
  int widest = 0;
  for (auto& line : lines) widest = std::max(widest, widthOf(font, line));
  const double lineHeight = std::max<double>(TTF_FontLineSkip(font), std::ceil(pixels * 1.2));
  // With a wrap width set, that width is reported even if the lines are narrower.
  TextSize size{wrapWidth > 0 ? wrapWidth : static_cast<double>(widest),
                lineHeight * static_cast<double>(lines.size())};
  // A single line takes the font's own height, not the line spacing.
  if (lines.size() == 1) size.height = std::max<double>(TTF_FontHeight(font), pixels);
  if (cache_.size() > 4096) cache_.clear();
  cache_[key] = size;
  return size;
}

}  // namespace engine
