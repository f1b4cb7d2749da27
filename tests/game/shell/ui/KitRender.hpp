#pragma once
// An engine over the kit's fixture sheets at 480 x 320 with real fonts, drawn offscreen one
// content unit to a pixel, for tests that read what the player would see.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "UiFixture.hpp"
#include "engine/render/OffscreenCanvas.hpp"

namespace uitest {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

struct KitRender : UiFixture {
  static engine::Config config() {
    engine::Config c = fixtureConfig();
    c.contentWidth = 480;
    c.contentHeight = 320;
    return c;
  }
  std::shared_ptr<engine::Fonts> fonts;
  std::unique_ptr<engine::OffscreenCanvas> canvas;

  KitRender() : UiFixture(config()) {
    fonts = std::make_shared<engine::Fonts>(engine.resources(), engine.log());
    display.setTextMetrics(std::make_shared<engine::FontTextMetrics>(fonts));
    canvas = std::make_unique<engine::OffscreenCanvas>(display, fonts);
  }

  void render() { canvas->render(); }
  /// Renders and writes the picture to the test folder (to look at), returning its path.
  std::string screenshot(const std::string& name) {
    const std::string path = ::testing::TempDir() + name;
    std::string error;
    EXPECT_TRUE(canvas->savePng(path, &error)) << error;
    return path;
  }
  /// A pixel of the last render.
  Rgba pixel(int x, int y) const {
    SDL_Surface* s = canvas->surface();
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

}  // namespace uitest
