/*
 * Wraps the engine's sheets as frame tables and loads the four shared ones, keeping each table
 * beside the sheet it holds, so both refer to the same sheet.
 */
#include "game/shell/ui/SpriteSheets.hpp"

namespace game {

FrameTable FrameTable::load(engine::Display& display, const std::string& moduleName, const std::string& texturePath) {
  // The display logs a missing or unreadable table and caches the answer either way.
  return FrameTable(moduleName, display.sheet(texturePath));
}

std::optional<int> FrameTable::getFrameIndex(const std::string& frameName) const {
  // Frame numbers start at 1, which leaves 0 to mean an unknown name. A table without a sheet
  // takes the same path, so callers get nothing in both cases.
  const int index = sheet_ ? sheet_->frameIndex(frameName) : 0;
  if (index == 0) return std::nullopt;
  return index;
}

SharedSheets loadSharedSheets(engine::Display& display) {
  SharedSheets sheets;
  sheets.ui_newsheet = FrameTable::load(display, "ui_image", "Player/ui_image.png");
  sheets.ui_Image = sheets.ui_newsheet.getSheet();
  sheets.ui_gameinfo = FrameTable::load(display, "ui_game", "Player/ui_game.png");
  sheets.ui_game = sheets.ui_gameinfo.getSheet();
  sheets.wall_sheet = FrameTable::load(display, "Player/wall", "Player/wall.png");
  sheets.wall_image = sheets.wall_sheet.getSheet();
  sheets.other_sheet = FrameTable::load(display, "Player/other", "Player/other.png");
  sheets.other_image = sheets.other_sheet.getSheet();
  return sheets;
}

}  // namespace game
