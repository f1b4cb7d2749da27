#pragma once
// One mission row of the results screen: the slot's background, the mission's icon, the text
// around its target, the progress bar of an accumulating mission, the reward, and the
// completed-row picture laid over the whole row, hidden until the mission completes.
#include "engine/display/Group.hpp"
#include "engine/display/Image.hpp"
#include "engine/storage/Value.hpp"
#include "game/shell/ui/ProgressBar.hpp"

namespace game {

class Registry;

/// A row's text box, in the row's space: the room between the icon's plate and the reward's
/// badge, both part of the row's picture.
constexpr double kMissionTextX = -6, kMissionTextWidth = 300;

struct MissionRow {
  int slot = 0;
  int missionId = 0;
  engine::Handle<engine::Group> group;
  engine::Handle<engine::Image> done;
  /// Accumulating missions only.
  ProgressRef bar;

  /// Destroys the progress bar, once.
  void dropBar();
};

/// The text of a mission: the words before its target, the target, a blank, the words after.
std::string missionText(Registry& r, int missionId, const engine::Value& mission);

/// Builds the row of `slot` for a mission record in `parent`, centred on (x, y); the bar shows
/// the record's stored progress.
MissionRow buildMissionRow(Registry& r, engine::Group& parent, int slot, int missionId, const engine::Value& mission,
                           double x, double y);

}  // namespace game
