#pragma once
// The run's level tables as typed, read-only data: the name table `D`, the coin formations
// (`Data/coinType`), the obstacle segments `DateColl` and the background and foreground
// segments `DateBg1`, `DateBg2`, `DateBg3` and `DateProspect`. World coordinates are content
// units: x grows in the direction of flight, y grows downwards, the play band is y 0 to 640.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game::run {

/// A pair (dx, dy) in px: a coin's offset in a formation, or a mover's path offset.
struct Offset {
  double dx = 0;
  double dy = 0;
  bool operator==(const Offset&) const = default;
};

/// `D`: editor names to row types (`collision`), and two-digit keys to frame names of the
/// wall sheet for each image stream (`bg1`, `bg2`, `bg3`, `prospect`).
struct NameTable {
  std::map<std::string, std::string> collision;
  std::map<std::string, std::string> bg1;
  std::map<std::string, std::string> bg2;
  std::map<std::string, std::string> bg3;
  std::map<std::string, std::string> prospect;
};

/// `Data/coinType`: formation name to one offset per coin, from the centre of the anchor cell.
using FormationTable = std::map<std::string, std::vector<Offset>>;

/// One picture of a background or foreground segment.
struct ImageRow {
  std::string frame;  ///< frame name on the wall sheet (already looked up through `D`)
  double x = 0;       ///< from the segment's start to the picture's left edge
  double y = 0;       ///< the picture's bottom edge, for the content height given at load
};

struct ImageSegment {
  std::vector<ImageRow> rows;
  double journey = 0;  ///< the next segment of the stream starts this far after this one
};

/// One background or foreground stream. Segments are numbered from 1.
struct ImageTable {
  std::vector<ImageSegment> segments;

  std::size_t count() const { return segments.size(); }
  /// Segment `number` (1 to count()), or nullptr.
  const ImageSegment* segment(int number) const;
};

/// The fourth field of an obstacle row: absent, a number (spin factor, mine path 3 or 4, wall
/// flip), a text (tower side, barrier size) or a pair (a mover's path).
using RowOption = std::variant<std::monostate, double, std::string, Offset>;

/// One row of an obstacle segment.
struct ObstacleRow {
  std::string type;      ///< the row type (after `D`): a kind or a formation name
  double x = 0;          ///< offset from the segment's start
  double y = 0;          ///< height in the play band; meaningless when randomY
  bool randomY = false;  ///< "random": a "randomProp" row drawn at a new height each spawn
  RowOption option;      ///< see RowOption
  bool barrier = false;  ///< fifth field: a "propeller1" drawn as a small barrier

  bool hasOption() const { return !std::holds_alternative<std::monostate>(option); }
  /// The option as a number, text or pair, or nullptr when it is something else.
  const double* number() const { return std::get_if<double>(&option); }
  const std::string* text() const { return std::get_if<std::string>(&option); }
  const Offset* pair() const { return std::get_if<Offset>(&option); }
};

struct ObstacleSegment {
  std::vector<ObstacleRow> rows;
  double journey = 0;
};

/// `DateColl`: obstacle and pick-up segments by number; their keys are "map_" + number.
struct ObstacleTable {
  std::map<int, ObstacleSegment> segments;

  /// The segment with that number, or nullptr.
  const ObstacleSegment* segment(int number) const;
  /// The segment with that key ("map_0", "map_114"), or nullptr.
  const ObstacleSegment* segment(std::string_view key) const;
  /// "map_" + number.
  static std::string key(int number);
};

/// Every level table the run reads, loaded once at start-up.
struct LevelTables {
  NameTable D;
  FormationTable coinType;
  ObstacleTable DateColl;
  ImageTable DateBg1;
  ImageTable DateBg2;
  ImageTable DateBg3;
  ImageTable DateProspect;
};

/// True for the row types that the spawner turns into objects (formation names aside).
bool isRowKind(std::string_view type);

}  // namespace game::run
