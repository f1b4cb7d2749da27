/*
 * Runs the game in a window, with SDL events, real time and drawing all passing through one step
 * function. The main loop, a script's waits and its single frames are loops around that step, so
 * input and signals are served during each of them. Device events go into the engine as touches,
 * keys and system events, and the display is then drawn by the window's renderer, while
 * screenshots use a separate offscreen canvas. open must succeed before anything steps.
 */
#include "engine/backend/sdl/SdlBackend.hpp"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cctype>
#include <csignal>
#include <fstream>
#include <iostream>

#include "engine/Engine.hpp"
#include "engine/backend/Backends.hpp"
#include "engine/backend/sdl/RendererChoice.hpp"
#include "engine/backend/sdl/WindowSize.hpp"
#include "engine/native/UrlOpener.hpp"
#include "engine/render/OffscreenCanvas.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

namespace {
// A signal can interrupt the program at any point, so the handlers only set flags of the type the
// language lets them write; step reads and clears them between frames.
volatile std::sig_atomic_t memoryWarningRaised = 0;
volatile std::sig_atomic_t exitRaised = 0;
void onMemorySignal(int) { memoryWarningRaised = 1; }
void onExitSignal(int) { exitRaised = 1; }
}  // namespace

SdlBackend::SdlBackend(Engine& engine, std::shared_ptr<Fonts> fonts) : engine_(engine), fonts_(std::move(fonts)) {}

// This also runs after an open that failed halfway, so each handle is tested before it is
// released.
SdlBackend::~SdlBackend() {
  canvas_.reset();
  // The warmer's lambda reaches renderer_ through this object, so it is taken away before
  // renderer_ is freed. After that the SDL renderer goes before the window it draws to.
  engine_.display().setTextureWarmer({});
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::open(std::string* error) {
#ifdef __GLIBC__
  // Pictures are large and short-lived (decoded, uploaded, freed): from a fixed size up they get
  // pages of their own, so freeing one gives its memory back. Otherwise the allocator moves that
  // size up after the first free and keeps later pictures in a heap that does not shrink.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  preferDirectWindowSurface();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  const ScreenSize pixels = engine_.screenPixels();
  const SDL_Point size = firstWindowSize(pixels.width, pixels.height, engine_.screenNamed());
  engine_.log().line("window: " + std::to_string(size.x) + "x" + std::to_string(size.y));
  window_ = SDL_CreateWindow("Velmidash", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  const RendererChoice choice = makeWindowRenderer(window_);
  sdl_ = choice.renderer;
  if (!sdl_) {
    *error = std::string("cannot make a renderer: ") + SDL_GetError();
    return false;
  }
  engine_.log().line("renderer: " + choice.description);
  renderer_ = std::make_unique<Renderer>(sdl_, engine_.display(), fonts_);
  SDL_RendererInfo info{};
  // A software renderer works on the window's surface. The callback asks SDL for that surface at
  // each call instead of keeping a pointer, because a resize makes the old surface invalid.
  if (SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    renderer_->setDirectTarget([window = window_] { return SDL_GetWindowSurface(window); });
  // In the background: the frame that asks goes on, and the first draw only uploads.
  engine_.display().setTextureWarmer([this](const std::string& path) { renderer_->prefetch(path); });
  std::signal(SIGUSR1, onMemorySignal);
  // Ended from outside, the program still runs its exit listeners so records are saved.
  std::signal(SIGINT, onExitSignal);
  std::signal(SIGTERM, onExitSignal);
  engine_.native().setUrlOpener([this](const std::string& url) {
    std::string why;
    if (!spawnUrlOpener(url, "xdg-open", &why)) engine_.log().line("openUrl: cannot start the browser (" + why + ")");
  });
  // Starting the count here keeps the time spent opening the window out of the first frame.
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

// Undoes the stretch on each axis separately: with content 320 units wide in a window 640 wide, wx
// = 100 gives x = 50. Mouse events come in window coordinates, so the window size is used and not
// the pixel size of the output. The lower bound of 1 prevents a division by zero.
void SdlBackend::contentPoint(int wx, int wy, double* x, double* y) const {
  int w = 1, h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  *x = wx * static_cast<double>(engine_.contentWidth()) / std::max(1, w);
  *y = wy * static_cast<double>(engine_.contentHeight()) / std::max(1, h);
}

void SdlBackend::handle(const SDL_Event& e) {
  double x = 0, y = 0;
  switch (e.type) {
    case SDL_QUIT: engine_.systemEvent(SystemEvent::Exit); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        // The flag ties Resume to an earlier Suspend: SDL also sends SHOWN when a window first
        // appears, and that must not resume an engine that was never suspended.
        minimised_ = true;
        engine_.systemEvent(SystemEvent::Suspend);
      } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                  e.window.event == SDL_WINDOWEVENT_MAXIMIZED) &&
                 minimised_) {
        minimised_ = false;
        lastCounter_ = SDL_GetPerformanceCounter();  // no time jump after a resume
        engine_.systemEvent(SystemEvent::Resume);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes up mouse events from touches. Dropping them keeps a finger from arriving
      // twice, once as touch 1 and once under its own id.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      contentPoint(e.button.x, e.button.y, &x, &y);
      engine_.touchEvent(TouchPhase::Began, x, y, 1);
      break;
    case SDL_MOUSEMOTION:
      // Movement counts only while the button is held, so a touch that has not begun is never
      // moved.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      contentPoint(e.motion.x, e.motion.y, &x, &y);
      engine_.touchEvent(TouchPhase::Moved, x, y, 1);
      break;
    case SDL_MOUSEBUTTONUP:
      // A release whose press was not seen here is ignored, so Ended is sent only after a Began.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      contentPoint(e.button.x, e.button.y, &x, &y);
      engine_.touchEvent(TouchPhase::Ended, x, y, 1);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      // SDL's finger ids are 64-bit; the remainder makes them small and the 2 starts them after
      // the mouse's touch, so finger 1005 becomes touch 7. Finger positions run from 0 to 1 across
      // the window, so they are scaled by the content size alone.
      const int id = 2 + static_cast<int>(e.tfinger.fingerId % 1000);
      engine_.touchEvent(phase, e.tfinger.x * engine_.contentWidth(), e.tfinger.y * engine_.contentHeight(), id);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode key = e.key.keysym.sym;
      const bool down = e.type == SDL_KEYDOWN;
      // Tested before the general case, so the game does not receive a Q pressed with Ctrl.
      if (key == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) {
        if (down) engine_.systemEvent(SystemEvent::Exit);
      } else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        // Dropping key repeats gives the game one Down for a press, however long the key is held.
        if (!e.key.repeat) engine_.keyEvent(KeyEvent{"back", down ? KeyPhase::Down : KeyPhase::Up});
      } else if (down && key == SDLK_BACKSPACE) {
        // Repeats are let through here, so holding the key goes on deleting.
        engine_.native().textBackspace();
      } else if (down && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
        engine_.native().submitText();
      } else if (!e.key.repeat && !engine_.native().wantsKeyboard()) {
        // Every other key by its lower-case name ("space"): a key the game bound to a touch
        // holds that touch (Engine::keyTouches), the others reach the key listeners.
        std::string name = SDL_GetKeyName(key);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!name.empty()) engine_.keyEvent(KeyEvent{name, down ? KeyPhase::Down : KeyPhase::Up});
      }
      break;
    }
    case SDL_TEXTINPUT: engine_.native().appendText(e.text.text); break;
    default: break;
  }
}

void SdlBackend::step() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  // Leaving here means that no further frame is run or drawn after an exit signal.
  if (exitRaised) {
    exitRaised = 0;
    engine_.systemEvent(SystemEvent::Exit);
    return;
  }
  if (memoryWarningRaised) {
    memoryWarningRaised = 0;
    engine_.systemEvent(SystemEvent::MemoryWarning);
  }
  // SDL may start with text input switched on, so its real state is compared with what the game
  // wants in each step, and changed only when they differ.
  if (engine_.native().wantsKeyboard() != static_cast<bool>(SDL_IsTextInputActive())) {
    if (engine_.native().wantsKeyboard()) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  const unsigned long long now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - lastCounter_) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  if (engine_.suspended()) {
    engine_.advance(dt);  // counted, no frame
    // With a null pointer the event stays in the queue for the next step to handle. The wait keeps
    // a suspended window from spinning, yet wakes it as soon as something arrives.
    SDL_WaitEventTimeout(nullptr, 100);
    return;
  }
  // After a stall of 700 ms the game moves on by 100 ms only, so animations do not leap.
  engine_.advance(std::min(dt, kMaxFrameMs));
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  const auto drawStart = FrameLog::Clock::now();
  renderer_->draw(w, h);
  const double drawUs = FrameLog::microsSince(drawStart);
  const auto presentStart = FrameLog::Clock::now();
  SDL_RenderPresent(sdl_);
  engine_.frameLog().drawn(drawUs, FrameLog::microsSince(presentStart));
  // Without vsync, keep to about 60 frames a second.
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) * 1000.0 /
                       static_cast<double>(SDL_GetPerformanceFrequency());
  // A step that took 4 ms sleeps for 12. One held back by vsync at 60 Hz has already spent more
  // than 15 ms and does not sleep. The test also keeps the difference positive for the unsigned
  // cast.
  if (spent < 15) SDL_Delay(static_cast<Uint32>(16 - spent));
}

// The wait is measured on the engine's clock, not the wall clock, and ends with the first step
// that reaches the target, so it may overshoot by part of a frame. The 1e-9 keeps a rounding error
// from costing one more step.
void SdlBackend::advance(double ms) {
  const double target = engine_.clock().fedTotal() + ms;
  while (!engine_.quitRequested() && engine_.clock().fedTotal() + 1e-9 < target) step();
}

// One step is not always enough, since a suspended one adds no frame; the loop goes on until the
// clock has counted one or a quit is requested.
void SdlBackend::frame() {
  const long long frames = engine_.clock().frames();
  while (!engine_.quitRequested() && engine_.clock().frames() == frames) step();
}

bool SdlBackend::screenshot(const std::string& path, std::string* error) {
  const ScreenSize pixels = engine_.screenPixels();
  // Made on first use from the engine's screen size, then kept, so resizing the window does not
  // change the picture's dimensions.
  if (!canvas_) canvas_ = std::make_unique<OffscreenCanvas>(engine_.display(), fonts_, pixels.width, pixels.height);
  return canvas_->savePng(path, error);
}

int SdlBackend::run() {
  while (!engine_.quitRequested()) step();
  return engine_.exitStatus();
}

int runWindowed(Engine& engine, const std::string& scriptFile, std::shared_ptr<Fonts> fonts) {
  SdlBackend backend(engine, std::move(fonts));
  std::string error;
  if (!backend.open(&error)) {
    engine.log().line(error);
    return 1;
  }
  if (!scriptFile.empty()) {
    ScriptRunner runner(engine, backend, std::cout, std::cerr);
    // As in the headless run, one frame passes before the script's first command.
    backend.frame();
    int status;
    if (scriptFile == "-") {
      status = runner.run(std::cin);
    } else {
      std::ifstream in(scriptFile);
      status = runner.run(in);
    }
    // A failed script ends the program with its own status; after a successful one the window
    // stays open for normal play, unless the script asked to quit.
    if (status != 0) return status;
  }
  return backend.run();
}

}  // namespace engine
