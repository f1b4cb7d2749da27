#pragma once
// An engine over the kit's small fixture sheets (tests/data/ui), with the log captured and
// helpers to step frames and send touches.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "game/shell/ui/Ui.hpp"

namespace uitest {

inline engine::Config fixtureConfig(const std::string& resources = VELMIDASH_TEST_DATA "/ui") {
  engine::Config c;
  c.resourcesDir = resources;
  return c;
}

struct UiFixture : ::testing::Test {
  engine::Engine engine;
  engine::Display& display = engine.display();
  engine::Group& scene = display.layer(engine::Layer::Scene);
  game::Ui ui{engine};
  engine::SheetRef kit = display.sheet("kit.png");
  std::vector<std::string> logged;

  explicit UiFixture(engine::Config config = fixtureConfig()) : engine(std::move(config)) {
    engine.log().setEcho(false);
    engine.log().addSink([this](std::string_view line) { logged.emplace_back(line); });
  }

  static constexpr double kFrameMs = 1000.0 / 60;
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(kFrameMs);
  }
  /// Runs frames until at least ms of application time have passed.
  void runFor(double ms) {
    const double end = engine.clock().now() + ms - 1e-6;
    while (engine.clock().now() < end) engine.runFrame(kFrameMs);
  }
  void touch(engine::TouchPhase phase, double x, double y, int id = 1) { engine.touchEvent(phase, x, y, id); }
  bool logHas(const std::string& part) const {
    for (auto& line : logged) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

}  // namespace uitest
