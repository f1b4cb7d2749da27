#pragma once
// The frame-time record (--frame-log FILE): one line a frame, "FRAME UPDATE DRAW PRESENT",
// the frame number and the three times in whole microseconds (draw and present are 0 for a
// frame nothing drew, as in headless mode).
#include <chrono>
#include <cstdio>
#include <string>

namespace engine {

class FrameLog {
 public:
  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  /// Starts writing to the file (replacing it); false when it cannot be written.
  bool open(const std::string& path);
  bool active() const { return file_ != nullptr; }

  /// A frame's update begins and ends (the frame loop).
  void updateBegins();
  void updateEnds(long long frame);
  /// The frame just updated was drawn and presented (a windowed backend).
  void drawn(double drawUs, double presentUs);

  using Clock = std::chrono::steady_clock;
  static double microsSince(Clock::time_point start);

 private:
  void writePending(double drawUs, double presentUs);

  std::FILE* file_ = nullptr;
  Clock::time_point updateStart_{};
  bool pending_ = false;
  bool wroteFirst_ = false;
  long long frame_ = 0;
  double updateUs_ = 0;
};

}  // namespace engine
