// The run: simulated headless without rendering (simulated seconds per wall second), and one
// rendered frame of the busiest segment through our renderer against raw SDL_RenderCopyExF calls
// for the same sprites on the same software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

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
constexpr int kWidth = 960, kHeight = 640;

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
  state.counters["simulated_s_per_s"] = benchmark::Counter(static_cast<double>(frames) / 60, benchmark::Counter::kIsRate);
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

/// A run whose first segment is the busiest one, flown until that segment fills the screen.
struct BusiestFrame {
  BusiestFrame() {
    auto& tables = *world.r->levels;
    const int busiest = busiestSegment(tables);
    auto& first = tables.DateColl.segments.at(0);
    first.rows = tables.DateColl.segments.at(busiest).rows;
    world.start();
    for (int i = 0; i < 45; ++i) world.engine->runFrame(kFrameMs);
    target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    sdl = SDL_CreateSoftwareRenderer(target);
    renderer = std::make_unique<engine::Renderer>(sdl, world.engine->display(), nullptr);
    renderer->draw(kWidth, kHeight);  // loads every texture once
  }
  ~BusiestFrame() {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
  }
  BenchRun world;
  SDL_Surface* target = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<engine::Renderer> renderer;
};

void BM_RunBusiestFrame_Ours(benchmark::State& state) {
  BusiestFrame frame;
  for (auto _ : state) {
    frame.renderer->draw(kWidth, kHeight);
    benchmark::DoNotOptimize(frame.target->pixels);
  }
  state.counters["sprites"] = static_cast<double>(frame.world.engine->display().liveNodes());
}
BENCHMARK(BM_RunBusiestFrame_Ours)->Unit(benchmark::kMicrosecond);

/// One copy as our renderer makes it for a picture, worked out once from the display list.
struct Copy {
  SDL_Texture* texture;
  SDL_Rect src;
  bool whole;
  SDL_FRect dst;
  double angle;
  SDL_RendererFlip flip;
  Uint8 alpha;
};

void collect(engine::Renderer& renderer, const engine::Node& node, double alpha, std::vector<Copy>& out) {
  if (!node.isVisible) return;
  alpha *= node.alpha;
  if (alpha <= 0) return;
  if (auto* group = dynamic_cast<const engine::Group*>(&node)) {
    for (auto& child : group->children()) collect(renderer, *child, alpha, out);
    return;
  }
  auto* image = dynamic_cast<const engine::Image*>(&node);
  if (!image || !image->loaded() || image->width == 0 || image->height == 0) return;
  engine::Box box = image->localBox();
  Copy copy{};
  copy.whole = true;
  if (const engine::SheetFrame* f = image->frame()) {
    copy.texture = renderer.texture(image->sheet()->texture());
    if (f->width == 0 || f->height == 0 || f->sourceWidth == 0 || f->sourceHeight == 0) return;
    const double kx = image->width / f->sourceWidth, ky = image->height / f->sourceHeight;
    box = {box.left + f->sourceX * kx, box.top + f->sourceY * ky, box.left + (f->sourceX + f->width) * kx,
           box.top + (f->sourceY + f->height) * ky};
    copy.src = {f->x, f->y, f->width, f->height};
    copy.whole = false;
  } else {
    copy.texture = renderer.texture(image->file());
  }
  if (!copy.texture) return;
  const engine::Affine m = image->contentTransform();
  const double sx = std::hypot(m.a, m.b);
  if (sx == 0) return;
  const double sy = m.determinant() / sx;
  const engine::Point centre = m.apply({box.centerX(), box.centerY()});
  const double w = box.width() * sx, h = box.height() * std::fabs(sy);
  copy.dst = {static_cast<float>(centre.x - w / 2), static_cast<float>(centre.y - h / 2), static_cast<float>(w),
              static_cast<float>(h)};
  copy.angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
  copy.flip = sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  copy.alpha = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  out.push_back(copy);
}

void BM_RunBusiestFrame_Raw(benchmark::State& state) {
  BusiestFrame frame;
  std::vector<Copy> copies;
  auto& display = frame.world.engine->display();
  for (size_t l = 0; l < engine::kLayerCount; ++l) collect(*frame.renderer, display.layer(static_cast<engine::Layer>(l)), 1, copies);
  SDL_Renderer* sdl = frame.sdl;
  for (auto _ : state) {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const Copy& c : copies) {
      SDL_SetTextureAlphaMod(c.texture, c.alpha);
      SDL_RenderCopyExF(sdl, c.texture, c.whole ? nullptr : &c.src, &c.dst, c.angle, nullptr, c.flip);
    }
    benchmark::DoNotOptimize(frame.target->pixels);
  }
  state.counters["sprites"] = static_cast<double>(copies.size());
}
BENCHMARK(BM_RunBusiestFrame_Raw)->Unit(benchmark::kMicrosecond);


/// The busiest frame as the game shows it: the splash under the scene (as the start-up lays it),
/// texts in the game's font, drawn into a target of the window's pixel format.
struct GameFrame {
  GameFrame() {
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
    for (int i = 0; i < 45; ++i) e.runFrame(kFrameMs);
    // A window's surface: 32-bit pixels without alpha.
    target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    sdl = SDL_CreateSoftwareRenderer(target);
    renderer = std::make_unique<engine::Renderer>(sdl, d, fonts);
    // Two frames: textures load, then regions kept at their size are made at it.
    renderer->draw(kWidth, kHeight);
    renderer->draw(kWidth, kHeight);
  }
  ~GameFrame() {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
  }
  BenchRun world;
  std::shared_ptr<engine::Fonts> fonts;
  SDL_Surface* target = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<engine::Renderer> renderer;
};

void BM_RunFrame_Ours(benchmark::State& state) {
  GameFrame frame;
  for (auto _ : state) {
    frame.renderer->draw(kWidth, kHeight);
    benchmark::DoNotOptimize(frame.target->pixels);
  }
  state.counters["copies"] = static_cast<double>(frame.renderer->lastCopies());
}
BENCHMARK(BM_RunFrame_Ours)->Unit(benchmark::kMicrosecond);

// The same visible pixels with the fewest raw SDL calls: the copies that show (textures already
// at their shown size, opaque ones unblended, nothing hidden or off screen), issued directly.
void BM_RunFrame_Floor(benchmark::State& state) {
  GameFrame frame;
  std::vector<engine::Renderer::Issued> copies;
  bool cleared = true;
  frame.renderer->record(&copies, &cleared);
  frame.renderer->draw(kWidth, kHeight);
  frame.renderer->record(nullptr, nullptr);
  SDL_Renderer* sdl = frame.sdl;
  for (auto _ : state) {
    if (cleared) {
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
      SDL_RenderClear(sdl);
    }
    for (const auto& c : copies) {
      SDL_SetTextureAlphaMod(c.texture, c.alpha);
      SDL_RenderCopyExF(sdl, c.texture, c.whole ? nullptr : &c.src, &c.dst, c.angle, nullptr,
                        c.flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
    benchmark::DoNotOptimize(frame.target->pixels);
  }
  state.counters["copies"] = static_cast<double>(copies.size());
}
BENCHMARK(BM_RunFrame_Floor)->Unit(benchmark::kMicrosecond);

// The same frame drawn the way it was before the savings: every visible copy, stretched from
// the art, blended.
void BM_RunFrame_Unsaved(benchmark::State& state) {
  GameFrame frame;
  frame.renderer->setShortcuts(false);
  frame.renderer->draw(kWidth, kHeight);
  for (auto _ : state) {
    frame.renderer->draw(kWidth, kHeight);
    benchmark::DoNotOptimize(frame.target->pixels);
  }
  state.counters["copies"] = static_cast<double>(frame.renderer->lastCopies());
}
BENCHMARK(BM_RunFrame_Unsaved)->Unit(benchmark::kMicrosecond);

}  // namespace
