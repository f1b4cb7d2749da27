#pragma once
// The virtual application clock. Nothing in the engine reads the wall clock except the SDL
// backend's time feed; everything else asks this clock.
namespace engine {

class Clock {
 public:
  /// Application time in ms: the sum of the frames run so far (suspended time excluded).
  double now() const { return now_; }
  /// Every ms the backend has fed, suspended time included (a base for the device's date).
  double fedTotal() const { return fedTotal_; }
  /// Number of frames run.
  long long frames() const { return frames_; }

  void advanceFrame(double dtMs) {
    now_ += dtMs;
    ++frames_;
  }
  void feed(double dtMs) { fedTotal_ += dtMs; }

 private:
  double now_ = 0;
  double fedTotal_ = 0;
  long long frames_ = 0;
};

}  // namespace engine
