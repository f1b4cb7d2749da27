#pragma once
// The whole game started in-process, headless, on a fresh documents folder: the start-up as the
// executable runs it, with the time sources pointing at a local server (or a closed port), and
// helpers to let time pass, tap objects by name and read what is on screen.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/automation/StateDump.hpp"
#include "engine/display/Text.hpp"
#include "engine/storage/FileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/StartUp.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"
#include "tests/support/LocalHttpServer.hpp"
#include "tests/support/RealTimeWait.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TimeSourceSettings.hpp"

namespace menutest {

struct MenuGame {
  /// `date`: the `Date` header the time source answers with; nothing for an unreachable source.
  explicit MenuGame(std::map<std::string, std::string> device = {}, std::optional<std::string> date = std::nullopt,
                    const testsupport::TempFolder* docsFrom = nullptr)
      : dir(docsFrom ? *docsFrom : ownDir_.emplace()) {
    std::string url = "http://127.0.0.1:" + std::to_string(testsupport::LocalHttpServer::closedPort()) + "/";
    if (date) {
      server = std::make_unique<testsupport::LocalHttpServer>([date](const testsupport::HttpServerRequest&) {
        testsupport::HttpServerReply reply;
        reply.headers = {{"Date", *date}};
        return reply;
      });
      url = server->url("/");
    }
    engine::Config config;
    config.headless = true;
    config.docsDir = dir / "docs";
    config.resourcesDir = VELMIDASH_RESOURCES;
    config.settingsFile = testsupport::writeTimeSourceSettings(dir / "settings.json", {url});
    config.device = std::move(device);
    config.seed = 7;
    engine = std::make_unique<engine::Engine>(config);
    engine->log().setEcho(false);
    engine->log().addSink([this](std::string_view line) { log.emplace_back(line); });
    std::string error;
    EXPECT_TRUE(engine->startServices(&error)) << error;
    game = game::startUp(*engine);
    frames(1);
  }
  ~MenuGame() {
    game.reset();
    engine.reset();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine->runFrame(1000.0 / 60);
      engine->services().http().poll(1);
    }
  }
  void wait(double ms) {
    const double until = engine->clock().now() + ms - 1e-6;
    while (engine->clock().now() < until) frames(1);
  }
  /// Lets real time pass, running no frame, until the requests in flight have been answered (as
  /// the script's `settle` does): a local server answers in real time, which frames do not wait for.
  void settle() {
    engine::HttpClient& http = engine->services().http();
    EXPECT_TRUE(testsupport::untilInRealTime([&http] { return http.awaited() == 0; }, [&http] { http.poll(10); }));
  }
  /// Taps the topmost visible, touchable object of that name, as the script's `tap` does.
  bool tap(const std::string& name, int n = 1) {
    engine::Node* node = engine::findTouchable(*engine, name, n);
    if (!node) return false;
    const engine::Box b = node->contentBounds();
    const double x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
    engine->touchEvent(engine::TouchPhase::Began, x, y, 1);
    frames(1);
    engine->touchEvent(engine::TouchPhase::Ended, x, y, 1);
    frames(1);
    return true;
  }
  /// Visible objects on screen with this name.
  int shown(const std::string& name) const {
    int count = 0;
    for (engine::Node* node : engine::visibleObjects(*engine)) count += node->name() == name;
    return count;
  }
  int logged(const std::string& line) const {
    int count = 0;
    for (const auto& l : log) count += l == line;
    return count;
  }
  std::string overlay() const { return engine->scenes().overlayName(); }
  /// A record's file as it is on disk once the saves under way are done.
  engine::Value savedFile(const std::string& file) const {
    if (game && game->Stashling) game->Stashling->finishBackgroundSaves();
    std::ifstream in(engine::joinPath(engine->services().folders().documents, file));
    std::stringstream text;
    text << in.rdbuf();
    return engine::fromJson(text.str()).value_or(engine::Value());
  }

  /// Made only when no folder is given: a death test's child, which ends without destructors,
  /// then leaves no folder behind.
  std::optional<testsupport::TempFolder> ownDir_;
  /// Holds the documents ("docs") and the settings: the folder given, or one of the game's own.
  const testsupport::TempFolder& dir;
  std::unique_ptr<testsupport::LocalHttpServer> server;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<game::Registry> game;
  std::vector<std::string> log;
};

}  // namespace menutest
