// 300 rotated sprites: the display list drawing them through our renderer against raw
// SDL_RenderCopyEx calls for the same sprites on the same software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <vector>

#include "engine/Engine.hpp"
#include "engine/render/Renderer.hpp"

namespace {

// Both benchmarks place the same sprites from layout() and draw them into a software surface of
// the same size, so the difference in time is the cost of the display list and renderer. Setup
// stays outside the timed loops: one side builds image nodes once and then calls draw, the other
// repeats the clear and the copies by hand. Each creates its own surface, SDL renderer and
// texture.
constexpr int kSprites = 300;
constexpr int kWidth = 960, kHeight = 640;

struct Sprite {
  float x, y, angle;
};

// Spreads the sprites by fixed strides, so each run draws the same picture. Sprite 24 has x = 40 +
// 888 % 880 = 48. Centres stay within 40 to 919 across and 40 to 599 down, so even a turned
// sprite, reaching about 34 px from its centre, lies wholly inside the target.
std::vector<Sprite> layout() {
  std::vector<Sprite> out;
  for (int i = 0; i < kSprites; ++i)
    out.push_back({static_cast<float>(40 + (i * 37) % 880), static_cast<float>(40 + (i * 53) % 560),
                   static_cast<float>((i * 29) % 360)});
  return out;
}

// A 48 x 48 sprite texture drawn in software, so both sides copy the same pixels.
SDL_Texture* makeTexture(SDL_Renderer* sdl) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 220, 80, 60, 255));
  SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, s);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // The texture holds its own copy of the pixels, so the surface can go.
  SDL_FreeSurface(s);
  return tex;
}

void BM_RotatedSprites_Ours(benchmark::State& state) {
  engine::Engine engine{engine::Config{}};
  engine.log().setEcho(false);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  engine::Renderer renderer(sdl, engine.display(), nullptr);
  // The bench's texture stands in for an image file: a sheet of one frame over it.
  auto sheet = std::make_shared<engine::SpriteSheet>(
      *engine::SpriteSheet::fromJson(R"({"frames":[{"name":"s","x":0,"y":0,"width":48,"height":48}]})", nullptr));
  sheet->setTexture("bench-sprite");
  SDL_Texture* tex = makeTexture(sdl);
  // The name must equal the one given to the sheet, as it is what ties the sheet's frame to this
  // texture.
  renderer.adoptTexture("bench-sprite", tex);
  engine::Group& scene = engine.display().layer(engine::Layer::Scene);
  for (const Sprite& s : layout()) {
    // Frames are numbered from 1 here: this is the sheet's only one.
    auto image = engine.display().newImage(scene, sheet, 1);
    image->x = s.x;
    image->y = s.y;
    image->rotation = s.angle;
  }
  for (auto _ : state) {
    renderer.draw(kWidth, kHeight);
    benchmark::DoNotOptimize(target->pixels);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_RotatedSprites_Ours)->Unit(benchmark::kMicrosecond);

void BM_RotatedSprites_Raw(benchmark::State& state) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  SDL_Texture* tex = makeTexture(sdl);
  const auto sprites = layout();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const Sprite& s : sprites) {
      // Sprite positions are centres while SDL wants the top left corner, hence half of 48 off
      // each. The null centre below makes SDL turn the sprite about the middle of this rectangle.
      SDL_FRect dst{s.x - 24, s.y - 24, 48, 48};
      SDL_SetTextureAlphaMod(tex, 255);
      SDL_RenderCopyExF(sdl, tex, nullptr, &dst, s.angle, nullptr, SDL_FLIP_NONE);
    }
    benchmark::DoNotOptimize(target->pixels);
  }
  // Texture, renderer, surface: each goes before the thing it depends on.
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_RotatedSprites_Raw)->Unit(benchmark::kMicrosecond);

}  // namespace
