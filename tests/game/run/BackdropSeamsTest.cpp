// The run's backdrop must read as one world whatever the background streams lay out, gaps
// included: a seeded three-minute run, flown by the autopilot and drawn every half second, never
// shows bare sky along the bottom of the screen and never a hard vertical cut through the cloud
// ceiling. The samples are drawn without the world's obstacles and the HUD, which are not part of
// the backdrop. VELMIDASH_BACKDROP_SAMPLES=DIR keeps them as PNGs for looking at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Fonts.hpp"
#include "engine/render/OffscreenCanvas.hpp"
#include "tests/game/run/WorldHarness.hpp"
#include "tests/support/Autopilot.hpp"

using testsupport::Autopilot;
using testsupport::WorldHarness;

namespace {

struct Rgb {
  int r, g, b;
};

class Pixels {
 public:
  explicit Pixels(SDL_Surface* s) : s_(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {}
  ~Pixels() { SDL_FreeSurface(s_); }
  int w() const { return s_->w; }
  int h() const { return s_->h; }
  Rgb at(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* s_;
};

// The pale blues of the open sky (and of anything as washed out as it): light and blue-dominant.
bool skyColoured(Rgb c) { return c.b >= 200 && c.g >= 160 && c.r >= 90 && c.b >= c.r; }

int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// A column of the bottom band that is sky all the way down: the sea is missing there.
int bareBottomColumn(const Pixels& p, int bandHeight) {
  for (int x = 0; x < p.w(); ++x) {
    bool allSky = true;
    for (int y = p.h() - bandHeight; y < p.h() && allSky; ++y) allSky = skyColoured(p.at(x, y));
    if (allSky) return x;
  }
  return -1;
}

// A column boundary where every row of the band changes colour sharply: a piece cut off straight.
int fullHeightEdge(const Pixels& p, int top, int bottom) {
  for (int x = 0; x + 1 < p.w(); ++x) {
    bool cut = true;
    for (int y = top; y < bottom && cut; ++y) cut = distance(p.at(x, y), p.at(x + 1, y)) > 60;
    if (cut) return x;
  }
  return -1;
}

}  // namespace

TEST(BackdropSeams, ASeededThreeMinuteRunNeverShowsAVoidOrACut) {
  WorldHarness h;
  h.data().set("isHelp", 1);
  h.data().set("coin", 0);  // no dash: the course scrolls at its own pace
  auto& scene = h.start();
  Autopilot pilot(*h.engine, *h.r);

  auto fonts = std::make_shared<engine::Fonts>(h.engine->resources(), h.engine->log());
  engine::OffscreenCanvas canvas(h.engine->display(), fonts);
  ASSERT_TRUE(canvas.ok());
  const char* keep = std::getenv("VELMIDASH_BACKDROP_SAMPLES");

  const int bandHeight = 24;                  // the strip along the bottom where the sea must always be
  const int cloudTop = 2, cloudBottom = 120;  // the cloud ceiling, below the screen's top edge
  int samples = 0;
  for (double t = 500; t <= 180000; t += 500) {
    while (h.engine->clock().now() < t) h.flyFrame(pilot, scene);
    // the backdrop alone: the world's obstacles, the aircraft and the HUD are not what is judged
    auto& run = scene.state();
    engine::Node* hidden[] = {run.grpCollsion.get(), run.aircraft.get(), run.grpHud.get()};
    const auto show = [&](bool visible) {
      for (engine::Node* n : hidden) {
        if (n) n->isVisible = visible;
      }
    };
    show(false);
    canvas.render();
    show(true);
    Pixels p(canvas.surface());
    ++samples;
    if (keep) {
      std::string error;
      canvas.savePng(std::string(keep) + "/sample-" + std::to_string(samples) + ".png", &error);
    }
    const int bare = bareBottomColumn(p, bandHeight);
    EXPECT_EQ(bare, -1) << "bare sky along the bottom at x " << bare << ", " << t << " ms";
    const int cut = fullHeightEdge(p, cloudTop, cloudBottom);
    EXPECT_EQ(cut, -1) << "a vertical cut through the clouds at x " << cut << ", " << t << " ms";
    if (bare != -1 || cut != -1) break;
  }
  EXPECT_EQ(samples, 360);
}
