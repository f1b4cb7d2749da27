#pragma once
// Progress widgets: `progressbar` (a fill revealed from the left through a mask) and
// `progressCircle` (two half rings turned). Both give the same object: a value that is set and
// animated, or stepped automatically towards a target at which onComplete fires. Their tweens run
// outside the timer and tween manager, so an overlay's pause does not stop them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.hpp"
#include "game/shell/ui/Picture.hpp"

namespace game {

class Progress : public std::enable_shared_from_this<Progress> {
 public:
  using Callback = std::function<void(Progress&)>;
  virtual ~Progress() = default;

  /// False once destroyed.
  bool valid = true;
  /// Full-scale value (100 unless given).
  double total = 100;
  /// Start value, for restart and for auto with reset.
  double count = 0;
  /// Current value.
  double tick = 0;
  /// Added per automatic step.
  double delta = 1;
  /// The value at which onComplete fires.
  double flag = 100;
  /// One animated step, in ms.
  double duration = 1000;
  /// After every finished or interrupted animation.
  Callback listener;
  /// When an animation ends with tick at flag.
  Callback onComplete;

  /// tick becomes value, animated over ms (when positive) or duration.
  void set(double value, std::optional<double> ms = std::nullopt);
  /// Starts automatic stepping with a step at once. flag counts only when it is total or 0,
  /// delta only when not 0, stepDuration only when positive; reset first returns tick to count.
  /// (`auto` is a C++ keyword.)
  void auto_(std::optional<double> flagValue = std::nullopt, std::optional<double> deltaValue = std::nullopt,
             std::optional<double> stepDuration = std::nullopt, bool reset = false);
  /// Stops stepping once the running animation ends; nothing when stepping never started.
  void pause();
  /// Steps on, with a step at once; nothing when stepping never started.
  void resume();
  /// tick back to count (the bar shows it at once), then resume.
  void restart();
  void scale(double sx, double sy);
  /// Destroys the widget: no callback follows; later calls (but dest) throw "Progress is invalid!".
  void dest();

  engine::Handle<engine::Group> group() const { return group_; }
  bool animating() const;

 protected:
  Progress(engine::Engine& engine, engine::Handle<engine::Group> group);
  /// The picture's fraction of the full scale (a total of 0 is always full).
  double fraction() const { return total > 0 ? tick / total : 1; }
  /// Animates the picture to the current value; the returned tween is the one to wait for.
  virtual engine::TweenHandle showAnimated(double ms, std::function<void()> done) = 0;
  /// Shows the current value at once.
  virtual void showNow() = 0;
  virtual void scaleParts(double sx, double sy) = 0;
  virtual void cancelSideTweens() {}
  engine::Engine& engine_;
  engine::Handle<engine::Group> group_;

 private:
  enum class Stepping { Never, Running, Paused };
  void requireValid() const;
  void animate(double ms);
  void step();
  void call(const Callback& callback, const char* name);
  void cancelAnimation();

  engine::TweenHandle animation_;
  Stepping stepping_ = Stepping::Never;
};

using ProgressRef = std::shared_ptr<Progress>;

struct BarParts {
  /// Receives the bar's group; required.
  engine::Group* parent = nullptr;
  Picture bg, fg, border;
  /// The fill's mask image; required.
  std::string mask;
};

struct CircleParts {
  engine::Group* parent = nullptr;
  /// Two half rings and their backgrounds, layered bg1, fg1, bg2, fg2.
  Picture bg1, fg1, bg2, fg2;
};

/// The module `progressbar`.
class ProgressBar {
 public:
  explicit ProgressBar(engine::Engine& engine) : engine_(engine) {}
  /// A bar at (x, y) (`new`). total and start count only when they are numbers of at least 0; a
  /// bar without a usable total keeps 100 and stays hidden. Without a parent: nothing, and a log line.
  ProgressRef create(const BarParts& parts, double x, double y, std::optional<double> total = std::nullopt,
                     std::optional<double> start = std::nullopt);

 private:
  engine::Engine& engine_;
};

/// The module `progressCircle`: the same object as a ring.
class ProgressCircle {
 public:
  explicit ProgressCircle(engine::Engine& engine) : engine_(engine) {}
  ProgressRef create(const CircleParts& parts, double x, double y, std::optional<double> total = std::nullopt,
                     std::optional<double> start = std::nullopt);

 private:
  engine::Engine& engine_;
};

}  // namespace game
