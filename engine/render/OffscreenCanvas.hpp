#pragma once
// Software rendering into memory at the content size: screenshots in every mode, and the
// headless backend's only picture. Needs no display server.
#include <memory>
#include <string>

#include "engine/render/Renderer.hpp"

struct SDL_Surface;

namespace engine {

class OffscreenCanvas {
 public:
  OffscreenCanvas(Display& display, std::shared_ptr<Fonts> fonts);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  /// Draws the display list now.
  void render();
  /// Renders and writes a PNG; false and a reason when it cannot.
  bool savePng(const std::string& path, std::string* error);
  /// The pixels of the last render (RGBA, row after row), for tests.
  SDL_Surface* surface() const { return surface_; }
  Renderer* renderer() const { return renderer_.get(); }

 private:
  Display& display_;
  SDL_Surface* surface_ = nullptr;
  struct SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
