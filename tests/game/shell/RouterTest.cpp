// The router's operations (transition, overlay kind and parameters), its challenge state, and the
// loading scene's pre-load and change.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/SceneCatalog.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/SceneLoading.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/ui/Special.hpp"

namespace {

using game::Scenes;

// One frame at 60 frames a second, in milliseconds: about 16.67.
constexpr double kFrame = 1000.0 / 60.0;

/// What happened to one probe scene.
struct Trace {
  int created = 0;
  int destroyed = 0;
  int entered = 0;
  std::string lastParams;      // the parameters of the last onCreate, as JSON ("null" for none)
  bool cancelsOnExit = false;  // cancels every managed timer and tween when it exits, as the run does
};

// Stands in for a real scene and reports its life to a Trace that belongs to the fixture, so the
// counts stay readable after the scene has been destroyed, and a second copy of the same scene
// adds to them.
class Probe : public engine::Scene {
 public:
  explicit Probe(Trace& trace) : trace_(trace) {}
  void onCreate(engine::Group&, const engine::Value& params) override {
    ++trace_.created;
    // Keeps a scene that got no parameters ("null") apart from one that got an empty table ("{}").
    // The restart test relies on this to recognise a pre-loaded scene.
    trace_.lastParams = params.isNil() ? "null" : engine::toJson(params);
  }
  // As every full-screen scene does: the scene it replaced is freed.
  void onEnter() override {
    ++trace_.entered;
    // The name check matters for overlays: while one is shown, the current scene is still the one
    // underneath, so an overlay's entry purges nothing. The check for an empty previous name
    // covers the first scene, which replaced none.
    engine::SceneManager& scenes = engine().scenes();
    if (scenes.currentName() == name() && !scenes.previousName().empty()) scenes.purgeScene(scenes.previousName());
  }
  void onExit() override {
    // Reaches the timers and tweens of the whole engine, not just this scene's own.
    if (trace_.cancelsOnExit) engine().managed().cancelAll();
  }
  void onDestroy() override { ++trace_.destroyed; }

 private:
  Trace& trace_;
};

// Runs a real engine and router over probe scenes. The game's scenes are registered first and the
// listed names are then registered again with probes, so the later registration is the one used.
// SceneLoading is not in the list and stays the real scene, which the restart and spinner tests
// need.
struct RouterFixture {
  RouterFixture() : registry(engine) {
    engine.log().setEcho(false);
    engine.log().addSink([this](std::string_view line) { log.emplace_back(line); });
    game::registerScenes(registry);
    for (const char* name :
         {"Start", Scenes::ScenePause, Scenes::SceneGameOver, Scenes::SceneGame, Scenes::SceneRevive,
          Scenes::SceneWelcome, Scenes::SceneFigure, Scenes::SceneChallenge, Scenes::Scene321, Scenes::SceneEnough,
          Scenes::SceneOption, Scenes::SceneHelp, Scenes::SceneChallengeOver, Scenes::SceneMultiplayer,
          Scenes::SceneContect, Scenes::SceneMultiplayerGameover, Scenes::OverlayAward, Scenes::Language}) {
      // A reference into a std::map stays valid while other entries are added, so the factory
      // below can hold on to it for the life of the fixture.
      Trace& trace = traces[name];
      engine.scenes().registerScene(name, [&trace] { return std::make_unique<Probe>(trace); });
    }
    // The registry owns the router; this pointer is a shortcut and goes stale in meaning once a
    // test makes a new router in the same slot.
    router = &registry.s.make<Scenes>(registry);
    registry.spec.make(engine);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
  }
  /// Runs frames until `ms` of time has passed since the call.
  void wait(double ms) {
    // Time moves in whole frames, so the wait can overshoot by up to one frame. The tiny 1e-9 in
    // the condition keeps a rounding error from adding a further frame: 250 ms is 15 frames, not
    // 16.
    const double until = engine.clock().now() + ms;
    while (engine.clock().now() + 1e-9 < until) engine.runFrame(kFrame);
  }

  // The traces and the log outlive the engine, whose scenes and log may still use them while it goes.
  std::map<std::string, Trace> traces;
  std::vector<std::string> log;
  // Members are built in the order of declaration, so the engine has to stand before the registry,
  // whose constructor receives it.
  engine::Engine engine{config()};
  game::Registry registry;
  Scenes* router = nullptr;

  // Static because it runs while the fixture is still being built, and so it can touch no member.
  static engine::Config config() {
    engine::Config c;
    c.resourcesDir = VELMIDASH_RESOURCES;
    return c;
  }
};

// Builds the table that marks a run as a challenge. The expected JSON lists "coin" before
// "distance" although they are set the other way round, so the text does not follow the order of
// these calls.
engine::Value terms(double distance, double stake) {
  engine::Value t = engine::Value::table();
  t.set("distance", distance);
  t.set("coin", stake);
  return t;
}

TEST(Router, EachOperationOpensItsSceneWithItsTransitionAndParameters) {
  struct Case {
    const char* what;
    std::function<void(Scenes&)> call;
    const char* scene;    // the current full-screen scene afterwards ("" for unchanged)
    const char* overlay;  // the overlay afterwards ("" for none)
    // Compared only when the row names an overlay; for full-screen rows the value is not looked
    // at.
    bool modal;
    bool fades;
    const char* params;  // what the opened scene's onCreate received
  };
  // A row fills either the scene or the overlay and leaves the other empty. The parameter texts
  // show the wrapping: terms arrive under "odds" in SceneGame but unwrapped in SceneChallengeOver,
  // and the number 5 is dropped because it is not a table of terms.
  const Case cases[] = {
      {"pause", [](Scenes& s) { s.pause(); }, "", Scenes::ScenePause, true, false, "{}"},
      {"Revive ignores its argument", [](Scenes& s) { s.Revive(); }, "", "SceneRevivePopup", true, false, "{}"},
      {"gotoScene321", [](Scenes& s) { s.gotoScene321(); }, "", "Scene321", true, false, "{}"},
      {"gotoSceneOption without a flag", [](Scenes& s) { s.gotoSceneOption(); }, "", "SceneOption", true, false, "{}"},
      {"gotoSceneOption(true)", [](Scenes& s) { s.gotoSceneOption(true); }, "", "SceneOption", true, false,
       R"({"bool":true})"},
      {"gotoSceneHelp", [](Scenes& s) { s.gotoSceneHelp(); }, "", "SceneHelp", true, false, "{}"},
      {"gotoSceneEnough without argument", [](Scenes& s) { s.gotoSceneEnough(); }, "", "SceneEnough", true, false,
       "{}"},
      {"gotoSceneEnough(3)", [](Scenes& s) { s.gotoSceneEnough(3); }, "", "SceneEnough", true, false, R"({"Num":3})"},
      {"gotoSceneEnough(text)", [](Scenes& s) { s.gotoSceneEnough("SceneFigure"); }, "", "SceneEnough", true, false,
       R"({"Num":"SceneFigure"})"},
      {"showDailyAward", [](Scenes& s) { s.showDailyAward(); }, "", "dialyreward/RewardMainOverLay", false, false,
       "{}"},
      {"showLanguage", [](Scenes& s) { s.showLanguage(); }, "", "SceneOptionOverlay", false, false, "{}"},
      {"gameOver", [](Scenes& s) { s.gameOver(); }, "SceneGameOver", "", false, true, "{}"},
      {"gotoSceneFigure", [](Scenes& s) { s.gotoSceneFigure(); }, "SceneFigure", "", false, true, "{}"},
      {"gotoSceneChallenge", [](Scenes& s) { s.gotoSceneChallenge(); }, "SceneChallenge", "", false, true, "{}"},
      {"gotoSceneMultiplayer", [](Scenes& s) { s.gotoSceneMultiplayer(); }, "SceneMultiplayer", "", false, true, "{}"},
      {"gotoSceneContect", [](Scenes& s) { s.gotoSceneContect(); }, "SceneContect", "", false, true, "{}"},
      {"gotoSceneGame without terms", [](Scenes& s) { s.gotoSceneGame(); }, "SceneGame", "", false, false, "{}"},
      {"gotoSceneGame with a number is no challenge", [](Scenes& s) { s.gotoSceneGame(5); }, "SceneGame", "", false,
       false, "{}"},
      {"gotoSceneGame with terms", [](Scenes& s) { s.gotoSceneGame(terms(1000, 50)); }, "SceneGame", "", false, false,
       R"({"odds":{"coin":50,"distance":1000}})"},
      {"gotoSceneWelcome without argument", [](Scenes& s) { s.gotoSceneWelcome(); }, "SceneWelcome", "", false, false,
       "{}"},
      {"gotoSceneWelcome(0)", [](Scenes& s) { s.gotoSceneWelcome(0); }, "SceneWelcome", "", false, false,
       R"({"num":0})"},
      {"gotoChallengeOver with terms", [](Scenes& s) { s.gotoChallengeOver(terms(500, 20)); }, "SceneChallengeOver", "",
       false, false, R"({"coin":20,"distance":500})"},
      {"gotoSceneMultiplayerGameover", [](Scenes& s) { s.gotoSceneMultiplayerGameover(); }, "SceneMultiplayerGameover",
       "", false, false, "{}"},
  };
  for (const Case& c : cases) {
    // A fresh fixture for each row, so that the created counts start from zero and no earlier
    // scene or overlay lingers.
    RouterFixture f;
    // Gives the screen a known scene first. Rows that open an overlay can then show that "Start"
    // is still the current one.
    f.engine.scenes().gotoScene("Start");
    f.frames(1);
    c.call(*f.router);
    f.frames(1);
    const std::string opened = *c.scene ? c.scene : c.overlay;
    // Looked at one frame after the call, while a fade is still under way; a change without a fade
    // is already over by then. The wait that follows lasts one frame longer than the fade, so both
    // kinds have settled before the names are compared.
    EXPECT_EQ(f.engine.scenes().transitioning(), c.fades) << c.what;
    f.wait(Scenes::kFadeMs + kFrame);
    EXPECT_EQ(f.engine.scenes().currentName(), *c.scene ? c.scene : "Start") << c.what;
    EXPECT_EQ(f.engine.scenes().overlayName(), c.overlay) << c.what;
    if (*c.overlay) {
      EXPECT_EQ(f.engine.scenes().overlayIsModal(), c.modal) << c.what;
    }
    // Indexing the map with an unknown name adds an empty trace, so a wrong name fails here with a
    // count of 0.
    EXPECT_EQ(f.traces[opened].created, 1) << c.what;
    EXPECT_EQ(f.traces[opened].lastParams, c.params) << c.what;
  }
}

TEST(Router, ChallengeStateAndTheKeptTerms) {
  RouterFixture f;
  EXPECT_FALSE(f.router->isChallenge);
  // The state changes within the call itself; no frame has to run before it is read.
  f.router->gotoSceneGame(terms(1000, 50));
  EXPECT_TRUE(f.router->isChallenge);
  f.router->gotoSceneGame();
  EXPECT_FALSE(f.router->isChallenge) << "a later run without terms is a normal run";

  // Back from the character screen without terms: the same terms again.
  f.router->gotoChallengeOver(terms(500, 20));
  // Lets the scene be built with its terms before the router moves on.
  f.frames(1);
  f.router->gotoSceneFigure();
  // The fade has to finish so that the character screen is entered; its probe then purges the
  // challenge scene it replaced.
  f.wait(Scenes::kFadeMs + kFrame);
  f.router->gotoChallengeOver();
  f.frames(1);
  EXPECT_EQ(f.engine.scenes().currentName(), "SceneChallengeOver");
  // Two builds prove that the terms were kept by the router: the first copy of the scene was gone,
  // so the second got them through its parameters.
  EXPECT_EQ(f.traces["SceneChallengeOver"].created, 2);
  EXPECT_EQ(f.traces["SceneChallengeOver"].lastParams, R"({"coin":20,"distance":500})");
}

TEST(Router, IsMultiplayerClearedAtLoadAndSetByTheLobby) {
  RouterFixture f;
  f.registry.isMultiplayer = true;
  // Makes a second router in the registry's slot, which clears the flag set by hand above. From
  // here the test goes through registry.s, as f.router was taken from the earlier one.
  f.registry.s.make<Scenes>(f.registry);
  EXPECT_FALSE(f.registry.isMultiplayer);
  f.registry.s->gotoSceneContect();
  EXPECT_TRUE(f.registry.isMultiplayer);
}

TEST(Router, ShowingAnOverlayReplacesTheOneShown) {
  RouterFixture f;
  f.router->gotoSceneWelcome();
  f.router->showDailyAward();
  f.frames(1);
  f.router->showLanguage();
  f.frames(1);
  EXPECT_EQ(f.engine.scenes().overlayName(), "SceneOptionOverlay");
  // The first overlay is destroyed, not merely hidden, when the second takes its place.
  EXPECT_EQ(f.traces["dialyreward/RewardMainOverLay"].destroyed, 1);
  // Closes the overlay without opening another scene. The trailing underscore is there because
  // continue is a C++ keyword.
  f.router->continue_();
  f.frames(1);
  EXPECT_EQ(f.engine.scenes().overlayName(), "");
}

// Restart through the loading scene: the run scene it leaves is freed, its fresh copy is built
// 33 ms after the loading scene's entry without parameters, and entered at 500 ms.
TEST(Router, RestartPassesThroughTheLoadingScene) {
  struct Case {
    bool challenge;
    const char* target;
  };
  // Both rows start in SceneGame and differ only in the terms, so the router's challenge state is
  // what picks the scene to restart into.
  for (const Case& c : {Case{false, Scenes::SceneGame}, Case{true, Scenes::SceneChallenge}}) {
    RouterFixture f;
    if (c.challenge) {
      f.router->gotoSceneGame(terms(1000, 50));
    } else {
      f.router->gotoSceneGame();
    }
    f.frames(1);
    f.router->pause();
    f.frames(1);
    f.router->restart();
    f.frames(1);
    // Taken right after the frame in which the loading scene was entered; the times below are
    // measured from here.
    const double entered = f.engine.clock().now();
    ASSERT_EQ(f.engine.scenes().currentName(), "SceneLoading") << c.target;
    EXPECT_EQ(f.engine.scenes().overlayName(), "") << "the pause overlay went with the change";
    EXPECT_EQ(f.traces["SceneGame"].destroyed, 1) << "the scene left is freed at the entry";
    auto* loading = dynamic_cast<game::SceneLoading*>(f.engine.scenes().scene("SceneLoading"));
    // Proves that the real loading scene is in place and guards the call below.
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->target(), c.target);

    Trace& target = f.traces[c.target];
    // The starting count differs by row: 1 for SceneGame, which has just been left, and 0 for
    // SceneChallenge. The later checks therefore compare against this number and not a fixed one.
    const int createdBefore = target.created;
    // The margin of 1 ms absorbs the mismatch between frames and the 33 ms mark. The checks fall
    // at 0 and 16.7 ms; at 33.3 ms the loop ends, and one more frame is granted before the scene
    // must exist.
    while (f.engine.clock().now() - entered < game::SceneLoading::kPreloadMs - 1) {
      EXPECT_EQ(target.created, createdBefore) << c.target << " at " << f.engine.clock().now() - entered;
      f.frames(1);
    }
    f.frames(1);
    EXPECT_EQ(target.created, createdBefore + 1) << c.target;
    EXPECT_EQ(target.lastParams, "null") << "a pre-loaded scene has no parameters";
    // The same pattern for the 500 ms mark: the last check inside the loop falls at about 483 ms,
    // the loop ends at 500 ms, and one further frame is allowed for the change.
    while (f.engine.clock().now() - entered < game::SceneLoading::kSwitchMs - 1) {
      EXPECT_EQ(f.engine.scenes().currentName(), "SceneLoading") << c.target;
      f.frames(1);
    }
    f.frames(1);
    EXPECT_EQ(f.engine.scenes().currentName(), c.target);
    EXPECT_EQ(target.created, createdBefore + 1) << "entered as pre-loaded, not built again";
    // Going through the loading scene must leave the challenge state as it was.
    EXPECT_EQ(f.router->isChallenge, c.challenge);
  }
}

TEST(Router, TheLoadingSpinnerTurnsUntilItsSceneExits) {
  RouterFixture f;
  f.router->gotoScene(Scenes::SceneFigure);
  f.frames(1);
  engine::Group& view = *f.engine.scenes().scene("SceneLoading")->view();
  // Stops here if the view is not made up as expected, since both children are used by index
  // below.
  ASSERT_EQ(view.numChildren(), 2u);
  EXPECT_EQ(view.child(0)->name(), "Player/loading.png");
  engine::Node& spinner = *view.child(1);
  EXPECT_EQ(spinner.name(), "loading01_50%");
  // The spinner sits at 80 percent of a 960 x 640 area, that is at 768, 512.
  EXPECT_EQ(spinner.x, 960 * 0.8);
  EXPECT_EQ(spinner.y, 640 * 0.8);
  f.wait(250);
  // 250 ms of a 2000 ms turn is an eighth of 360 degrees, so 45. A frame is worth 3 degrees, so
  // the tolerance of 5 forgives one frame more or less.
  EXPECT_NEAR(spinner.rotation, 45, 5) << "one turn every 2000 ms";
  EXPECT_EQ(f.engine.managed().liveTimers(), 1u);
  // Together with the 250 ms above this runs well past the moment of the change.
  f.wait(game::SceneLoading::kSwitchMs);
  EXPECT_EQ(f.engine.scenes().currentName(), "SceneFigure");
  EXPECT_EQ(f.engine.managed().liveTimers(), 0u) << "the turn's timer ends with the loading scene";
}

// The scene left exits after the loading scene was built; cancelling all its timers and tweens
// there must not stop the spinner.
TEST(Router, TheLoadingSpinnerTurnsAfterASceneThatCancelsEverythingOnExit) {
  RouterFixture f;
  // Set before the run scene exits, as the probe reads the flag at that moment.
  f.traces[Scenes::SceneGame].cancelsOnExit = true;
  f.router->gotoSceneGame();
  f.frames(1);
  f.router->restart();
  f.frames(1);
  ASSERT_EQ(f.engine.scenes().currentName(), "SceneLoading");
  engine::Node& spinner = *f.engine.scenes().scene("SceneLoading")->view()->child(1);
  // The angle is reached only if the spinner's timer outlived the cancelling: had it been stopped
  // at the change, the rotation would have stayed near 0.
  f.wait(250);
  EXPECT_NEAR(spinner.rotation, 45, 5) << "one turn every 2000 ms";
}

// Uses its own engine without probes, since the name asked for must have no scene behind it.
TEST(Router, AnUnbuiltSceneIsLoggedAndTheScreenStays) {
  std::vector<std::string> log;
  engine::Engine engine{engine::Config{}};
  engine.log().setEcho(false);
  engine.log().addSink([&](std::string_view line) { log.emplace_back(line); });
  game::Registry registry(engine);
  game::registerScenes(registry);
  Scenes& s = registry.s.make<Scenes>(registry);
  s.gotoScene("SceneNowhere");
  engine.runFrame(kFrame);
  // One long frame of 600 ms carries the clock past both the pre-load and the change mark. The
  // loading scene must still be current after it, as there is nothing to change to.
  engine.runFrame(600);
  EXPECT_EQ(engine.scenes().currentName(), "SceneLoading");
  EXPECT_NE(std::find(log.begin(), log.end(), "scene not built: SceneNowhere"), log.end());
}

}  // namespace
