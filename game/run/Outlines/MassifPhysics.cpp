/*
 * Loads outline files from the resource folder and derives the flipped wall bodies from the
 * upright ones. loadOutlineSet hands the text to physicsData, massifPhysics then has
 * addFlippedVariants fill in the missing variants, and wallBodyName builds the names under which
 * they are found.
 */
#include "game/run/Outlines/MassifPhysics.hpp"

#include <fstream>
#include <sstream>
#include <vector>

namespace game::run {
namespace {

// A fixture mirrored in x, y or both. One mirror reverses the turning sense, so the points are
// then listed backwards to stay clockwise.
OutlineFixture mirrored(const OutlineFixture& f, bool mirrorX, bool mirrorY) {
  // A circle has no points, so its copy keeps the radius and comes back otherwise unchanged.
  OutlineFixture out = f;
  const size_t n = f.shape.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    out.shape[2 * i] = mirrorX ? -f.shape[2 * i] : f.shape[2 * i];
    out.shape[2 * i + 1] = mirrorY ? -f.shape[2 * i + 1] : f.shape[2 * i + 1];
  }
  // Mirrored in x, (0,0), (10,0), (10,10) becomes (0,0), (-10,0), (-10,10), which turns the wrong
  // way; reversed it is clockwise again. Two mirrors cancel out and need no reversal.
  if (mirrorX != mirrorY) {
    std::vector<double> reversed;
    for (size_t i = n; i-- > 0;) {
      reversed.push_back(out.shape[2 * i]);
      reversed.push_back(out.shape[2 * i + 1]);
    }
    out.shape = std::move(reversed);
  }
  return out;
}

}  // namespace

std::optional<OutlineSet> loadOutlineSet(const std::filesystem::path& resources, const std::string& file, double scale,
                                         std::string* error) {
  std::ifstream in(resources / file, std::ios::binary);
  if (!in) {
    if (error) *error = file + ": cannot be read from the resource folder " + resources.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return physicsData(text.str(), scale, file, error);
}

std::optional<OutlineSet> massifPhysics(const std::filesystem::path& resources, double scale, std::string* error) {
  auto set = loadOutlineSet(resources, "Player/massifPhysics.json", scale, error);
  if (set) addFlippedVariants(*set);
  return set;
}

void addFlippedVariants(OutlineSet& set) {
  // Gathered first so that the container is not added to while it is being walked. An underscore
  // anywhere in a name marks it as a variant.
  std::vector<std::string> bases;
  for (const auto& [name, fixtures] : set.data) {
    if (name.find('_') == std::string::npos) bases.push_back(name);
  }
  const struct {
    const char* suffix;
    bool mirrorX, mirrorY;
  } variants[] = {{"_1", false, true}, {"_2", true, false}, {"_12", true, true}};
  for (const std::string& base : bases) {
    for (const auto& v : variants) {
      const std::string name = base + v.suffix;
      if (set.has(name)) continue;
      std::vector<OutlineFixture> fixtures;
      for (const OutlineFixture& f : set.data[base]) fixtures.push_back(mirrored(f, v.mirrorX, v.mirrorY));
      set.data[name] = std::move(fixtures);
    }
  }
}

std::string wallBodyName(int n, int flip) {
  std::string name = "wall" + std::to_string(n);
  // Any other flip, such as 0 or 3, gives the plain name.
  if (flip == 1 || flip == 2 || flip == 12) name += "_" + std::to_string(flip);
  return name;
}

}  // namespace game::run
