#pragma once
// Frame tables: where the frames of one texture lie and which number each frame name has. The
// four shared sheets are made once at start-up; every screen cuts its pictures from them.
#include <optional>
#include <string>

#include "engine/display/Display.hpp"

namespace game {

/// One texture's frame table (the module `Player/wall`, `ui_image`...). In our engine the frame
/// table and the image sheet made from it are the same object, so the table hands it out too.
class FrameTable {
 public:
  FrameTable() = default;
  FrameTable(std::string moduleName, engine::SheetRef sheet)
      : module_(std::move(moduleName)), sheet_(std::move(sheet)) {}

  /// Reads the table beside a texture ("Player/wall.png" -> "Player/wall.sheet.json"). A missing
  /// or malformed table logs a line naming it and gives an empty table (every lookup fails).
  static FrameTable load(engine::Display& display, const std::string& moduleName, const std::string& texturePath);

  /// The sheet description: frames in frame-number order (1 first) and the texture size.
  const engine::SheetRef& getSheet() const { return sheet_; }
  /// The frame number of a name; nothing for a name the table lacks.
  std::optional<int> getFrameIndex(const std::string& frameName) const;

  const std::string& moduleName() const { return module_; }
  bool loaded() const { return sheet_ != nullptr; }
  int sheetContentWidth() const { return sheet_ ? sheet_->width() : 0; }
  int sheetContentHeight() const { return sheet_ ? sheet_->height() : 0; }

 private:
  std::string module_;
  engine::SheetRef sheet_;
};

/// The four shared sheets: each frame table under its global name beside its image sheet.
struct SharedSheets {
  FrameTable ui_newsheet;  // ui_image
  engine::SheetRef ui_Image;
  FrameTable ui_gameinfo;  // ui_game
  engine::SheetRef ui_game;
  FrameTable wall_sheet;  // Player/wall
  engine::SheetRef wall_image;
  FrameTable other_sheet;  // Player/other
  engine::SheetRef other_image;
};

/// Loads the shared sheets in start-up order: "Player/ui_image.png", "Player/ui_game.png",
/// "Player/wall.png", "Player/other.png".
SharedSheets loadSharedSheets(engine::Display& display);

}  // namespace game
