// Behaviour of the leaf node types: pictures, sprites, texts, shapes and image stacks.
#include <algorithm>
#include <cmath>

#include "engine/display/Display.hpp"

namespace engine {

std::string Image::autoName() const {
  if (const SheetFrame* f = frame()) return f->name;
  return file_;
}

// --- Sprite ---

void Sprite::setSequence(const std::string& name) {
  // The first sequence with this name wins. A match rewinds to its first frame and stops playback,
  // so play() must follow to animate it; an unknown name changes nothing.
  for (size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i].name == name) {
      current_ = i;
      seqFrame_ = 0;
      playing_ = false;
      showSheetFrame();
      return;
    }
  }
}

const std::string& Sprite::sequence() const {
  static const std::string none;
  return sequences_.empty() ? none : sequences_[current_].name;
}

int Sprite::numFrames() const { return sequences_.empty() ? 0 : static_cast<int>(sequences_[current_].frames.size()); }

void Sprite::play() {
  if (playing_ || sequences_.empty()) return;
  playing_ = true;
  // Playback is computed from this start time and start frame, not counted up per call, so skipped
  // or uneven updates do not make it drift.
  startTime_ = display().animationNow();
  startFrame_ = seqFrame_;
}

void Sprite::pause() {
  if (!playing_) return;
  // Catches up to the present frame before stopping. This can reach the end of the last loop and
  // so run onEnded.
  advance(display().animationNow());
  playing_ = false;
}

void Sprite::setFrame(int n) {
  const int count = numFrames();
  if (count == 0) return;
  // Callers count frames from 1, seqFrame_ from 0: with 8 frames, 0 and 1 both give index 0, and
  // 20 gives 7. Resetting the start values lets a playing sprite carry on from the new frame.
  seqFrame_ = std::clamp(n, 1, count) - 1;
  startFrame_ = seqFrame_;
  startTime_ = display().animationNow();
  showSheetFrame();
}

void Sprite::advance(double nowMs) {
  if (!playing_ || sequences_.empty()) return;
  const SpriteSequence& seq = sequences_[current_];
  const int count = static_cast<int>(seq.frames.size());
  if (count == 0) return;
  const double frameTime = seq.time > 0 ? seq.time / count : 1;
  // With 8 frames in 800, each lasts 100; starting from index 2, a time of 250 gives 2 steps and
  // absolute 4. The small addend keeps a quotient that rounding left just under a whole number
  // from losing a step.
  const long long steps = static_cast<long long>(std::floor((nowMs - startTime_) / frameTime + 1e-9));
  const long long absolute = startFrame_ + std::max(0LL, steps);
  // The start frame counts towards the loops: 2 loops of 8 frames end at absolute 16, whatever
  // index playback began on. The last frame then stays shown. A loopCount of 0 or less never ends.
  if (seq.loopCount > 0 && absolute >= static_cast<long long>(seq.loopCount) * count) {
    seqFrame_ = count - 1;
    playing_ = false;
    showSheetFrame();
    if (onEnded) {
      // Calling a copy keeps the running function alive if onEnded is reassigned meanwhile.
      // playing_ is already false here, so the callback can start playback again, and no member is
      // touched after it returns.
      auto callback = onEnded;  // the callback may replace onEnded or remove the sprite
      callback(*this);
    }
    return;
  }
  const int next = static_cast<int>(absolute % count);
  if (next != seqFrame_) {
    seqFrame_ = next;
    showSheetFrame();
  }
}

void Sprite::showSheetFrame() {
  if (sequences_.empty() || sequences_[current_].frames.empty() || !sheet_) return;
  frame_ = sequences_[current_].frames[static_cast<size_t>(seqFrame_)];
  if (const SheetFrame* f = sheet_->frame(frame_)) {
    width = f->sourceWidth;
    height = f->sourceHeight;
  }
}

SpriteSequence sequenceOf(const SpriteSheet& sheet, std::string name, const std::vector<std::string>& frameNames,
                          double time, int loopCount) {
  SpriteSequence seq{std::move(name), {}, time, loopCount};
  for (auto& frameName : frameNames) {
    // Index 0 means the sheet has no such frame, as frame numbers start at 1. Unknown names are
    // dropped, and the rest share the full time: 3 found of 4 in 600 show for 200 each, not 150.
    if (int index = sheet.frameIndex(frameName)) seq.frames.push_back(index);
  }
  return seq;
}

// --- Text ---

void Text::setText(std::string text) {
  text_ = std::move(text);
  measured_ = false;
}
void Text::setFont(std::string font) {
  font_ = std::move(font);
  measured_ = false;
}
void Text::setFontSize(double size) {
  fontSize_ = size;
  measured_ = false;
}
double Text::width() const {
  measure();
  return width_;
}
double Text::height() const {
  measure();
  return height_;
}
void Text::measure() const {
  // The setters only clear this flag, so several changes in a row cost one measurement, made when
  // a size is next asked for.
  if (measured_) return;
  TextSize size = display().textMetrics().measure(font_, fontSize_, text_, wrapWidth_);
  width_ = size.width;
  height_ = size.height;
  measured_ = true;
}

// --- Shapes ---

bool Circle::hitsContentPoint(Point p) const {
  if (auto clip = contentClip(); clip && !clip->contains(p)) return false;
  Affine m = contentTransform();
  if (m.determinant() == 0) return false;
  Point local = m.inverse().apply(p);
  Box box = localBox();
  const double dx = local.x - box.centerX(), dy = local.y - box.centerY();
  // The distance is compared in local space, so a circle under uneven scaling is hit as the
  // ellipse it appears as.
  return dx * dx + dy * dy <= radius * radius;
}

Box Line::localBox() const {
  // Starting from a zero box keeps the line's own origin inside the result. Points (10, 0) and
  // (10, 20) with stroke 4 give -2, -2 to 12, 22.
  Box box{0, 0, 0, 0};
  for (auto& p : points) box = box.united({p.x, p.y, p.x, p.y});
  const double half = strokeWidth / 2;
  return {box.left - half, box.top - half, box.right + half, box.bottom + half};
}

// --- Image stack ---

void ImageStack::stopAtFrame(int n) {
  playing_ = false;
  show(n);
}

void ImageStack::nextFrame() { show(current_ >= numFrames() ? 1 : current_ + 1); }

void ImageStack::previousFrame() { show(current_ <= 1 ? numFrames() : current_ - 1); }

void ImageStack::advance() {
  if (playing_) nextFrame();
}

void ImageStack::show(int n) {
  if (numFrames() == 0) return;
  current_ = std::clamp(n, 1, numFrames());
  // Overwrites the visibility of every child, so a child's own isVisible setting does not survive
  // a frame change.
  for (size_t i = 0; i < numChildren(); ++i) child(i)->isVisible = static_cast<int>(i) == current_ - 1;
}

}  // namespace engine
