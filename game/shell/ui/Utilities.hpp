#pragma once
// The utilities module `G_plugin/utilities` (reachable as `U` and `m`): the queue the number
// picker keeps its numbers in, a memory log line, and small helpers for points, angles, value
// kinds and digit grouping.
#include <optional>
#include <sstream>
#include <string>

#include "engine/Engine.hpp"
#include "engine/storage/Value.hpp"
#include "game/shell/ui/Queue.hpp"

namespace game {

/// Value-kind tests.
struct T {
  static bool isNil(const engine::Value& v) { return v.isNil(); }
  static bool isBoolean(const engine::Value& v) { return v.isBool(); }
  static bool isNumber(const engine::Value& v) { return v.isNumber(); }
  static bool isString(const engine::Value& v) { return v.isText(); }
  static bool isTable(const engine::Value& v) { return v.isTable(); }
  /// Something that is not data (a function or a platform object held in a record).
  static bool isOpaque(const engine::Value& v) { return v.isOpaque(); }
  static bool isDisplayObject(const engine::Handle<engine::Node>& object) { return object.alive(); }
};

struct Click {
  /// Whether (x, y) lies in the rectangle, edges included.
  static bool pointInRect(double x, double y, double left, double top, double width, double height);
  /// Whether (x, y) lies in a box of the object's on-screen size centred at (cx, cy), edges included.
  static bool pointInButton(double x, double y, double cx, double cy, const engine::Node& object);
};

struct Rotation {
  /// The angle in degrees of the arc tangent of (a.y - b.y) / (a.x - b.x); 0 for one point twice.
  static double pointRotation(engine::Point a, engine::Point b);
  static double distancePoint(engine::Point a, engine::Point b);
};

struct Number {
  /// The digits of a number grouped in threes from the right with "," (1234567 -> "1,234,567");
  /// the sign and any fraction stay as they are.
  static std::string toString(double n);
  /// Numbers as above; any other value is returned unchanged.
  static engine::Value toString(const engine::Value& value);
};

/// How a number reads in a text: whole numbers without a fraction, others to 14 digits.
std::string numberText(double n);

/// The memory log line: "[Memory][tag] | TexMem: 1.234 MB | MemUsage: 567.890 KB | ".
class MemoryLog {
 public:
  explicit MemoryLog(engine::Engine& engine) : engine_(engine) {}
  ~MemoryLog() { stop(); }
  MemoryLog(const MemoryLog&) = delete;
  MemoryLog& operator=(const MemoryLog&) = delete;
  /// One line now; the tag (a text or a number) shows in brackets.
  void once(const engine::Value& tag = {});
  /// The line on the first frame and then on every (n+1)-th frame (every frame for n below 1).
  void start(int n = 0);
  void stop();
  /// The line as once() writes it.
  std::string line(const engine::Value& tag) const;

 private:
  engine::Engine& engine_;
  engine::ListenerId frameListener_ = 0;
};

/// Plain printing to the log.
class PrintLog {
 public:
  explicit PrintLog(engine::Engine& engine) : engine_(engine) {}
  /// The arguments separated by tabs.
  template <typename... Args>
  void prt(const Args&... args) {
    engine_.log().line(join(args...));
  }
  /// The same with "[Scene Event]" in front.
  template <typename... Args>
  void scn(const Args&... args) {
    engine_.log().line("[Scene Event]" + std::string(sizeof...(Args) ? "\t" : "") + join(args...));
  }

 private:
  template <typename... Args>
  static std::string join(const Args&... args) {
    std::ostringstream out;
    bool first = true;
    ((out << (first ? "" : "\t") << args, first = false), ...);
    return out.str();
  }
  engine::Engine& engine_;
};

class Utilities {
 public:
  explicit Utilities(engine::Engine& engine) : M(engine), L(engine) {}
  MemoryLog M;
  PrintLog L;
};

/// Bytes of the distinct textures the display list shows now (frames count their whole sheet).
double textureBytesInUse(engine::Display& display);

}  // namespace game
