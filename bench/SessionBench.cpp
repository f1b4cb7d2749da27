// The game played in-process as a player would, every frame updated and then drawn into a
// software target of the window's pixel format: launch, the welcome menu, a run from its play
// button flown with no input (the first torpedo comes, the life runs out, the revive offer lapses,
// the results show), then the results' menu button back to the welcome menu. The figure is the
// worst frame after the first (update and draw), counter `worst_frame_ms`; the target is 50 ms.
// Textures are warmed as the window's backend warms them: decoded in the background.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/backend/Backends.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/StartUp.hpp"
#include "game/shell/Registry.hpp"

namespace {

constexpr double kFrameMs = 1000.0 / 60;

// Script time in whole frames, each one updated, drawn and timed.
class DrawingDriver : public engine::ScriptDriver {
 public:
  DrawingDriver(engine::Engine& engine, engine::Renderer& renderer) : engine_(engine), renderer_(renderer) {}
  void advance(double ms) override {
    fedMs_ += ms;
    while (frames_ < static_cast<long long>(fedMs_ / kFrameMs + 1e-6) && !engine_.quitRequested()) frame();
  }
  void frame() override {
    ++frames_;
    const auto start = std::chrono::steady_clock::now();
    engine_.advance(kFrameMs);
    renderer_.draw(engine_.display().contentWidth(), engine_.display().contentHeight());
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (times.size() > 1 && times.back() > worst) {
      worst = times.back();
      worstScene = engine_.scenes().currentName();
    }
  }
  bool screenshot(const std::string&, std::string* error) override {
    *error = "no screenshots here";
    return false;
  }
  std::vector<double> times;
  double worst = 0;  // after the first frame
  std::string worstScene;

 private:
  engine::Engine& engine_;
  engine::Renderer& renderer_;
  double fedMs_ = 0;
  long long frames_ = 0;
};

struct Session {
  std::vector<double> times;
  std::string lastScene;
  std::string worstScene;
};

Session play(const std::string& docs, const std::string& script) {
  engine::Config config;
  config.headless = true;
  config.docsDir = docs;
  config.resourcesDir = VELMIDASH_RESOURCES;
  // Every address local: the network's own stalls are another matter.
  config.settingsFile = VELMIDASH_TEST_DATA "/services/ServiceParams.local.json";
  config.seed = 7;
  engine::Engine engine(config);
  engine.log().setEcho(false);
  Session session;
  if (!engine.startServices()) return session;
  auto fonts = engine::useFontMetrics(engine);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, engine.display().contentWidth(),
                                                       engine.display().contentHeight(), 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  {
    engine::Renderer renderer(sdl, engine.display(), fonts);
    renderer.setDirectTarget([target] { return target; });  // as the window's software renderer
    engine.display().setTextureWarmer([&renderer](const std::string& path) { renderer.prefetch(path); });
    auto game = game::startUp(engine);
    DrawingDriver driver(engine, renderer);
    std::ostringstream out, err;
    engine::ScriptRunner runner(engine, driver, out, err);
    driver.frame();
    std::istringstream in(script);
    runner.run(in);
    session.lastScene = engine.scenes().currentName();
    if (!engine.quitRequested()) engine.systemEvent(engine::SystemEvent::Exit);
    engine.display().setTextureWarmer({});
    session.times = std::move(driver.times);
    session.worstScene = driver.worstScene;
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
  return session;
}

void BM_SessionWorstFrame(benchmark::State& state) {
  double worst = 0, median = 0;
  std::string reached, worstIn;
  for (auto _ : state) {
    state.PauseTiming();
    char pattern[] = "/tmp/velmidash-session-XXXXXX";
    const std::string docs = mkdtemp(pattern);
    // A first launch makes the records; the lesson is marked done so the run flies the course.
    play(docs, "wait 500\nquit\n");
    const std::string gameFile = docs + "/Game.json";
    std::stringstream text;
    text << std::ifstream(gameFile).rdbuf();
    if (auto record = engine::fromJson(text.str(), engine::JsonKeys::Typed)) {
      record->at("data").set("isHelp", 1);
      std::ofstream(gameFile) << engine::toJson(*record, {engine::JsonKeys::Typed, 1});
    }
    state.ResumeTiming();
    Session s = play(docs, "wait 3000\ntap btn_play\nwait 100000\nwait 8000\ntap btn_menu\nwait 3000\nquit\n");
    state.PauseTiming();
    if (s.times.size() > 1) {
      worst = *std::max_element(s.times.begin() + 1, s.times.end());
      std::vector<double> sorted(s.times.begin() + 1, s.times.end());
      std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
      median = sorted[sorted.size() / 2];
    }
    reached = s.lastScene;
    worstIn = s.worstScene;
    std::error_code ec;
    std::filesystem::remove_all(docs, ec);
    state.ResumeTiming();
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["median_frame_ms"] = median;
  state.SetLabel("worst in " + worstIn + ", ends on " + reached);
}
BENCHMARK(BM_SessionWorstFrame)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
