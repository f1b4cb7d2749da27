#pragma once
// The outline sets of the run, read from the resource folder:
//   Player/massifPhysics.json   the walls "wall1" to "wall5", drawn at twice their frame size;
//                               the upside-down ("_1"), mirrored ("_2") and turned ("_12")
//                               variants are made from them, so the set holds 20 bodies
//   Player/bossSize.json        the bosses and their escorts
#include <filesystem>
#include <optional>
#include <string>

#include "game/run/Outlines/OutlineSet.hpp"

namespace game::run {

/// Reads one outline file of the resource folder at `scale`; nothing and a message when the file
/// cannot be read or is malformed.
std::optional<OutlineSet> loadOutlineSet(const std::filesystem::path& resources, const std::string& file, double scale,
                                         std::string* error);

/// `Player/massifPhysics`: the 20 wall bodies.
std::optional<OutlineSet> massifPhysics(const std::filesystem::path& resources, double scale, std::string* error);

/// Adds to every body without a suffix its flipped variants: "_1" upside down (y mirrored), "_2"
/// mirrored left to right (x mirrored) and "_12" both. Variants already in the set are kept.
void addFlippedVariants(OutlineSet& set);

/// The body of wall `n` (1 to 5) drawn with `flip` (0 for none, 1, 2 or 12): "wall3", "wall3_12".
std::string wallBodyName(int n, int flip);

}  // namespace game::run
