#pragma once
// The windowed backend: an SDL window and renderer, real time fed to the clock (capped per
// frame, reset after a resume), and the desktop mapping of device events: the mouse is touch 1,
// fingers are touches 2 and up, Escape and the browser Back key are the back key, minimising
// suspends and restoring resumes, closing the window, Ctrl+Q, SIGINT and SIGTERM exit, and
// SIGUSR1 is a memory warning; other keys go to the engine by name ("space"), where the game
// may have bound them to a touch held on a button.
#include <memory>
#include <string>

#include "engine/automation/ScriptRunner.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Engine;
class Renderer;
class OffscreenCanvas;
class Fonts;

class SdlBackend : public ScriptDriver {
 public:
  /// Longest frame fed to the clock, in ms.
  static constexpr double kMaxFrameMs = 100;

  SdlBackend(Engine& engine, std::shared_ptr<Fonts> fonts);
  ~SdlBackend() override;

  /// Opens the window; false and a reason when there is no display.
  bool open(std::string* error);
  /// Runs until the program is asked to end.
  int run();

  void advance(double ms) override;
  void frame() override;
  bool screenshot(const std::string& path, std::string* error) override;

 private:
  void step();
  void handle(const SDL_Event& event);
  void contentPoint(int wx, int wy, double* x, double* y) const;

  Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::shared_ptr<Fonts> fonts_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<OffscreenCanvas> canvas_;
  unsigned long long lastCounter_ = 0;
  bool mouseDown_ = false;
  bool minimised_ = false;
};

}  // namespace engine
