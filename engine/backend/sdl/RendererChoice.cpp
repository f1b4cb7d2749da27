/*
 * Chooses between an accelerated SDL renderer and SDL's software one by elimination. A driver
 * named in the environment comes first, then a cheap look for device nodes, and last an
 * accelerated renderer is really made and, if it is OpenGL, asked what draws behind it. One that
 * turns out to be a software rasteriser is thrown away and replaced. The reason travels with the
 * renderer as a description for the log.
 */
#include "engine/backend/sdl/RendererChoice.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

/// Whether the machine shows any graphics device node; without one, OpenGL can only be a
/// software rasteriser, and loading it to ask would cost start-up time and memory.
bool graphicsDevicePresent() {
#ifdef __linux__
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
  // Given an error code, a missing directory yields an empty range instead of an exception, so the
  // answer is then false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
#else
  return true;
#endif
}

/// GL_RENDERER of the context an OpenGL renderer just made current.
std::string currentGlRenderer() {
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  // glGetString needs a current context. The empty name returned without one matches no software
  // rasteriser, so the renderer is kept.
  if (!getString || !SDL_GL_GetCurrentContext()) return {};
  const unsigned char* name = getString(kGlRenderer);
  return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* softwareRenderer(SDL_Window* window) {
  // A refusal with vsync is retried without it; SdlBackend::step then paces the frames by its own
  // delay.
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC)) return r;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

std::string nameOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "unknown";
}

}  // namespace

bool isSoftwareGlRenderer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // plain char can give.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* software :
       {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer", "gdi generic"}) {
    if (lower.find(software) != std::string::npos) return true;
  }
  return false;
}

void preferDirectWindowSurface() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

RendererChoice makeWindowRenderer(SDL_Window* window) {
  constexpr Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  RendererChoice choice;
  if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER"); driver && *driver) {
    choice.renderer = SDL_CreateRenderer(window, -1, accelerated);
    if (!choice.renderer) choice.renderer = softwareRenderer(window);
    if (choice.renderer) choice.description = nameOf(choice.renderer) + " (SDL_RENDER_DRIVER)";
    return choice;
  }
  if (!graphicsDevicePresent()) {
    // If this fails too, the accelerated attempt below still runs and replaces the description.
    choice.renderer = softwareRenderer(window);
    choice.description = "software (no graphics device)";
    if (choice.renderer) return choice;
  }
  choice.renderer = SDL_CreateRenderer(window, -1, accelerated);
  if (!choice.renderer) {
    // Copied at once, because the next SDL call may overwrite the error text.
    const std::string why = SDL_GetError();
    choice.renderer = softwareRenderer(window);
    choice.description = "software (no accelerated renderer: " + why + ")";
    return choice;
  }
  const std::string name = nameOf(choice.renderer);
  // The prefix covers "opengl" and "opengles2" alike; other drivers have no GL name to ask for.
  if (!name.starts_with("opengl")) {
    choice.description = name;
    return choice;
  }
  const std::string gl = currentGlRenderer();
  if (isSoftwareGlRenderer(gl)) {
    // SDL allows one renderer per window, so the old one has to go before the software one is
    // made.
    SDL_DestroyRenderer(choice.renderer);
    choice.renderer = softwareRenderer(window);
    choice.description = "software (OpenGL is " + gl + ")";
    if (choice.renderer) return choice;
    // The first OpenGL renderer is gone by now, so falling back to it means making it again; this
    // can also give null.
    choice.renderer = SDL_CreateRenderer(window, -1, accelerated);
  }
  choice.description = name + " (" + (gl.empty() ? std::string("unknown") : gl) + ")";
  return choice;
}

}  // namespace engine
