// A screen of 200 kit widgets (150 buttons and 50 nine-slice panels) drawn through the display
// list and presented in a window of the game's first size, against the physical floor: the
// finished screen put on screen in one full-screen copy and the present.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "bench/BenchWindow.hpp"
#include "engine/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "game/shell/ui/Ui.hpp"

namespace {

constexpr int kWidth = 960, kHeight = 640;  // the content area
constexpr int kButtons = 150, kPanels = 50;

engine::Config benchConfig() {
  engine::Config c;
  c.resourcesDir = VELMIDASH_RESOURCES;
  return c;
}

// The screen: buttons on the menu sheet and panels from the item background, spread over the
// content area.
void buildScreen(engine::Engine& engine, game::Ui& ui) {
  engine::SheetRef other = engine.display().sheet("Player/other.png");
  const char* frames[] = {"btn_play", "btn_menu", "btn_go", "ok", "buy", "option"};
  for (int i = 0; i < kButtons; ++i) {
    game::ButtonOptions o;
    o.defaultSrc = game::Picture::frame(other, frames[i % 6]);
    o.overSrc = game::Picture::frame(other, frames[i % 6]);
    o.isScale = true;
    o.onRelease = [](const game::ButtonEvent&) {};
    o.x = 60 + (i * 71) % 840;
    o.y = 40 + (i * 43) % 560;
    ui.newButton(o);
  }
  for (int i = 0; i < kPanels; ++i) {
    auto panel = ui.newGridView("Player/itembg.png", {120.0 + (i % 5) * 20, 90.0 + (i % 3) * 20, std::nullopt});
    panel->x = 80 + (i * 97) % 800;
    panel->y = 60 + (i * 61) % 520;
  }
}

/// The screen drawn in a window as the game would show it.
struct UiScreen {
  UiScreen() : window(kWidth, kHeight), engine(benchConfig()), ui(engine) {
    engine.log().setEcho(false);
    if (!window.ok()) return;
    buildScreen(engine, ui);
    renderer = std::make_unique<engine::Renderer>(window.sdl(), engine.display(), nullptr);
    window.attach(*renderer);
    // Textures load, then the regions kept at their size are made at it.
    renderer->draw(window.width(), window.height());
    renderer->draw(window.width(), window.height());
  }
  bool skipped(benchmark::State& state) const {
    if (!window.ok()) state.SkipWithError(window.why().c_str());
    return !window.ok();
  }
  BenchWindow window;
  engine::Engine engine;
  game::Ui ui;
  std::unique_ptr<engine::Renderer> renderer;
};

void BM_UiScreen_Ours(benchmark::State& state) {
  UiScreen screen;
  if (screen.skipped(state)) return;
  for (auto _ : state) {
    screen.renderer->draw(screen.window.width(), screen.window.height());
    screen.window.present();
  }
  state.counters["copies"] = static_cast<double>(screen.renderer->lastCopies());
}
BENCHMARK(BM_UiScreen_Ours)->Unit(benchmark::kMicrosecond);

void BM_UiScreen_Floor(benchmark::State& state) {
  UiScreen screen;
  if (screen.skipped(state)) return;
  SDL_Texture* finished = screen.window.snapshot();
  for (auto _ : state) {
    SDL_RenderCopy(screen.window.sdl(), finished, nullptr, nullptr);
    screen.window.present();
  }
  state.counters["copies"] = 1;
}
BENCHMARK(BM_UiScreen_Floor)->Unit(benchmark::kMicrosecond);

}  // namespace
