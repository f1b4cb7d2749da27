#pragma once
// The frame table of one texture. A trimmed frame keeps its untrimmed box: it is drawn at
// (sourceX, sourceY) inside sourceWidth x sourceHeight, which is the size of objects made from it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SheetFrame {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
};

class SpriteSheet {
 public:
  /// Reads a frame table ({"texture", "width", "height", "frames": [...]}); nothing and a reason
  /// in *error when it is malformed.
  static std::optional<SpriteSheet> fromJson(std::string_view text, std::string* error);
  /// A table made in code (pieces cut from one image file). Frames keep their order; a frame
  /// whose source size is 0 takes its rectangle's size.
  static SpriteSheet fromFrames(std::string texture, int width, int height, std::vector<SheetFrame> frames);
  /// The table path beside a texture: "Player/wall.png" -> "Player/wall.sheet.json".
  static std::string tablePathFor(const std::string& texturePath);

  const std::string& texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int frameCount() const { return static_cast<int>(frames_.size()); }
  /// Frame by number, 1 first; nullptr out of range.
  const SheetFrame* frame(int index) const;
  /// Frame number by name, 0 when the table has no such frame.
  int frameIndex(const std::string& name) const;

  /// The texture path as the game names it (may differ from the table's "texture").
  void setTexture(std::string path) { texture_ = std::move(path); }

 private:
  std::string texture_;
  int width_ = 0, height_ = 0;
  std::vector<SheetFrame> frames_;
  std::map<std::string, int> byName_;
};

using SheetRef = std::shared_ptr<const SpriteSheet>;

}  // namespace engine
