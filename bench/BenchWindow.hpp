#pragma once
// A window opened as the game opens one (its first size on this desktop, the renderer the game
// picks, a software renderer's surface reached directly), for frame benchmarks that count the
// present. Without a display it does not open, and the benchmark skips with the reason.
#include <SDL.h>

#include <string>

#include "engine/backend/sdl/RendererChoice.hpp"
#include "engine/backend/sdl/WindowSize.hpp"
#include "engine/render/Renderer.hpp"

class BenchWindow {
 public:
  BenchWindow(double contentWidth, double contentHeight) {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
      why_ = "no display to open a window on (run under xvfb-run)";
      return;
    }
    engine::preferDirectWindowSurface();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      why_ = std::string("no video: ") + SDL_GetError();
      return;
    }
    videoStarted_ = true;
    const SDL_Point size = engine::firstWindowSize(contentWidth, contentHeight);
    window_ = SDL_CreateWindow("Velmidash benchmark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_SHOWN);
    if (window_) sdl_ = engine::makeWindowRenderer(window_).renderer;
    if (!sdl_) {
      why_ = std::string("no window: ") + SDL_GetError();
      return;
    }
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  }
  ~BenchWindow() {
    if (snapshot_) SDL_DestroyTexture(snapshot_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  BenchWindow(const BenchWindow&) = delete;
  BenchWindow& operator=(const BenchWindow&) = delete;

  bool ok() const { return sdl_ != nullptr; }
  const std::string& why() const { return why_; }
  SDL_Renderer* sdl() const { return sdl_; }
  int width() const { return width_; }
  int height() const { return height_; }

  /// Hands a renderer the window's surface, as the game's window does.
  void attach(engine::Renderer& renderer) const {
    if (software_) renderer.setDirectTarget([window = window_] { return SDL_GetWindowSurface(window); });
  }
  void present() const {
    SDL_PumpEvents();
    SDL_RenderPresent(sdl_);
  }
  /// The picture drawn so far (before its present), as one opaque texture of the window's size.
  SDL_Texture* snapshot() {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGB888);
    if (pixels && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGB888, pixels->pixels, pixels->pitch) == 0) {
      snapshot_ = SDL_CreateTextureFromSurface(sdl_, pixels);
      if (snapshot_) SDL_SetTextureBlendMode(snapshot_, SDL_BLENDMODE_NONE);
    }
    SDL_FreeSurface(pixels);
    return snapshot_;
  }

 private:
  std::string why_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  bool software_ = false;
  int width_ = 0, height_ = 0;
  SDL_Texture* snapshot_ = nullptr;
};
