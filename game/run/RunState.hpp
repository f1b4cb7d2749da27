#pragma once
// The state one run shares between the run scene and the modules of the run (world streaming,
// bodies, collision rules, pick-ups, power-up timers, bosses, tutorial): the run globals, the
// aircraft's run fields, the world objects and the HUD objects that others reach.
//
// The run scene `SceneGame` owns one RunState for the life of the process. `resetForRun()` clears
// everything that belongs to one run (at each onCreate); the few values that carry over from run
// to run are marked below. The run record `gameInformation` and the character attributes
// `playerType` live in the registry, since the result scenes and the revive offer read them after
// or outside the run.
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Display.hpp"
#include "engine/storage/Value.hpp"
#include "engine/timing/TimerManager.hpp"
#include "game/run/Camera.hpp"
#include "game/run/NumberBoard.hpp"
#include "game/run/WorldObjects.hpp"

namespace game::run {

/// The three kinds of run, fixed in onCreate.
enum class RunMode {
  /// Tutorial when due, dash offer, revive offer at death.
  Normal,
  /// The router passed challenge terms: target board, no dash, challenge result at death.
  Challenge,
  /// `isMultiplayer`: no tutorial, no pause button, dash hidden, race result at death.
  Race,
};

/// The run fields of the aircraft object (durations in ms).
struct AircraftFields {
  /// A head-start dash is under way.
  bool isFlying = false;
  bool shield = false;
  double shieldTimer = 0;
  /// `double`: X2 coins.
  bool double_ = false;
  double doubleTime = 0;
  bool magnet = false;
  double magnetTimer = 0;
  /// The speed-up.
  bool showTime = false;
  double showTimeTimer = 0;
  /// The hit window is open (hits do not count).
  bool hit = false;
  double hitTimer = 0;
  /// Auto-fire running.
  bool isMagic = false;
  /// The tutorial's top prompt, bottom prompt and end have been done.
  bool topHelp = false;
  bool buttom = false;
  bool isHelp = false;
};

/// The boss fight's state, reset at every run start.
struct BossState {
  /// The boss object (a placeholder until the fight builds it).
  engine::Handle<engine::Group> boss;
  /// The boss object has its `id` "boss" (set by the start check, cleared when it is finished).
  bool bossHasId = false;
  int nextBossIndex = 1;
  int nextPreviewIndex = 1;
  /// 1, 2 or 3; 0 for none.
  int bossKind = 0;
  bool previewShowing = false;
};

/// A background stream's place: the number of its newest segment (0 before the first) and where
/// that segment starts.
struct StreamPlace {
  int segment = 0;
  double offset = 0;
};

struct RunState {
  // --- Fixed in onCreate ---------------------------------------------------------------------
  RunMode mode = RunMode::Normal;
  /// The challenge terms `odds` (nil unless a challenge).
  engine::Value odds;
  /// The character flying (the game record's `player`).
  int figure = 1;

  // --- Run globals -----------------------------------------------------------------------------
  /// `camera`, made in onCreate and cleaned up in onExit.
  std::unique_ptr<Camera> camera;
  /// `grpCollsion`: obstacles, pick-ups, projectiles, segment end markers (camera layer "collision").
  engine::Handle<engine::Group> grpCollsion;
  /// The background groups in the camera layers "bg1", "bg2", "bg3" and "front".
  engine::Handle<engine::Group> grpBg1, grpBg2, grpBg3, grpFront;
  /// `secendSpeed`: every spawned world object that is removed once it scrolls out.
  std::vector<engine::Handle<engine::Node>> secendSpeed;
  /// The fields of world objects (`id`, `istrue`, `timer`...).
  WorldObjects objects;
  /// A boss is due or on; its approach segment is still ahead.
  bool isboss = false;
  bool isprepare = false;
  /// The tutorial's top and bottom targets are still to be hit.
  bool topHelp = false;
  bool buttomHelp = false;
  /// Set for 500 ms after a wall contact: the run loop leaves the aircraft's velocity alone.
  bool ishurted = false;
  /// Start offsets of the newest segment of each background stream.
  double journeyBg1 = 0, journeyBg2 = 0, journeyBg3 = 0, journeyProspect = 0;
  /// The obstacle stream's newest segment (0 before the first: `hasSegment` tells) and start.
  int segment = 0;
  bool hasSegment = false;
  double segmentOffset = 0;
  /// The background streams' newest segments.
  StreamPlace bg1, bg2, bg3, prospect;

  /// 10 to 95 during a run; 0 before its first frame.
  double difficulty = 0;
  /// The forward speed in px/s (set every frame outside a boss fight).
  double speed = 0;
  /// The top speed (`game.game.maxspeed`) and the speed at 0 m (`game.game.speed`).
  double maxspeed = 0;
  double startSpeed = 0;
  /// Bullets' speed relative to the aircraft, px/s.
  double shootSpeed = 1000;
  /// +60000 px per head-start dash.
  double headstartFast = 0;
  /// Minus the aircraft's x while a tutorial target is outstanding.
  double tutorialOffset = 0;
  /// Race opponents marked out.
  int deadPlayer = 0;
  bool israin = false;
  BossState boss;
  /// Where the player last pointed (screen x, band height); (0, 0) at the start.
  engine::Point steerTarget{0, 0};

  // --- Kept for the life of the process (never reset between runs) -----------------------------
  bool coinPickDue = false;
  bool speedStartDue = false;

  // --- The aircraft --------------------------------------------------------------------------
  /// The group returned by `grpPlayer.init` (in the camera view).
  engine::Handle<engine::Group> aircraft;
  AircraftFields player;

  // --- The view --------------------------------------------------------------------------------
  /// `grpHud`: the heads-up display, above the camera view; later HUD objects go on top.
  engine::Handle<engine::Group> grpHud;
  /// The race heads.
  engine::Handle<engine::Group> grpMultiplayer;
  /// The stream lines, in screen x (they never move).
  engine::Handle<engine::Line> spawnLine, despawnLine;
  double spawnLineX = 0, despawnLineX = 0;
  /// The play band's bounds (solid bodies in `grpCollsion`, following the aircraft).
  engine::Handle<engine::Rect> topBound, bottomBound;
  engine::Handle<engine::Image> backdrop, filler, hitFlash, darkness;
  engine::Handle<engine::Sprite> rain, lightning;
  engine::Handle<engine::Image> stickBase, knob;
  engine::Handle<engine::Rect> steerSurface;
  engine::Handle<engine::Group> pauseButton, shootButton;
  engine::Handle<engine::Image> coinIcon, silverIcon, meterIcon;
  std::optional<NumberBoard> coinBoard, silverBoard, meterBoard, targetBoard;
  engine::Handle<engine::Image> targetLabel;
  /// One icon per whole unit of the ammunition capacity (icon i at index i - 1).
  std::vector<engine::Handle<engine::Image>> ammoIcons;

  // --- Timers kept by the scene ------------------------------------------------------------------
  /// The auto-fire timer (managed).
  engine::TimerHandle autoFire;
  /// The pending hand-off after a death (a plain delayed call), and whether one is pending.
  engine::TimerHandle handOff;
  bool handingOff = false;

  /// The height of the play band's top on screen (`_H` − 640).
  double bandTop(double contentHeight) const { return contentHeight - 640; }

  /// Clears the per-run values; the process-long ones (marked above) and the tuning speeds stay.
  void resetForRun() {
    const bool keepCoinPick = coinPickDue, keepSpeedStart = speedStartDue;
    const double keepMax = maxspeed, keepStart = startSpeed;
    *this = RunState{};
    coinPickDue = keepCoinPick;
    speedStartDue = keepSpeedStart;
    maxspeed = keepMax;
    startSpeed = keepStart;
  }
};

}  // namespace game::run
