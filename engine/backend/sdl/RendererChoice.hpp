#pragma once
// Picks the window's SDL renderer. An OpenGL renderer only pays when the graphics hardware
// draws: on a software rasteriser (a machine or virtual display without a graphics card) it
// costs several times SDL's own software renderer writing straight to the window's surface,
// which is what such a machine gets.
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

/// True for the names software OpenGL rasterisers give as GL_RENDERER ("llvmpipe (LLVM 15.0.6,
/// 256 bits)", "softpipe", "Software Rasterizer", swrast).
bool isSoftwareGlRenderer(std::string_view glRenderer);

struct RendererChoice {
  SDL_Renderer* renderer = nullptr;
  /// For the log: which renderer and why ("software (OpenGL is llvmpipe ...)").
  std::string description;
};

/// Call before SDL's video starts: a software renderer made later writes straight to the
/// window's surface instead of pushing it through an OpenGL texture (a choice from the
/// environment still wins).
void preferDirectWindowSurface();

/// Makes the renderer for a window, asking for vsync either way. SDL_RENDER_DRIVER, when set,
/// is followed as SDL follows it. A null renderer means none could be made.
RendererChoice makeWindowRenderer(SDL_Window* window);

}  // namespace engine
