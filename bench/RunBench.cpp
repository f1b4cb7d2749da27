// The run: simulated headless without rendering (simulated seconds per wall second), and its
// busiest frame drawn and presented in a window as the game shows it, against the physical
// floor: one full-screen copy of the finished frame and the present.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchWindow.hpp"
#include "engine/Engine.hpp"
#include "engine/render/Fonts.hpp"
#include "engine/render/Renderer.hpp"
#include "game/run/LevelTables.hpp"
#include "game/run/Player.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/StashlingBinding.hpp"
#include "game/shell/ui/Ui.hpp"

namespace {

constexpr double kFrameMs = 1000.0 / 60;
constexpr int kWidth = 960, kHeight = 640;  // the content area

/// An engine with the shipped records, tables and art, and the run scene registered.
struct BenchRun {
  BenchRun() {
    char pattern[] = "/tmp/velmidash-bench-XXXXXX";
    docs = mkdtemp(pattern);
    engine::Config config;
    config.headless = true;
    config.docsDir = docs;
    config.resourcesDir = VELMIDASH_RESOURCES;
    config.seed = 11;
    engine = std::make_unique<engine::Engine>(config);
    engine->log().setEcho(false);
    engine->startServices();
    r = std::make_unique<game::Registry>(*engine);
    auto& stash = r->Stashling.make(game::stashlingHostFor(*engine));
    stash.DeveloperMode();
    r->game = &stash.create("Game").record;
    r->game->load("Game", "Data", engine::BaseFolder::Resources);
    (*r->game)["data"].set("isHelp", 1);
    r->Fingure = &stash.create("Fingure").record;
    r->Fingure->load("Fingure", "Data", engine::BaseFolder::Resources);
    auto tables = game::run::loadLevelTables(VELMIDASH_RESOURCES, kHeight);
    if (tables) r->levels.make(std::move(*tables.value));
    r->ui_game = engine->display().sheet("Player/ui_game.png");
    r->wall_image = engine->display().sheet("Player/wall.png");
    r->ui.make(*engine);
    r->grpPlayer.make(*r);
    r->physics = &engine->physics().world();
    r->s.make(*r);
    engine->scenes().registerScene("SceneGame", [this] { return std::make_unique<game::run::SceneGame>(*r); });
  }
  ~BenchRun() {
    r.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(docs, ec);
  }
  void start() {
    engine->scenes().gotoScene("SceneGame");
    engine->runFrame(kFrameMs);
  }
  std::string docs;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<game::Registry> r;
};

void BM_RunSimulated(benchmark::State& state) {
  BenchRun world;
  world.start();
  engine::Engine& e = *world.engine;
  e.touchEvent(engine::TouchPhase::Began, 600, 320, 1);
  long long frames = 0;
  for (auto _ : state) {
    // Ten simulated seconds of weaving flight: a new height every half second.
    for (int i = 0; i < 600; ++i, ++frames) {
      if (frames % 30 == 0) {
        e.touchEvent(engine::TouchPhase::Moved, 600, static_cast<double>(e.random().random(60, 600)), 1);
      }
      e.runFrame(kFrameMs);
    }
  }
  state.counters["simulated_s_per_s"] =
      benchmark::Counter(static_cast<double>(frames) / 60, benchmark::Counter::kIsRate);
  state.counters["metres"] = static_cast<double>(world.r->gameInformation.runAll);
}
BENCHMARK(BM_RunSimulated)->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// The obstacle segment whose rows make the most objects (a formation counts its coins).
int busiestSegment(const game::run::LevelTables& tables) {
  int best = 0;
  size_t most = 0;
  for (const auto& [number, segment] : tables.DateColl.segments) {
    size_t objects = 0;
    for (const auto& row : segment.rows) {
      auto formation = tables.coinType.find(row.type);
      objects += formation != tables.coinType.end() ? formation->second.size() : 1;
    }
    if (objects > most) {
      most = objects;
      best = number;
    }
  }
  return best;
}

/// The busiest run as the game shows it: the splash under the scene (laid out as the start-up
/// does), texts in the game's font, the busiest obstacle segment first; then the run started.
/// Returns the run's state.
game::run::RunState* startBusiestRun(BenchRun& world, std::shared_ptr<engine::Fonts>& fonts) {
  engine::Engine& e = *world.engine;
  fonts = std::make_shared<engine::Fonts>(e.resources(), e.log());
  e.display().setTextMetrics(std::make_shared<engine::FontTextMetrics>(fonts));
  engine::Display& d = e.display();
  auto splash = d.newImage(d.layer(engine::Layer::Splash), "Player/welcome_bg.png");
  splash->xScale = splash->yScale = 2;
  splash->x = kWidth * 0.5;
  splash->y = kHeight * 0.5;
  auto& tables = *world.r->levels;
  tables.DateColl.segments.at(0).rows = tables.DateColl.segments.at(busiestSegment(tables)).rows;
  world.start();
  auto* scene = dynamic_cast<game::run::SceneGame*>(e.scenes().scene("SceneGame"));
  return scene ? &scene->state() : nullptr;
}

/// The rain falling, and the weather's darkness and the hit flash part way through their fades,
/// with a new alpha every frame as their tweens give.
void fadesUnderWay(game::run::RunState* state, long long step) {
  if (!state) return;
  const double t = static_cast<double>(step % 60) / 60;
  if (state->darkness) state->darkness->alpha = 0.4 + 0.4 * t;
  if (state->hitFlash) state->hitFlash->alpha = 0.8 - 0.5 * t;
  if (state->rain) state->rain->isVisible = true;
}

/// The frame of the busiest run's first three seconds that makes the most copies at this output
/// size (the flight is the same every time: one seed, no input), found once.
int busiestFrame(int width, int height) {
  static int found = -1;
  if (found >= 0) return found;
  BenchRun world;
  std::shared_ptr<engine::Fonts> fonts;
  game::run::RunState* state = startBusiestRun(world, fonts);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  {
    engine::Renderer renderer(sdl, world.engine->display(), fonts);
    renderer.setDirectTarget([target] { return target; });
    size_t most = 0;
    for (int frame = 1; frame <= 180; ++frame) {
      world.engine->runFrame(kFrameMs);
      fadesUnderWay(state, 0);
      renderer.draw(width, height);
      if (renderer.lastCopies() > most) {
        most = renderer.lastCopies();
        found = frame;
      }
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
  return found;
}

/// The busiest run frame drawn in a window as the game shows it.
struct BusiestFrame {
  BusiestFrame() : window(kWidth, kHeight) {
    if (!window.ok()) return;
    frame = busiestFrame(window.width(), window.height());
    state = startBusiestRun(world, fonts);
    for (int i = 1; i <= frame; ++i) world.engine->runFrame(kFrameMs);
    renderer = std::make_unique<engine::Renderer>(window.sdl(), world.engine->display(), fonts);
    window.attach(*renderer);
    fadesUnderWay(state, 0);
    // Textures load, then the regions kept at their size are made at it.
    renderer->draw(window.width(), window.height());
    renderer->draw(window.width(), window.height());
  }
  bool skipped(benchmark::State& s) const {
    if (!window.ok()) s.SkipWithError(window.why().c_str());
    return !window.ok();
  }
  void fade(long long step) { fadesUnderWay(state, step); }
  BenchWindow window;
  BenchRun world;
  std::shared_ptr<engine::Fonts> fonts;
  std::unique_ptr<engine::Renderer> renderer;
  game::run::RunState* state = nullptr;
  int frame = 0;
};

void BM_RunBusiestFrame_Ours(benchmark::State& state) {
  BusiestFrame f;
  if (f.skipped(state)) return;
  long long step = 0;
  for (auto _ : state) {
    f.fade(++step);
    f.renderer->draw(f.window.width(), f.window.height());
    f.window.present();
  }
  state.counters["copies"] = static_cast<double>(f.renderer->lastCopies());
  state.counters["frame"] = f.frame;
  state.counters["width"] = f.window.width();
}
BENCHMARK(BM_RunBusiestFrame_Ours)->Unit(benchmark::kMicrosecond);

// The physical floor: the finished frame put on screen in one opaque full-screen copy.
void BM_RunBusiestFrame_Floor(benchmark::State& state) {
  BusiestFrame f;
  if (f.skipped(state)) return;
  f.fade(1);
  f.renderer->draw(f.window.width(), f.window.height());
  SDL_Texture* finished = f.window.snapshot();
  for (auto _ : state) {
    SDL_RenderCopy(f.window.sdl(), finished, nullptr, nullptr);
    f.window.present();
  }
  state.counters["copies"] = 1;
}
BENCHMARK(BM_RunBusiestFrame_Floor)->Unit(benchmark::kMicrosecond);

// The same frame drawn without the savings: every visible copy stretched from the art, blended.
void BM_RunBusiestFrame_Unsaved(benchmark::State& state) {
  BusiestFrame f;
  if (f.skipped(state)) return;
  f.renderer->setShortcuts(false);
  long long step = 0;
  for (auto _ : state) {
    f.fade(++step);
    f.renderer->draw(f.window.width(), f.window.height());
    f.window.present();
  }
  state.counters["copies"] = static_cast<double>(f.renderer->lastCopies());
}
BENCHMARK(BM_RunBusiestFrame_Unsaved)->Unit(benchmark::kMicrosecond);

}  // namespace
