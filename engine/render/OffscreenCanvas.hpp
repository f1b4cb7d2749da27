#pragma once
// Software rendering into memory, at the content size or at a device's pixel size (the content
// stretched to fill it): screenshots in every mode, and the headless backend's only picture.
// Needs no display server.
#include <memory>
#include <string>

#include "engine/render/Renderer.hpp"

struct SDL_Surface;

namespace engine {

class OffscreenCanvas {
 public:
  /// `width` and `height` in pixels; 0 for the content size.
  OffscreenCanvas(Display& display, std::shared_ptr<Fonts> fonts, int width = 0, int height = 0);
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
  SDL_Surface* surface_ = nullptr;
  struct SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
