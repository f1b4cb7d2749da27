#pragma once
// A headless engine on the shipped settings (or a replacement file) with a documents folder of its
// own, and a registry holding the runtime flags of one device profile, the platform stand-ins,
// Stashling and the game record: what the outside-service facades are made from. The log is
// captured, not echoed.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/storage/LocalFileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/StashlingBinding.hpp"
#include "game/shell/platform/Platform.hpp"
#include "tests/support/TempFolder.hpp"

namespace testsupport {

/// The --device keys of a build: "apple", "simulator", or an Android store ("google", "amazon",
/// "nook", "samsung", "chinaXiaomi"...).
inline std::map<std::string, std::string> buildDevice(const std::string& build) {
  if (build == "apple") return {{"platform", "iPhone OS"}, {"model", "iPhone"}, {"store", "apple"}};
  if (build == "simulator") {
    return {{"environment", "simulator"}, {"platform", "iPhone OS"}, {"model", "iPhone Simulator"}, {"store", ""}};
  }
  return {{"platform", "Android"}, {"model", "Desktop"}, {"store", build}};
}

struct FacadeHarness {
  /// docs: a documents folder to share with a later harness (a relaunch); empty for a fresh one.
  /// settings: a replacement settings file; resources: another resource folder (it must hold
  /// the settings).
  explicit FacadeHarness(const std::string& build = "samsung", std::string docs = "", std::string settings = "",
                         std::string resources = "") {
    engine::Config config;
    config.headless = true;
    config.docsDir = docs.empty() ? own.path() + "/docs" : docs;
    config.resourcesDir = resources.empty() ? std::string(VELMIDASH_SOURCE_DIR) + "/assets" : resources;
    config.settingsFile = std::move(settings);
    config.device = buildDevice(build);
    engine = std::make_unique<engine::Engine>(config);
    engine->log().setEcho(false);
    engine->log().addSink([this](std::string_view line) { lines.emplace_back(line); });
    std::string error;
    started = engine->startServices(&error);
    startError = error;
    if (!started) return;
    r = std::make_unique<game::Registry>(*engine);
    r->RE = game::RE::compute(game::RE::inputsFrom(engine->services().device(), engine->services().settings()));
    r->platform.make(*engine);
    r->Stashling.make(game::stashlingHostFor(*engine));
    r->game = &r->Stashling->create("Game").record;
  }
  ~FacadeHarness() {
    r.reset();  // the modules go before the engine
  }

  game::platform::Platform& platform() { return *r->platform; }

  /// Runs frames of 1/60 s.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->runFrame(1000.0 / 60);
  }
  /// Runs frames until ms of app time have passed.
  void wait(double ms) { frames(static_cast<int>(ms * 60 / 1000) + 1); }

  /// The lines logged since the last mark().
  std::vector<std::string> since() const { return {lines.begin() + static_cast<long>(mark_), lines.end()}; }
  void mark() { mark_ = lines.size(); }
  bool logged(const std::string& line) const {
    for (const auto& l : lines) {
      if (l == line) return true;
    }
    return false;
  }
  bool loggedContaining(const std::string& part) const {
    for (const auto& l : lines) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::string allLines() const {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
  }
  std::optional<engine::AlertInfo> alert() const { return engine->native().topAlert(); }

  /// Taps the centre of the topmost visible object of that name, as a script's "tap NAME" does.
  bool tapNamed(const std::string& name) {
    const engine::Node* found = nullptr;
    std::function<void(const engine::Node&)> look = [&](const engine::Node& node) {
      if (!node.visibleOnStage()) return;
      if (node.name() == name) found = &node;
      if (auto* group = dynamic_cast<const engine::Group*>(&node)) {
        for (const auto& child : group->children()) look(*child);
      }
    };
    for (auto layer : {engine::Layer::Splash, engine::Layer::Scene, engine::Layer::Overlay, engine::Layer::Topbar,
                       engine::Layer::Native}) {
      look(engine->display().layer(layer));
    }
    if (!found) return false;
    const engine::Box box = found->contentBounds();
    engine->touchEvent(engine::TouchPhase::Began, box.centerX(), box.centerY());
    engine->touchEvent(engine::TouchPhase::Ended, box.centerX(), box.centerY());
    return true;
  }

  TempFolder own;
  std::vector<std::string> lines;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<game::Registry> r;
  bool started = false;
  std::string startError;

 private:
  size_t mark_ = 0;
};

/// A copy of the shipped settings with some change, written into the folder; its path.
inline std::string settingsWith(const TempFolder& folder, const std::function<void(engine::Value&)>& change) {
  engine::LocalFileSystem files;
  const std::string shipped = std::string(VELMIDASH_SOURCE_DIR) + "/assets/" + engine::Settings::kResourcePath;
  engine::Value root = engine::fromJson(files.read(shipped).value_or("{}")).value_or(engine::Value::table());
  change(root);
  const std::string path = folder / "ServiceParams.json";
  files.write(path, engine::toJson(root, {engine::JsonKeys::Plain, 2}));
  return path;
}

}  // namespace testsupport
