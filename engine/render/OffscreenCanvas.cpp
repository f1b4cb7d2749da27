/*
 * Owns a memory surface, a software renderer drawing into it and the engine renderer on top. If a
 * step of the setup fails, the later ones are skipped and drawing does nothing.
 */
#include "engine/render/OffscreenCanvas.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

OffscreenCanvas::OffscreenCanvas(Display& display, std::shared_ptr<Fonts> fonts, int width, int height) {
  // One non-positive dimension replaces both with the content size.
  if (width <= 0 || height <= 0) {
    width = display.contentWidth();
    height = display.contentHeight();
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) return;
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) return;
  renderer_ = std::make_unique<Renderer>(sdl_, display, std::move(fonts));
}

OffscreenCanvas::~OffscreenCanvas() {
  // Torn down in reverse order, since each layer uses the one below.
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::render() {
  if (!renderer_) return;
  renderer_->draw(surface_->w, surface_->h);
  SDL_RenderPresent(sdl_);
}

// `error` must not be null: both failure paths write to it.
bool OffscreenCanvas::savePng(const std::string& path, std::string* error) {
  if (!renderer_) {
    *error = std::string("no offscreen renderer: ") + SDL_GetError();
    return false;
  }
  render();
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    *error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
