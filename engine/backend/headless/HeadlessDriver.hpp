#pragma once
// The headless backend's time: only what the script asks, in fixed 1000/60 ms frames.
#include "engine/automation/ScriptRunner.hpp"

namespace engine {

class Engine;

class HeadlessDriver : public ScriptDriver {
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;
  explicit HeadlessDriver(Engine& engine) : engine_(engine) {}

  void advance(double ms) override;
  void frame() override;
  bool screenshot(const std::string& path, std::string* error) override;
  /// Renders screenshots; set by whoever owns an offscreen renderer.
  void setScreenshotter(std::function<bool(const std::string&, std::string*)> shot) { shot_ = std::move(shot); }

 private:
  Engine& engine_;
  double fedMs_ = 0;      // every ms asked for
  long long frames_ = 0;  // frames run for it
  std::function<bool(const std::string&, std::string*)> shot_;
};

}  // namespace engine
