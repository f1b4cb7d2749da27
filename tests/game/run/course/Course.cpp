/*
 * Builds the model of speeds, screen widths, clearance, aircraft size and frame sizes from which a
 * segment's blockers are computed. The authored course comes from the test data and must exist.
 * The shipped course starts as a copy of it and is then overlaid with the game's tuning and sheet
 * tables, so a value the shipped files lack keeps its authored one. Both go through one JSON
 * reader that keeps an absent file apart from a malformed one.
 */
#include "tests/game/run/course/Course.hpp"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "engine/storage/ValueJson.hpp"

namespace course {
namespace {

// Returns nothing for a file that cannot be opened but throws for one that does not parse, so a
// broken shipped file is never mistaken for a missing one and quietly replaced by authored values.
std::optional<engine::Value> readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto value = engine::fromJson(text.str(), engine::JsonKeys::Plain, &error);
  if (!value) throw std::runtime_error(path.string() + ": " + error);
  return value;
}

// Frames of a sheet table as displayed: a trimmed frame keeps its untrimmed size.
void readSheet(const engine::Value& sheet, CourseModel& model, bool* foundAircraft) {
  // The whole name must match: "player01_00" to "player10_99" count, "player11_01" does not.
  static const std::regex flight("player(0[1-9]|10)_[0-9][0-9]");
  const engine::Value& frames = sheet.get("frames");
  // The frame list is indexed from 1, so its length is itself a valid index.
  for (std::size_t i = 1; i <= frames.length(); ++i) {
    const engine::Value& f = frames.get(static_cast<int>(i));
    Size size{f.get("sourceWidth").asNumber(f.get("width").asNumber()),
              f.get("sourceHeight").asNumber(f.get("height").asNumber())};
    const std::string& name = f.get("name").asText();
    if (std::regex_match(name, flight)) {
      // The first flight frame drops the authored size, which could otherwise win the maximum. The
      // caller keeps the flag across sheets, so a second sheet adds to the maximum instead of
      // restarting it. Width and height grow separately: 120 by 60 and 110 by 70 give 120 by 70.
      if (!*foundAircraft) model.aircraft = {0, 0};
      *foundAircraft = true;
      model.aircraft.w = std::max(model.aircraft.w, size.w);
      model.aircraft.h = std::max(model.aircraft.h, size.h);
    } else if (model.frames.contains(name)) {
      // Only names the authored course lists are updated; the sheets add no frames of their own.
      model.frames[name] = size;
    }
  }
}

}  // namespace

// Throws for an unknown name, because a size of zero would turn an obstacle into a blocker without
// extent.
Size CourseModel::frame(const std::string& name) const {
  auto it = frames.find(name);
  if (it == frames.end()) throw std::runtime_error(source + ": no size for the frame \"" + name + "\"");
  return it->second;
}

CourseModel authoredCourse() {
  auto value = readJson(std::string(VELMIDASH_TEST_DATA) + "/levels/course.json");
  if (!value) throw std::runtime_error("tests/data/levels/course.json is missing");
  const engine::Value& v = *value;
  CourseModel model;
  model.source = "authored course";
  const engine::Value& tuning = v.get("tuning");
  model.speed = tuning.get("speed").asNumber();
  model.maxspeed = tuning.get("maxspeed").asNumber();
  model.triangleside = tuning.get("triangleside").asNumber();
  model.squareside = tuning.get("squareside").asNumber();
  model.depthbombSpeed = tuning.get("depthbombSpeed").asNumber();
  model.minWidth = v.get("screen").get("minWidth").asNumber(960);
  model.maxWidth = v.get("screen").get("maxWidth").asNumber(1136);
  model.clearance = v.get("clearance").asNumber(8);
  model.aircraft = {v.get("aircraft").get(1).asNumber(), v.get("aircraft").get(2).asNumber()};
  for (const auto& [key, size] : v.get("frames").entries()) {
    // The keys must be text; std::get throws for any other kind of key.
    model.frames[std::get<std::string>(key)] = {size.get(1).asNumber(), size.get(2).asNumber()};
  }
  return model;
}

// Gives nothing only when none of the three shipped files can be opened; one is enough for a
// model.
std::optional<CourseModel> shippedCourse(const std::filesystem::path& resources) {
  CourseModel model = authoredCourse();
  std::string shipped;
  if (auto game = readJson(resources / "Data/Game.json")) {
    const engine::Value& tuning = game->get("game");
    model.speed = tuning.get("speed").asNumber(model.speed);
    model.maxspeed = tuning.get("maxspeed").asNumber(model.maxspeed);
    model.triangleside = tuning.get("triangleside").asNumber(model.triangleside);
    model.squareside = tuning.get("squareside").asNumber(model.squareside);
    model.depthbombSpeed = tuning.get("depthbombSpeed").asNumber(model.depthbombSpeed);
    shipped += " Data/Game.json";
  }
  bool foundAircraft = false;
  for (const char* sheet : {"Player/ui_game.sheet.json", "Player/wall.sheet.json"}) {
    if (auto table = readJson(resources / sheet)) {
      readSheet(*table, model, &foundAircraft);
      shipped += std::string(" ") + sheet;
    }
  }
  if (shipped.empty()) return std::nullopt;
  // Each name was appended with a space before it, so the first character is cut off.
  model.source = "shipped course (" + shipped.substr(1) + ")";
  return model;
}

}  // namespace course
