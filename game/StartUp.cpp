#include "game/StartUp.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "game/SceneCatalog.hpp"
#include "game/menus/Missions.hpp"
#include "game/menus/rewardprocess.hpp"
#include "game/run/LevelTables.hpp"
#include "game/run/Player.hpp"
#include "game/shell/AndroidIzing.hpp"
#include "game/shell/AudioBase.hpp"
#include "game/shell/Audios.hpp"
#include "game/shell/ContentConfig.hpp"
#include "game/shell/Db.hpp"
#include "game/shell/Flurry.hpp"
#include "game/shell/GameCenter.hpp"
#include "game/shell/GrpTop.hpp"
#include "game/shell/IADS/AdsApi.hpp"
#include "game/shell/IADS/initAds.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Logger.hpp"
#include "game/shell/PartnerPlugins.hpp"
#include "game/shell/RecordAlerts.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Reviews.hpp"
#include "game/shell/Scenes.hpp"
#include "game/shell/ServiceParams.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/StashlingBinding.hpp"
#include "game/shell/Version.hpp"
#include "game/shell/VersionControl.hpp"
#include "game/shell/platform/Platform.hpp"
#include "game/shell/ui/AutoScreen.hpp"
#include "game/shell/ui/ProgressBar.hpp"
#include "game/shell/ui/Slide.hpp"
#include "game/shell/ui/Special.hpp"
#include "game/shell/ui/SpriteSheets.hpp"
#include "game/shell/ui/Ui.hpp"
#include "game/shell/ui/Utilities.hpp"

namespace game {

engine::Value decideLanguage(bool isChina, const engine::Value& stored, std::string_view uiLanguage) {
  if (isChina) return "Chinese";
  // Anything but a text (a number, a table left by a damaged save) counts as no choice yet.
  if (!stored.isText()) return (uiLanguage == "zh-Hans" || uiLanguage == "中文") ? "Chinese" : "English";
  return stored;
}

namespace {

// The platform reads the content configuration of the device model before the start-up.
void applyContentConfig(engine::Engine& engine) {
  const engine::DeviceProfile& device = engine.services().device();
  const ContentConfig config = contentConfigFor(device.model, device.screen);
  engine.setContentSize(config.width, config.height);
}

// The content size, read once for the screens. Every display object is positioned by its centre
// unless its creator says otherwise, which is the engine's default.
void readContentSize(Registry& r) {
  r._W = r.engine.contentWidth();
  r._H = r.engine.contentHeight();
}

// The splash lies beneath every scene for the life of the process.
void showSplash(Registry& r) {
  engine::Display& display = r.engine.display();
  auto splash = display.newImage(display.layer(engine::Layer::Splash), "Player/welcome_bg.png");
  splash->xScale = 2;
  splash->yScale = 2;
  splash->x = r._W * 0.5;
  splash->y = r._H * 0.5;
}

// The runtime flags (build kind, store, device), decided once from the device profile and settings.
void computeRuntimeFlags(Registry& r) {
  engine::Services& services = r.engine.services();
  r.RE = RE::compute(RE::inputsFrom(services.device(), services.settings()), &r.engine.log());
}

// The hardware back-key handler.
void installBackKeyHandler(Registry& r) { r.backKey.make(r); }

// The records with their first-run defaults and the late characters, then the level
// tables and the pick-up module.
void repairMissionSlots(Registry& r);

void setUpRecordsAndLevels(Registry& r) {
  Stashling& stashling = r.Stashling.make(stashlingHostFor(r.engine));
  r.recordAlerts.make(r).listenTo(stashling);
  RecordSetUpSteps steps;
  steps.loadLevelTables = [&r] {
    engine::Services& services = r.engine.services();
    auto loaded = run::loadLevelTables(services.folders().resources, r._H);
    for (const std::string& row : loaded.skipped) r.engine.log().line("level table row skipped: " + row);
    if (loaded) {
      r.levels.make(std::move(*loaded.value));
    } else {
      r.levelsFault = "level tables not loaded: " + loaded.error;
      r.engine.log().line(r.levelsFault);
    }
  };
  GameRecords records = setUpRecords(stashling, steps);
  r.game = &records.game;
  r.Miss = &records.Miss;
  r.Fingure = &records.Fingure;
  repairMissionSlots(r);
}

// A slot that repeats another's mission or names none would be skipped at every result for good:
// it is refilled now, as a completion would refill it, and the record saved.
void repairMissionSlots(Registry& r) {
  const std::vector<int> slots =
      missions::repairSlots(r.Miss->fields(), [&r](long long m) { return r.engine.random().random(m); });
  if (slots.empty()) return;
  r.Miss->save();
  std::string list;
  for (int slot : slots) list += (list.empty() ? "" : ", ") + std::to_string(slot);
  r.engine.log().line(std::string("[Mission]: ") + (slots.size() == 1 ? "slot " : "slots ") + list +
                      " held a repeated or unknown mission and " + (slots.size() == 1 ? "was" : "were") + " refilled");
}

// The version check, with the app's store identifier and the launch arguments (of which
// it reads only the notification the app may have been launched from).
void startVersionCheck(Registry& r) {
  VersionControl& check = r.VersionControl.make(r, versionText());
  check.check(ServiceParams(r.engine.services().settings()).appleStoreId(), r.platform->notifications.launchedFrom());
}

// The rating prompt (first at the 10th counted result screen, then every 10th, a
// remind delay of 1 day).
void setUpRatingPrompt(Registry& r) {
  r.engine.log().line("initreview");
  r.Reviews.make(r).init(10, 10, 1, ServiceParams(r.engine.services().settings()).appleStoreId());
}

// A desktop has no status bar to hide and no accelerometer to set.
void setUpDeviceDisplay(Registry&) {}

// The shared modules, in this order: each may use what the ones before it set up.
void makeSharedModules(Registry& r) {
  r.fs.make(r.engine);
  r.s.make(r);
  registerScenes(r);
  r.spec.make(r.engine);  // the effects, on the engine's managed timers and tweens
  r.U.make(r.engine);
  r.ui.make(r.engine,
            uiSettingsFor(r.engine.services().device().screen, r.engine.contentWidth(), r.engine.contentHeight()));
  r.music.make(r);                     // opens the volume store and applies the saved levels
  r.slide.make(r.engine, r.ui.get());  // its application-wide touch listener lives as long as the app
  r.progressbar.make(r.engine);
  r.progressCircle.make(r.engine);
  r.rewardProcess.make(r);  // starts the network clock
}

// The text defaults: the font most texts use, the size offset they add and the position offsets.
void setTextDefaults(Registry& r) {
  r.ChangeFont = "Arista";
  r.ChangeFontSize = 5;
  r.ChangeFontOffsetX = 0;
  r.ChangeFontOffsetY = 0;
}

// The aircraft, the body factory, the logger and the analytics facade.
void makeRunModulesAndLogger(Registry& r) {
  r.grpPlayer.make(r);
  r.l.make(r.engine.log());
  r.flurry.make(r);
}

// The four shared frame tables and the image sheets made from them.
void makeSharedSheets(Registry& r) {
  SharedSheets sheets = game::loadSharedSheets(r.engine.display());
  r.ui_newsheet.make(std::move(sheets.ui_newsheet));
  r.ui_Image = sheets.ui_Image;
  r.ui_gameinfo.make(std::move(sheets.ui_gameinfo));
  r.ui_game = sheets.ui_game;
  r.wall_sheet.make(std::move(sheets.wall_sheet));
  r.wall_image = sheets.wall_image;
  r.other_sheet.make(std::move(sheets.other_sheet));
  r.other_image = sheets.other_image;
}

// The random seed: the clock's whole seconds, unless the command line fixed the seed.
void seedRandom(Registry& r) {
  const auto& seed = r.engine.config().seed;
  r.engine.random().seed(seed ? *seed : static_cast<uint64_t>(r.engine.services().clock().epochSeconds()));
}

// The language, the daily-reward fields, the save, and the texts.
void settleLanguage(Registry& r) {
  Localization& language = r.language.make(r.engine);
  Record& game = *r.game;
  const engine::Value stored = game["language"];
  game["language"] = decideLanguage(r.RE.isChina, stored, r.engine.services().device().uiLanguage);
  if (!stored.isNil() && !stored.isText() && !r.RE.isChina) {
    r.engine.log().line("[main]: the stored language is not a text; chose " + game["language"].asText() +
                        " by the device's language and saved it");
  }
  engine::Value& data = game["data"];
  if (data.get("dayTime").isNil()) data.set("dayTime", 0);
  if (data.get("dayNum").isNil()) data.set("dayNum", 0);
  game.save();
  language.set(game["language"]);
  // The desktop stand-ins' own notices speak the player's language too.
  if (r.platform) {
    r.platform->texts.setLookup([&r](std::string_view key) { return r.language ? r.language->find(key) : nullptr; });
  }
  // What the records could not do since the launch (a copy kept aside, a failed save) is told now.
  r.recordAlerts->languageReady();
}

// The ads, switched off. The simulator gets a facade that does nothing.
void startAds(Registry& r) {
  if (r.RE.isSimulator) {
    r.iAds.make<SimulatorAds>();
    return;
  }
  r.cps.make(r);
  r.initAds.make(r).init(false);
}

// The top bar, built and hidden.
void buildTopBar(Registry& r) {
  GrpTop& top = r.grpTop.make(r);
  top.build();
  top.hide();
}

// The physics world; the run scene starts it.
void makePhysicsAvailable(Registry& r) { r.physics = &r.engine.physics().world(); }

// The game service, with both platform services enabled.
void startGameService(Registry& r) { r.gameCenter.make(r).init(true, true); }

// Multitouch: the engine delivers every touch with its own id.
void enableMultitouch(Registry&) {}

// The "game_launch" placement (it shows nothing while the ads are off).
void requestLaunchAd(Registry& r) { r.iAds->InterstitialAds().show("game_launch"); }

}  // namespace

std::unique_ptr<Registry> startUp(engine::Engine& engine, std::vector<std::string> launchArgs) {
  auto registry = std::make_unique<Registry>(engine);
  Registry& r = *registry;
  r.launchArgs = std::move(launchArgs);
  applyContentConfig(engine);
  r.platform.make(engine);  // the phone's outside services, there before the app starts

  readContentSize(r);
  showSplash(r);
  r.dailyRewarded = false;  // no reward claimed in this session yet
  computeRuntimeFlags(r);
  installBackKeyHandler(r);
  setUpRecordsAndLevels(r);
  startVersionCheck(r);
  setUpRatingPrompt(r);
  setUpDeviceDisplay(r);
  makeSharedModules(r);
  setTextDefaults(r);
  makeRunModulesAndLogger(r);
  makeSharedSheets(r);
  seedRandom(r);
  settleLanguage(r);
  startAds(r);
  buildTopBar(r);
  makePhysicsAvailable(r);
  startGameService(r);
  enableMultitouch(r);
  requestLaunchAd(r);
  r.s->gotoSceneWelcome();
  r.s->showDailyAward();  // above the welcome menu
  return registry;
}

}  // namespace game
