#pragma once
// The effects module `special` (reachable as `spec`): scale pulses, rocking, floating, turning,
// a shrink-in, exhaust trails, blinking, a count-up, a drop-in, the number picker and `clear`.
//
// Which manager each effect uses matters, because an overlay over the run pauses the managed
// one: everything runs on the application-wide managed timers and tweens except the tweens of
// rotateShake and down, which run outside it. Repeating effects keep their timer as the object's
// `timer` (timerOf), owned by the object, so removing the object ends them.
#include <functional>
#include <map>
#include <optional>

#include "engine/Engine.hpp"
#include "game/shell/ui/Queue.hpp"

namespace game {

struct ScalePair {
  double x = 1, y = 1;
};

class Special {
 public:
  using Emitter = std::function<void(double x, double y)>;

  explicit Special(engine::Engine& engine);

  /// Scale pulses: a pulse tweens the scale to A at period/3 and to B at 2*period/3 (100 ms
  /// each). The first pulse starts at once; unless count is 1, count further pulses follow, one
  /// per period (endless for 0).
  engine::TimerHandle shake(engine::Handle<engine::Node> object, ScalePair a, ScalePair b, double period,
                            int count = 0);
  /// Rocking: a swing turns to A in period/2 and then to B in period/2 (tweens outside the
  /// manager). The first swing starts at once, then count more, one per period (endless for 0).
  engine::TimerHandle rotateShake(engine::Handle<engine::Node> object, double period, double a, double b,
                                  int count = 0);
  /// Floating: a trip out by (dx, dy) in period/2 and back in period/2. One trip for count 1,
  /// count trips for count above 1, endless for 0. (`float` is a C++ keyword.)
  engine::TimerHandle float_(engine::Handle<engine::Node> object, double dx, double dy, double period, int count = 0);
  /// Turning by `degrees` per `time`; the first step at once, then count more (endless for 0),
  /// onEnd after the last.
  engine::TimerHandle rotate(engine::Handle<engine::Node> object, double degrees, double time, int count = 0,
                             std::function<void()> onEnd = {});
  /// The scale times `from` at once, then a tween over `time` to the scale `to`.
  engine::TweenHandle narrow(engine::Handle<engine::Node> object, double time, ScalePair from, ScalePair to,
                             std::function<void()> onComplete = {});
  /// Called repeatedly: the first call notes the object's position; whenever the object has
  /// since moved more than `distance` horizontally, emit(x, y) gets its position, which is noted.
  void tailpipe(engine::Handle<engine::Node> object, double distance, const Emitter& emit);
  /// Blinking between opacities A and B (period/2 each); count 1 (the default) blinks once,
  /// above 1 count times, 0 endlessly.
  engine::TimerHandle flicker(engine::Handle<engine::Node> object, double period, double a, double b, int count = 1);
  /// A count-up of the number a text shows from `from` (nothing: count the whole of `to`) to
  /// `to`: at most 30 steps, one every `interval` ms, then the remainder and onEnd. A running
  /// count-up of the same text is cancelled first; equal ends change nothing.
  engine::TimerHandle coins(engine::Handle<engine::Text> text, std::optional<double> from, double to,
                            double interval = 10, std::function<void()> onEnd = {});
  /// A drop-in: y jumps to minus the content height and eases back to 0 (outside the manager).
  engine::TweenHandle down(engine::Handle<engine::Node> object, double time);

  /// The number picker. Draws are uniform over low..high, both included, and valid when they
  /// differ from every number the queue holds. Without a queue: n valid draws into a new queue,
  /// then the oldest is returned (so a uniform pick). With one: one valid draw appended, the
  /// oldest removed and returned. A range too small to hold that many distinct numbers keeps
  /// each draw apart from the newest (range size - 1) held numbers instead, and says so in the log.
  long long numqueue(int n, Queue<long long>* queue, long long low, long long high);

  /// Empties the manager: drops finished items, cancels every tween, then every timer.
  void clear();

  // The fields effects keep on their objects.
  engine::TimerHandle timerOf(const engine::Handle<engine::Node>& object) const;
  engine::TweenHandle onceTimeOf(const engine::Handle<engine::Node>& object) const;
  std::optional<engine::Point> startPositionOf(const engine::Handle<engine::Node>& object) const;

 private:
  struct Fields {
    engine::Handle<engine::Node> object;
    engine::TimerHandle timer;
    engine::TweenHandle onceTime;
    std::optional<engine::Point> startPosition;
    double rotateTarget = 0;
  };
  Fields& fieldsOf(const engine::Handle<engine::Node>& object);
  const Fields* findFields(const engine::Handle<engine::Node>& object) const;
  engine::TimerHandle repeat(const engine::Handle<engine::Node>& object, double interval, int runs,
                             std::function<void()> step, std::function<void()> onEnd = {});

  engine::Engine& engine_;
  std::map<uint64_t, Fields> fields_;
  size_t pruneAt_ = 64;
};

}  // namespace game
