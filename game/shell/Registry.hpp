#pragma once
// The registry of the game's well-known names. The start-up creates one Registry and fills its
// slots in the start-up's order; every module and scene receives `Registry&` and reaches the
// others (and the engine) through it. A slot stays empty until its step has run, so a module
// may rely only on the names that earlier steps set up.
//
// Members are declared in the start-up's order: they are destroyed in the reverse order, so a
// module never outlives one that it was built on.
//
// Adding a module: forward-declare its class below, give it a Slot (or fill the one that is
// there) and make it in its start-up step (game/StartUp.cpp).
#include <optional>
#include <string>
#include <vector>

#include "engine/display/SpriteSheet.hpp"
#include "engine/timing/TimerManager.hpp"
#include "game/shell/GameInformation.hpp"
#include "game/shell/PlayerType.hpp"
#include "game/shell/RE.hpp"
#include "game/shell/Slot.hpp"

namespace engine {
class Engine;
namespace physics {
class World;
}
}  // namespace engine

namespace game {

// Modules reached through the registry, by the game's own names (the slot that holds each is
// named after it in the comments).
class Stashling;       // `Stashling`, the record store
class RecordAlerts;    // what the records tell the player
class Record;          // `game`, `Miss`, `Fingure`
class BackKey;         // the hardware back-key handler
class VersionControl;  // `VersionControl`, the store's version check
class Reviews;         // `Reviews`, the rating prompt
class CollisionEvent;  // `CollisionEvent`, pick-up effects and hit reactions
class AutoScreen;      // `fs`, the full-screen image module `autoscreen`
class Scenes;          // `s`, the scene router
class Camera;          // `Camera`, the parallax camera
class Special;         // `spec`, the effects
class Utilities;       // `U` (also `m`), the utilities
class Ui;              // `ui`, the UI kit
class AudioBase;       // `audiobase`, the volume store
class Audios;          // `music`, the sound bank
class Slide;           // `slide`, the paging slider
class ProgressBar;     // `progressbar`
class ProgressCircle;  // `progressCircle`
class RewardProcess;   // `rewardProcess`, the daily-reward table and grant
class Player;          // `grpPlayer`, the player's aircraft
class AddPlayBody;     // `addPlayBody`, the body factory and character attributes
class Logger;          // `l`, the logger
class Flurry;          // `flurry`, the analytics facade
class FrameTable;      // a frame table of a shared sheet
class Localization;    // `language`
class IAds;            // `iAds`, the ad facade
class Cps;             // `cps`, the partner plug-ins
class InitAds;         // `initAds`, the ad start-up
class GrpTop;          // `grpTop`, the top bar
class GameCenter;      // the game-service facade `G_plugin/gameCenter`
namespace platform {
class Platform;  // the local stand-ins of the phone's outside services
}
namespace race {
class Multiplayer;   // `players`, the race module
class InputLableUI;  // `inputUI`, the name field
}  // namespace race
namespace run {
struct LevelTables;  // `D`, `DateColl`, `DateBg1`, `DateBg2`, `DateBg3`, `DateProspect`
}

class Registry {
 public:
  explicit Registry(::engine::Engine& engine);
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  /// Every engine service, the platform services (`engine.services()`) among them.
  ::engine::Engine& engine;
  /// The app's launch arguments; only the version check reads them.
  std::vector<std::string> launchArgs;
  /// The outside services of the phone (ad networks, game service, notifications, the app's
  /// native side...) as local stand-ins; made by the start-up before its first step, so that
  /// it outlives every facade that calls it.
  Slot<platform::Platform> platform;

  // The content size.
  double _W = 960;
  double _H = 640;

  // Cleared at the start-up, and by the daily-reward overlay whenever it closes.
  bool dailyRewarded = false;

  // The runtime flags.
  ::game::RE RE;

  // The hardware back-key handler.
  Slot<::game::BackKey> backKey;

  // The records (owned by `Stashling`), what they tell the player, and the level tables.
  Slot<::game::Stashling> Stashling;
  Slot<::game::RecordAlerts> recordAlerts;
  Record* game = nullptr;
  Record* Miss = nullptr;
  Record* Fingure = nullptr;
  /// The level tables; `levels->D`, `levels->DateColl`...
  Slot<run::LevelTables> levels;
  /// Why the level tables could not be loaded (the file and the fault); empty when they were.
  /// The game cannot run without them, so the start stops with this message.
  std::string levelsFault;
  Slot<::game::CollisionEvent> CollisionEvent;

  // The version check and the rating prompt.
  Slot<::game::VersionControl> VersionControl;
  Slot<::game::Reviews> Reviews;

  // The shared modules, made in this order.
  Slot<AutoScreen> fs;
  Slot<Scenes> s;
  /// Set to false by the router when it loads, true when the race lobby is entered.
  bool isMultiplayer = false;
  Slot<::game::Camera> Camera;
  Slot<Special> spec;
  Slot<Utilities> U;
  Slot<Ui> ui;
  /// Made by the sound bank's load, before the bank itself.
  Slot<AudioBase> audiobase;
  Slot<Audios> music;
  Slot<Slide> slide;
  Slot<ProgressBar> progressbar;
  Slot<::game::ProgressCircle> progressCircle;
  Slot<::game::RewardProcess> rewardProcess;

  // The text defaults. Most texts use this font, add ChangeFontSize to their size and
  // the offsets to their position.
  std::string ChangeFont = "Arista";
  double ChangeFontSize = 5;
  double ChangeFontOffsetX = 0;
  double ChangeFontOffsetY = 0;

  // The aircraft, the logger and the analytics facade.
  Slot<Player> grpPlayer;
  Slot<::game::AddPlayBody> addPlayBody;
  Slot<Logger> l;
  Slot<Flurry> flurry;

  // The four shared frame tables and the sheets made from them.
  Slot<FrameTable> ui_newsheet;    // frame table `ui_image`
  ::engine::SheetRef ui_Image;     // "Player/ui_image.png"
  Slot<FrameTable> ui_gameinfo;    // frame table `ui_game`
  ::engine::SheetRef ui_game;      // "Player/ui_game.png"
  Slot<FrameTable> wall_sheet;     // frame table `Player/wall`
  ::engine::SheetRef wall_image;   // "Player/wall.png"
  Slot<FrameTable> other_sheet;    // frame table `Player/other`
  ::engine::SheetRef other_image;  // "Player/other.png"

  // The language.
  Slot<Localization> language;

  // The ads: a stub on the simulator; on devices `cps` and `initAds` come first.
  Slot<Cps> cps;
  Slot<InitAds> initAds;
  Slot<IAds> iAds;

  // The top bar.
  Slot<GrpTop> grpTop;

  // The physics world and the five physics functions over the running flag.
  /// The world the run uses; null until the start-up makes it available.
  ::engine::physics::World* physics = nullptr;
  /// Unset: no run has started the world since launch (or it was ended); true: a run's world
  /// is live; false: the run has stopped its world.
  std::optional<bool> isRunning;
  /// Sets isRunning and starts the world (the run scene's creation).
  void startPhysics();
  /// Pauses the world, only while isRunning is true.
  void pausePhysics();
  /// Runs the world again, only while isRunning is true.
  void resumePhysics();
  /// Clears isRunning to false and pauses the world (a race run's end).
  void stopPhysics();
  /// Unsets isRunning and ends the world.
  void termPhysics();

  // Made by the run scene at every run start and read after it by the result scenes and the
  // revive offer: the run record and the character attributes of the run.
  run::GameInformation gameInformation;
  run::PlayerType playerType;

  // The game service.
  Slot<::game::GameCenter> gameCenter;
  /// Set to false by the game-service facade when it loads.
  bool isLoggedToGC = false;

  // The race: its module, made when the race lobby is first entered and kept for the rest of the
  // app's life; the stake the race room sets; the pending abandonment of a race.
  Slot<race::Multiplayer> players;
  /// `multiplayerMoney`: 0, 100, 500 or 2000; read by the lobby and the race result.
  double multiplayerMoney = 0;
  /// `errorTimer`: the abandonment waiting to fire (a plain delayed call), if any.
  ::engine::TimerHandle errorTimer;
  /// The name field's module, made when the race room is first built.
  Slot<race::InputLableUI> inputUI;
};

}  // namespace game
