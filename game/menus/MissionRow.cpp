/*
 * Builds one mission row from a mission record and hands back the handles the screen needs to
 * animate it later. The row is a snapshot: its text, bar and reward are read from the record at
 * build time and do not follow later changes to it. Drawing order matters, since later pictures
 * cover earlier ones.
 */
#include "game/menus/MissionRow.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ui/MenuWidgets.hpp"

namespace game {
namespace {

// Dark text on the rows' light plates, as on the welcome menu's rows.
const engine::Color kRowText{0.13, 0.2, 0.33, 1};

}  // namespace

void MissionRow::dropBar() {
  // The bar may already have been destroyed elsewhere, hence the test; the reset makes a second
  // call do nothing.
  if (bar && bar->valid) bar->dest();
  bar.reset();
}

std::string missionText(Registry& r, int missionId, const engine::Value& mission) {
  const Localization& text = *r.language;
  // The mission id picks both halves of the sentence, so id 4 reads "mission0_4" before the target
  // and "mission_4" after it.
  const std::string key = std::to_string(missionId);
  return text.text("mission0_" + key) + engine::formatNumber(mission.get("lastNum").asNumber()) + " " +
         text.text("mission_" + key);
}

MissionRow buildMissionRow(Registry& r, engine::Group& parent, int slot, int missionId, const engine::Value& mission,
                           double x, double y) {
  engine::Display& display = r.engine.display();
  MissionRow row;
  row.slot = slot;
  row.missionId = missionId;
  row.group = display.newGroup(parent);
  engine::Group& g = *row.group;
  g.x = x;
  g.y = y;
  // The slot number is part of the frame name, as in "mission_bg2"; the bare "mission_bg" used
  // below is the completed picture.
  display.newImage(g, r.ui_Image, "mission_bg" + std::to_string(slot));
  auto icon = display.newImage(g, r.ui_Image, mission.get("image").asText());
  icon->x = -190;
  const bool accumulates = mission.get("isAccumulate").truthy();
  // The text of an accumulating mission moves up 14 to make room for the bar beneath it.
  auto line = newGameText(r, g, missionText(r, missionId, mission), kMissionTextX, accumulates ? -14 : 0,
                          18 + r.ChangeFontSize, kMissionTextWidth);
  line->color = kRowText;
  if (accumulates && r.progressbar) {
    BarParts parts;
    parts.parent = &g;
    parts.bg = Picture::frame(r.ui_Image, "bar_bg");
    parts.fg = Picture::frame(r.ui_Image, "bar");
    parts.border = Picture::frame(r.ui_Image, "bar_border");
    parts.mask = "Player/bar_mask.png";
    row.bar =
        r.progressbar->create(parts, -10, 22, mission.get("lastNum").asNumber(), mission.get("nowValue").asNumber());
    if (row.bar) row.bar->scale(0.7, 0.7);
  }
  newGameText(r, g, engine::formatNumber(mission.get("coin").asNumber()), 207, 0, 20 + r.ChangeFontSize)->color =
      kRowText;
  // Added last so that it covers the text, bar and reward when it is made visible.
  row.done = display.newImage(g, r.ui_Image, "mission_bg");
  row.done->isVisible = false;
  return row;
}

}  // namespace game
