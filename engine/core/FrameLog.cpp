#include "engine/core/FrameLog.hpp"

#include <cmath>

namespace engine {

FrameLog::~FrameLog() {
  if (!file_) return;
  if (pending_) writePending(0, 0);
  std::fclose(file_);
}

bool FrameLog::open(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  if (file_) std::fclose(file_);
  file_ = f;
  return true;
}

double FrameLog::microsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void FrameLog::updateBegins() {
  if (!file_) return;
  if (pending_) writePending(0, 0);  // the previous frame was not drawn
  updateStart_ = Clock::now();
}

void FrameLog::updateEnds(long long frame) {
  if (!file_) return;
  updateUs_ = microsSince(updateStart_);
  frame_ = frame;
  pending_ = true;
}

void FrameLog::drawn(double drawUs, double presentUs) {
  if (!file_ || !pending_) return;
  writePending(drawUs, presentUs);
}

void FrameLog::writePending(double drawUs, double presentUs) {
  pending_ = false;
  std::fprintf(file_, "%lld %lld %lld %lld\n", frame_, std::llround(updateUs_), std::llround(drawUs),
               std::llround(presentUs));
  // The first line goes out at once: a reader of the record learns when the first picture was up.
  if (!wroteFirst_) {
    wroteFirst_ = true;
    std::fflush(file_);
  }
}

}  // namespace engine
