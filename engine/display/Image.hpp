#pragma once
// A picture: a whole image file or one frame of a sprite sheet, shown at width x height.
#include <string>

#include "engine/display/Node.hpp"
#include "engine/display/SpriteSheet.hpp"

namespace engine {

class Image : public Node {
 public:
  Image(Display& display, NodeKind kind = NodeKind::Image) : Node(display, kind) {}
  static bool accepts(NodeKind kind) { return kind == NodeKind::Image || kind == NodeKind::Sprite; }

  /// Display size (the file's size, the frame's untrimmed size, or what the game set).
  double width = 0, height = 0;

  /// The image file, for a picture made from a file ("Player/loading.png").
  const std::string& file() const { return file_; }
  /// The sheet and frame number (1 first) for a sheet picture; null sheet otherwise.
  const SheetRef& sheet() const { return sheet_; }
  int frameIndex() const { return frame_; }
  const SheetFrame* frame() const { return sheet_ ? sheet_->frame(frame_) : nullptr; }
  /// False for a file that could not be read (the object then shows nothing).
  bool loaded() const { return loaded_; }

  Box localBox() const override { return anchoredBox(width, height); }

 protected:
  std::string autoName() const override;

 private:
  friend class Display;
  friend class Sprite;
  std::string file_;
  SheetRef sheet_;
  int frame_ = 0;
  bool loaded_ = false;
};

}  // namespace engine
