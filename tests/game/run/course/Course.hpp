#pragma once
// What the course checks assume about the run: the tuning values that move obstacles, the
// screen widths (they set how far ahead segments are laid out), and the displayed sizes of the
// aircraft and of every obstacle picture, which place the rows and size their bodies.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace course {

struct Size {
  double w = 0;
  double h = 0;
};

struct CourseModel {
  double speed = 0;     ///< forward speed at 0 m, px/s
  double maxspeed = 0;  ///< forward speed from 1000 m on
  double triangleside = 0;
  double squareside = 0;
  double depthbombSpeed = 0;           ///< px/s, positive downwards
  double minWidth = 960;               ///< narrowest content width
  double maxWidth = 1136;              ///< widest content width
  Size aircraft;                       ///< the largest flight frame of the ten characters
  std::map<std::string, Size> frames;  ///< obstacle pictures by frame name, as displayed
  double clearance = 8;                ///< kept between the aircraft and every obstacle
  std::string source;                  ///< where the values came from, for messages

  /// The frame's size; a missing frame is a fault of the model, reported by throwing.
  Size frame(const std::string& name) const;
};

/// The model the segments are authored for (tests/data/levels/course.json).
CourseModel authoredCourse();

/// The model of what ships: tuning from the resource folder's "Data/Game.json", sizes from the
/// frame tables "Player/ui_game.sheet.json" and "Player/wall.sheet.json"; whatever is not
/// shipped yet is taken from the authored model. Nothing when none of them is shipped.
std::optional<CourseModel> shippedCourse(const std::filesystem::path& resources);

}  // namespace course
