// A full-screen translucent layer over the run's backdrop, drawn into a target of the window's
// size and pixel format on the software renderer, while it fades (its alpha changes every
// frame, as the tweens of the hit flash and the weather's darkness change it) against the same
// layer shown at full alpha. `BM_FadeBackdrop` is the backdrop alone, so a layer's own cost is
// its frame less that one; `BM_FadeOpaqueLayer` is an opaque picture of the same size in the
// layer's place, the cheapest full-screen copy there is.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/render/Renderer.hpp"

namespace {

constexpr int kWidth = 1080, kHeight = 720;  // the window on a 1200 x 800 desktop

struct FadeScene {
  explicit FadeScene(const char* layerFile, double layerScale) {
    engine::Config config;
    config.headless = true;
    config.resourcesDir = VELMIDASH_RESOURCES;
    engine = std::make_unique<engine::Engine>(config);
    engine->log().setEcho(false);
    engine::Display& d = engine->display();
    auto backdrop = d.newImage(d.layer(engine::Layer::Scene), "Player/background.png");
    backdrop->xScale = backdrop->yScale = 2;
    backdrop->x = 480;
    backdrop->y = 320;
    if (layerFile) {
      layer = d.newImage(d.layer(engine::Layer::Scene), layerFile);
      layer->xScale = layer->yScale = layerScale;
      layer->x = 480;
      layer->y = 320;
    }
    target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    sdl = SDL_CreateSoftwareRenderer(target);
    renderer = std::make_unique<engine::Renderer>(sdl, d, nullptr);
    renderer->setDirectTarget([this] { return target; });  // as the window's software renderer
    // Textures load, then the regions kept at their size are made at it.
    renderer->draw(kWidth, kHeight);
    renderer->draw(kWidth, kHeight);
  }
  ~FadeScene() {
    renderer.reset();
    engine.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
  }
  void run(benchmark::State& state, bool fading) {
    long long frame = 0;
    for (auto _ : state) {
      // A fade from 0.1 to 0.9 and back, a new alpha every frame.
      if (fading && layer) layer->alpha = 0.1 + 0.8 * std::abs(static_cast<double>(frame++ % 120) - 60) / 60;
      renderer->draw(kWidth, kHeight);
      benchmark::DoNotOptimize(target->pixels);
    }
    state.counters["copies"] = static_cast<double>(renderer->lastCopies());
  }
  std::unique_ptr<engine::Engine> engine;
  engine::Handle<engine::Image> layer;
  SDL_Surface* target = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<engine::Renderer> renderer;
};

void BM_FadeBackdrop(benchmark::State& state) { FadeScene(nullptr, 1).run(state, false); }
BENCHMARK(BM_FadeBackdrop)->Unit(benchmark::kMicrosecond);

void BM_FadeOpaqueLayer(benchmark::State& state) { FadeScene("Player/background.png", 2).run(state, false); }
BENCHMARK(BM_FadeOpaqueLayer)->Unit(benchmark::kMicrosecond);

// The hit flash: a red rim shading to nothing in the middle.
void BM_FadeHitFlash_Fading(benchmark::State& state) { FadeScene("Player/hit.png", 2).run(state, true); }
BENCHMARK(BM_FadeHitFlash_Fading)->Unit(benchmark::kMicrosecond);

void BM_FadeHitFlash_Full(benchmark::State& state) { FadeScene("Player/hit.png", 2).run(state, false); }
BENCHMARK(BM_FadeHitFlash_Full)->Unit(benchmark::kMicrosecond);

// The weather's darkness: one half-transparent colour over everything.
void BM_FadeDarkness_Fading(benchmark::State& state) { FadeScene("Player/rain_dark_25%.png", 4).run(state, true); }
BENCHMARK(BM_FadeDarkness_Fading)->Unit(benchmark::kMicrosecond);

void BM_FadeDarkness_Full(benchmark::State& state) { FadeScene("Player/rain_dark_25%.png", 4).run(state, false); }
BENCHMARK(BM_FadeDarkness_Full)->Unit(benchmark::kMicrosecond);

}  // namespace
