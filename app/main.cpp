// velmidash: reads the command line, starts the engine on the chosen backend and hands over to
// the start-up.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/ResourceFolder.hpp"
#include "engine/Engine.hpp"
#include "engine/automation/CommandLine.hpp"
#include "engine/backend/AudioBackendChoice.hpp"
#include "engine/backend/Backends.hpp"
#include "engine/storage/FolderLock.hpp"
#include "game/StartUp.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ServiceParams.hpp"
#include "game/shell/Version.hpp"

namespace {

// Start-up runs as a chain of checks, each of which prints one message to stderr and returns 2, so
// a bad setting is reported before the game is built. The cheap checks of arguments, folders and
// script come first, then the lock on the documents folder, and only then the engine, its log
// files, services, fonts and audio. The game is started last and handed to either the headless or
// the windowed loop, whose result becomes the exit status. Help and version leave early with 0,
// before a folder is touched.
bool folderReadable(const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return false;
  // A folder can exist and still refuse to be listed, so opening an iterator on it is the real
  // test. The error_code forms report this without throwing.
  std::filesystem::directory_iterator it(dir, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::string resources = defaultResourceFolder();
  auto parsed = engine::parseCommandLine(args, resources, std::getenv, &error);
  if (!parsed) {
    std::fprintf(stderr, "velmidash: %s\n%s", error.c_str(), engine::commandLineHelp(resources).c_str());
    return 2;
  }
  if (parsed->help) {
    std::fputs(engine::commandLineHelp(resources).c_str(), stdout);
    return 0;
  }
  if (parsed->version) {
    std::printf("velmidash %s\n", game::versionText());
    return 0;
  }
  // A reference into parsed, which therefore has to live as long as config is used.
  engine::Config& config = parsed->config;
  if (!folderReadable(config.resourcesDir)) {
    std::fprintf(stderr, "velmidash: resource folder not readable: %s\n", config.resourcesDir.c_str());
    return 2;
  }
  // An empty name means no script, and "-" is not a path, so neither is probed as a file.
  if (!config.scriptFile.empty() && config.scriptFile != "-") {
    std::ifstream probe(config.scriptFile);
    if (!probe) {
      std::fprintf(stderr, "velmidash: cannot read script: %s\n", config.scriptFile.c_str());
      return 2;
    }
  }
  std::error_code ec;
  // The error from this call is not looked at: the is_directory check after it decides, which also
  // accepts a folder that was already there.
  std::filesystem::create_directories(config.docsDir, ec);
  if (!std::filesystem::is_directory(config.docsDir, ec)) {
    std::fprintf(stderr, "velmidash: cannot create the documents folder: %s\n", config.docsDir.c_str());
    return 2;
  }
  // Two games saving into one folder would rename each other's files away.
  std::string lockProblem;
  // Declared before the engine, so it is destroyed after it: the folder stays locked until the
  // game and the engine are both gone.
  std::unique_ptr<engine::FolderLock> docsLock = engine::FolderLock::acquire(config.docsDir, &lockProblem);
  if (!docsLock) {
    std::fprintf(stderr, "velmidash: %s\n", lockProblem.c_str());
    return 2;
  }

  engine::Engine engine(config);
  // Without a configured name no file is opened; a named file that cannot be opened ends the
  // program.
  if (!config.logFile.empty() && !engine.log().openFile(config.logFile)) {
    std::fprintf(stderr, "velmidash: cannot write the log file: %s\n", config.logFile.c_str());
    return 2;
  }
  if (!config.frameLogFile.empty() && !engine.frameLog().open(config.frameLogFile)) {
    std::fprintf(stderr, "velmidash: cannot write the frame log: %s\n", config.frameLogFile.c_str());
    return 2;
  }
  std::string problem;
  if (!engine.startServices(&problem)) {
    std::fprintf(stderr, "velmidash: %s\n", problem.c_str());
    return 2;
  }
  std::vector<std::string> faults = game::ServiceParams::faults(engine.services().settings());
  if (!faults.empty()) {
    // Only the first fault is printed in full. With three faults the line ends in " (and 2 more)";
    // with one, nothing is added.
    std::string more = faults.size() > 1 ? " (and " + std::to_string(faults.size() - 1) + " more)" : "";
    std::fprintf(stderr, "velmidash: %s%s\n", faults.front().c_str(), more.c_str());
    return 2;
  }
  auto fonts = engine::useFontMetrics(engine);
  // A headless run gets a null backend, so no audio backend is made for it.
  engine.startAudio(config.headless ? nullptr : engine::audio::makeAudioBackend(engine.log(), false));
  // The game lives until main returns, and goes before the engine does.
  std::unique_ptr<game::Registry> game;
  try {
    game = game::startUp(engine, args);
  } catch (const std::exception& e) {
    // Whatever stops the start-up ends it with its message, never with an abort.
    std::fprintf(stderr, "velmidash: the start-up failed: %s\n", e.what());
    return 2;
  }
  // Start-up can also return normally and still carry a fault in the levels, so this is checked
  // apart from the exceptions.
  if (!game->levelsFault.empty()) {
    std::fprintf(stderr, "velmidash: %s\n", game->levelsFault.c_str());
    return 2;
  }
  if (config.headless) return engine::runHeadless(engine, config.scriptFile, fonts);
  return engine::runWindowed(engine, config.scriptFile, fonts);
}
