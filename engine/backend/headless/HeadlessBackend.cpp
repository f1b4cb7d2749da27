#include <fstream>
#include <iostream>
#include <memory>

#include "engine/Engine.hpp"
#include "engine/backend/Backends.hpp"
#include "engine/backend/headless/HeadlessDriver.hpp"
#include "engine/render/OffscreenCanvas.hpp"

namespace engine {

std::shared_ptr<Fonts> useFontMetrics(Engine& engine) {
  auto fonts = std::make_shared<Fonts>(engine.resources(), engine.log());
  if (fonts->ok()) engine.display().setTextMetrics(std::make_shared<FontTextMetrics>(fonts));
  return fonts;
}

int runHeadless(Engine& engine, const std::string& scriptFile, std::shared_ptr<Fonts> fonts) {
  HeadlessDriver driver(engine);
  std::unique_ptr<OffscreenCanvas> canvas;
  driver.setScreenshotter([&](const std::string& path, std::string* error) {
    const ScreenSize pixels = engine.screenPixels();
    if (!canvas) canvas = std::make_unique<OffscreenCanvas>(engine.display(), fonts, pixels.width, pixels.height);
    return canvas->savePng(path, error);
  });
  ScriptRunner runner(engine, driver, std::cout, std::cerr);
  driver.frame();  // the start-up's first requests apply before the script begins
  int status;
  if (scriptFile.empty() || scriptFile == "-") {
    status = runner.run(std::cin);
  } else {
    std::ifstream in(scriptFile);
    status = runner.run(in);
  }
  // The end of the script ends the program as an exit does, so records are saved.
  if (status == 0 && !engine.quitRequested()) engine.systemEvent(SystemEvent::Exit);
  return status;
}

}  // namespace engine
