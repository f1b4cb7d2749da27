// A screen of 200 kit widgets (150 buttons and 50 nine-slice panels) drawn through the display
// list against the same sprites drawn with raw SDL_RenderCopyExF calls on the same software
// renderer. Target: ours at most 1.3 times raw.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "game/shell/ui/Ui.hpp"

namespace {

constexpr int kWidth = 960, kHeight = 640;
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

// One visible picture of the screen, as a raw call draws it.
struct RawSprite {
  std::string texture;
  SDL_Rect src;
  SDL_FRect dst;
  double angle;
};

std::vector<RawSprite> collect(engine::Display& display) {
  std::vector<RawSprite> out;
  auto visit = [&](auto&& self, const engine::Node& node) -> void {
    if (!node.visibleOnStage()) return;
    if (auto* group = dynamic_cast<const engine::Group*>(&node)) {
      for (auto& child : group->children()) self(self, *child);
      return;
    }
    auto* image = dynamic_cast<const engine::Image*>(&node);
    if (!image || !image->frame() || image->width <= 0 || image->height <= 0) return;
    const engine::SheetFrame& f = *image->frame();
    const engine::Box box = image->contentBounds();
    if (f.sourceWidth <= 0 || f.sourceHeight <= 0) return;
    // A trimmed frame's pixels sit at their offset inside the untrimmed box.
    const double kx = box.width() / f.sourceWidth, ky = box.height() / f.sourceHeight;
    out.push_back({image->sheet()->texture(), {f.x, f.y, f.width, f.height},
                   {static_cast<float>(box.left + f.sourceX * kx), static_cast<float>(box.top + f.sourceY * ky),
                    static_cast<float>(f.width * kx), static_cast<float>(f.height * ky)},
                   0});
  };
  visit(visit, display.layer(engine::Layer::Scene));
  return out;
}

void BM_UiScreen_Ours(benchmark::State& state) {
  engine::Engine engine{benchConfig()};
  engine.log().setEcho(false);
  game::Ui ui(engine);
  buildScreen(engine, ui);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  engine::Renderer renderer(sdl, engine.display(), nullptr);
  renderer.draw(kWidth, kHeight);  // loads the textures
  for (auto _ : state) {
    renderer.draw(kWidth, kHeight);
    benchmark::DoNotOptimize(target->pixels);
  }
  state.counters["sprites"] = static_cast<double>(collect(engine.display()).size());
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_UiScreen_Ours)->Unit(benchmark::kMicrosecond);

void BM_UiScreen_Raw(benchmark::State& state) {
  engine::Engine engine{benchConfig()};
  engine.log().setEcho(false);
  game::Ui ui(engine);
  buildScreen(engine, ui);
  const std::vector<RawSprite> sprites = collect(engine.display());
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  std::map<std::string, SDL_Texture*> textures;
  for (auto& s : sprites) {
    if (textures.count(s.texture)) continue;
    SDL_Texture* tex = IMG_LoadTexture(sdl, engine.resources().resolve(s.texture).c_str());
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    textures[s.texture] = tex;
  }
  std::vector<SDL_Texture*> byIndex;
  for (auto& s : sprites) byIndex.push_back(textures[s.texture]);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (size_t i = 0; i < sprites.size(); ++i) {
      if (!byIndex[i]) continue;
      SDL_SetTextureAlphaMod(byIndex[i], 255);
      SDL_RenderCopyExF(sdl, byIndex[i], &sprites[i].src, &sprites[i].dst, sprites[i].angle, nullptr, SDL_FLIP_NONE);
    }
    benchmark::DoNotOptimize(target->pixels);
  }
  state.counters["sprites"] = static_cast<double>(sprites.size());
  for (auto& [name, tex] : textures) {
    if (tex) SDL_DestroyTexture(tex);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_UiScreen_Raw)->Unit(benchmark::kMicrosecond);

}  // namespace
