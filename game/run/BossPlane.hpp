#pragma once
// `bossPlane`: the display objects of the three bosses and of the escort planes that boss 2
// launches, and boss 3's charge-and-beam attack. It builds pictures and, for the beam, one sensor
// body; the boss fight places the bosses and planes, gives them their bodies from the outline set
// `Player/bossSize`, moves them and times their attacks.
//
// A boss or plane is a display group in the world group `grpCollsion`, tagged "boss" or "plane"
// in the run's world objects; the objects below hold the fields that the fight and the bullet
// rules keep on it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Display.hpp"
#include "engine/timing/TimerManager.hpp"
#include "game/run/Outlines/OutlineSet.hpp"

namespace game::run {

class SceneGame;
struct EscortPlane;

/// One boss, from its builder until the fight removes it.
struct BossBody {
  engine::Handle<engine::Group> group;
  /// 1, 2 or 3.
  int kind = 0;
  /// Life points: 40, one less per bullet.
  int life = 40;
  /// The hurt image, shown for 100 ms per hit.
  engine::Handle<engine::Node> imghurt;

  // Boss 3's attack.
  engine::Handle<engine::Sprite> charge, beam;
  /// The beam's sensor while it fires (`rect`).
  engine::Handle<engine::Group> rect;
  engine::TimerHandle chargeTimer, beamTimer;

  // The fight's fields.
  engine::TimingHandle move, timer, fire, laser, onceTime;
  /// The time-out (`over`).
  engine::TimerHandle over;
  /// The pending end of the hurt image (`hurtTimer`).
  engine::TimerHandle hurtTimer;
  /// Boss 2's escorts (`plane`) and their count (`planenum`).
  std::vector<std::shared_ptr<EscortPlane>> plane;
  int planenum = 0;
};

/// One escort plane of boss 2.
struct EscortPlane {
  engine::Handle<engine::Group> group;
  int life = 1;
  std::vector<engine::Handle<engine::Sprite>> fires;
  std::vector<engine::Point> fireOffsets;
  /// The per-frame smoke emitter while it burns (0 when none).
  engine::ListenerId emitter = 0;
  engine::Point lastPuffAt{0, 0};

  // The fight's fields.
  engine::TimingHandle move, fire, onceTimer;
  /// It has its body and velocity (`hasV`).
  bool hasV = false;
};

class BossPlane {
 public:
  /// Boss 3's charge and beam, in ms.
  static constexpr double kChargeMs = 3600;
  static constexpr double kBeamMs = 1000;

  /// Makes the sheet "Player/boss.png" and reads `Player/bossSize` at scale 1, once.
  explicit BossPlane(SceneGame& scene);

  /// `boss(n)`: boss n (1, 2 or 3), hidden, in the world group; position, body and movement are
  /// the caller's. Nothing when the run has no world group.
  std::shared_ptr<BossBody> boss(int n);
  /// `initPlane()`: one escort plane in the world group, its fire offsets drawn once.
  std::shared_ptr<EscortPlane> initPlane();

  /// Boss 3's `play`: the charge, 3600 ms later the beam with its sensor, 1000 ms later the end.
  void play(const std::shared_ptr<BossBody>& boss);
  /// Boss 3's `stop`: ends any attack under way; the sensor goes at once.
  void stop(BossBody& boss);
  /// The escort's `play`: it burns and trails smoke.
  void play(const std::shared_ptr<EscortPlane>& plane);
  /// The escort's `destory`: the emitter stops, the id is cleared and the plane goes.
  void destory(EscortPlane& plane);

  /// The outline set `Player/bossSize` (empty when it could not be read).
  const OutlineSet& outlines() const { return outlines_; }
  /// Gives a node a kinematic body from an outline of the set.
  void giveBody(engine::Node& node, const std::string& outline);

 private:
  engine::SheetRef sheet() const { return sheet_; }
  engine::Handle<engine::Sprite> animated(engine::Group& parent, const std::vector<std::string>& frames, double time,
                                          int loops, double x, double y, double scale = 2);
  void puff(EscortPlane& plane);
  void removeRect(BossBody& boss);

  SceneGame& scene_;
  engine::SheetRef sheet_;
  OutlineSet outlines_;
};

/// Frame names "prefix1" … "prefixN" (or with `digits` leading zeros: "texiao0001").
std::vector<std::string> numberedFrames(const std::string& prefix, int first, int last, int digits = 1);

}  // namespace game::run
