#pragma once
// An animated picture: named sequences of sheet frames played at an even pace.
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Image.hpp"

namespace engine {

struct SpriteSequence {
  std::string name;
  /// Frame numbers of the sheet (1 first), in playing order.
  std::vector<int> frames;
  /// One pass over all frames, in ms.
  double time = 1000;
  /// Passes to play: 0 repeats forever; n plays n passes and stops on the last frame.
  int loopCount = 0;
};

class Sprite : public Image {
 public:
  explicit Sprite(Display& display) : Image(display, NodeKind::Sprite) {}
  static bool accepts(NodeKind kind) { return kind == NodeKind::Sprite; }

  /// Chooses a sequence by name (unknown names are ignored) and rests on its first frame.
  void setSequence(const std::string& name);
  const std::string& sequence() const;
  void play();
  void pause();
  bool isPlaying() const { return playing_; }
  /// Shows the n-th frame of the current sequence (1 first, clamped) and restarts timing there.
  void setFrame(int n);
  /// Position in the current sequence, 1 first.
  int frame() const { return seqFrame_ + 1; }
  int numFrames() const;
  /// Called when a sequence that plays a set number of passes has finished.
  std::function<void(Sprite&)> onEnded;

  /// Moves the animation to the application time nowMs.
  void advance(double nowMs);

 private:
  friend class Display;
  void showSheetFrame();
  std::vector<SpriteSequence> sequences_;
  size_t current_ = 0;
  int seqFrame_ = 0;
  bool playing_ = false;
  double startTime_ = 0;  // application time at which frame seqFrame_ began to show
  double lastNow_ = 0;
  int startFrame_ = 0;
};

/// A sequence from frame names of a sheet; names the sheet lacks are left out.
SpriteSequence sequenceOf(const SpriteSheet& sheet, std::string name, const std::vector<std::string>& frameNames,
                          double time, int loopCount);

}  // namespace engine
