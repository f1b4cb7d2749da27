/*
 * Every callback of the host is a closure over the harness, so what a Stashling does shows up in
 * the harness's own containers, and a test steers it by changing `keys` or the files. The closures
 * hold `this`: the harness must outlive each Stashling it makes and stay at its address. A second
 * make() works on the same files and listener maps, much like a restart of the app.
 */
#pragma once
// A Stashling over an in-memory file system, with the alerts, exits and save listeners it asks for
// recorded, so that tests can cut saves short, answer alerts and fire app events.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/storage/MemoryFileSystem.hpp"
#include "game/shell/Stashling.hpp"

namespace testsupport {

struct StashlingHarness {
  static constexpr const char* kDocs = "/docs";
  static constexpr const char* kResources = "/res";

  engine::MemoryFileSystem fs;
  engine::Log log;
  std::vector<std::string> lines;
  std::vector<game::StashlingAlert> alerts;
  int exits = 0;
  std::map<std::string, std::string> keys = {
      {"Game", "game-key"}, {"Mission", "mission-key"}, {"Fingure", "fingure-key"}, {"Other", "other-key"}};
  // Both maps take ids from the one counter, so an id is in one map at most and removeListener can
  // erase it from both without knowing its kind.
  std::map<game::SaveListenerId, std::function<void()>> suspendListeners, memoryListeners;
  game::SaveListenerId nextListener = 1;

  StashlingHarness() {
    log.setEcho(false);
    log.addSink([this](std::string_view line) { lines.emplace_back(line); });
  }

  std::unique_ptr<game::Stashling> make() {
    game::StashlingHost host{fs, kDocs, kResources, log};
    host.integrityKey = [this](const std::string& id) -> std::optional<std::string> {
      auto it = keys.find(id);
      if (it == keys.end()) return std::nullopt;
      return it->second;
    };
    host.showAlert = [this](const game::StashlingAlert& alert) { alerts.push_back(alert); };
    host.endApp = [this] { ++exits; };
    host.onSuspendOrExit = [this](std::function<void()> fn) {
      suspendListeners[nextListener] = std::move(fn);
      return nextListener++;
    };
    host.onMemoryWarning = [this](std::function<void()> fn) {
      memoryListeners[nextListener] = std::move(fn);
      return nextListener++;
    };
    host.removeListener = [this](game::SaveListenerId id) {
      suspendListeners.erase(id);
      memoryListeners.erase(id);
    };
    return std::make_unique<game::Stashling>(std::move(host));
  }

  void suspend() {
    // Runs over a copy, because a listener may call removeListener, and erasing from the map being
    // walked would invalidate the loop. A listener removed midway is still called in this round.
    auto copy = suspendListeners;
    for (auto& [id, fn] : copy) fn();
  }
  void memoryWarning() {
    auto copy = memoryListeners;
    for (auto& [id, fn] : copy) fn();
  }

  std::string doc(const std::string& name) const { return std::string(kDocs) + "/" + name; }
  bool has(const std::string& name) const { return fs.files().count(doc(name)) > 0; }
  // Indexing a missing name creates an empty file, so ask has() first when absence matters.
  std::string& file(const std::string& name) { return fs.files()[doc(name)]; }

  bool saw(std::string_view part) const {
    for (const auto& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  bool sawLine(std::string_view whole) const {
    for (const auto& line : lines) {
      if (line == whole) return true;
    }
    return false;
  }
  /// Names in the documents folder that are leftovers of a save.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> out;
    for (const auto& [path, content] : fs.files()) {
      if (path.find("_new.") != std::string::npos) out.push_back(path);
    }
    return out;
  }
};

}  // namespace testsupport
