#pragma once
// A group of pictures loaded from files, one shown at a time: flips frame by frame or stops on
// a chosen picture.
#include "engine/display/Group.hpp"

namespace engine {

class ImageStack : public Group {
 public:
  explicit ImageStack(Display& display) : Group(display, NodeKind::ImageStack) {}
  static bool accepts(NodeKind kind) { return kind == NodeKind::ImageStack; }

  int numFrames() const { return static_cast<int>(numChildren()); }
  /// The shown picture, 1 first.
  int currentFrame() const { return current_; }
  /// Stops flipping and shows picture n (clamped to 1..numFrames).
  void stopAtFrame(int n);
  void nextFrame();
  void previousFrame();
  /// Flips one picture per frame until stopped.
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  /// One frame of flipping when playing.
  void advance();

 private:
  void show(int n);
  int current_ = 1;
  bool playing_ = false;
};

}  // namespace engine
