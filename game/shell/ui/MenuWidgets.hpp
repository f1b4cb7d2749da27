#pragma once
// Small builders the menu screens share: a screen's background picture, a button of one sheet
// frame that grows while pressed, and a text in the game's font.
#include <optional>
#include <string>

#include "engine/display/Display.hpp"
#include "game/shell/ui/Ui.hpp"

namespace game {

class Registry;

/// What a frame button says and does; the rest of the kit's options keep their defaults.
struct FrameButton {
  engine::SheetRef sheet;
  std::string frame;
  double x = 0, y = 0;
  std::optional<std::string> label;
  double labelSize = 34;
  double labelRotation = 0;
  double labelOffsetX = 0;
  ButtonHandler onRelease;
  TapHandler onTap;
  bool outClick = false;
  /// Lets touches pass on to what lies below.
  bool trap = false;
  /// Scales the whole button.
  double scale = 1;

  static FrameButton at(engine::SheetRef sheet, std::string frame, double x, double y) {
    FrameButton b;
    b.sheet = std::move(sheet);
    b.frame = std::move(frame);
    b.x = x;
    b.y = y;
    return b;
  }
};

/// A button whose default and pressed pictures are both the frame, the pressed one enlarged, with
/// its label in the game's font. Made in `parent`.
ButtonRef newFrameButton(Registry& r, engine::Group& parent, FrameButton options);

/// A screen's background: the picture drawn at twice its size, centred on the content area.
engine::Handle<engine::Image> newScreenBackground(Registry& r, engine::Group& parent, const std::string& path);

/// A text in the game's font (`ChangeFont`) at a size, centred on (x, y) unless aligned otherwise.
engine::Handle<engine::Text> newGameText(Registry& r, engine::Group& parent, const std::string& text, double x,
                                         double y, double size, double wrapWidth = 0,
                                         engine::TextAlign align = engine::TextAlign::Center);

}  // namespace game
