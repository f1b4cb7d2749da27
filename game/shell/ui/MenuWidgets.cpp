/*
 * Builds ready-made menu pieces from what the registry holds: buttons through the kit in r.ui,
 * texts and pictures straight from the engine's display. Labels and texts take their font from
 * r.ChangeFont, and each function puts its piece into the given parent.
 */
#include "game/shell/ui/MenuWidgets.hpp"

#include "game/shell/Registry.hpp"

namespace game {

ButtonRef newFrameButton(Registry& r, engine::Group& parent, FrameButton o) {
  ButtonOptions options;
  options.defaultSrc = Picture::frame(o.sheet, o.frame);
  options.overSrc = Picture::frame(o.sheet, o.frame);
  // Both pictures are the same frame, so this enlargement is what sets the pressed one apart.
  options.isScale = true;
  if (o.label) {
    options.text = *o.label;
    options.size = o.labelSize;
    options.font = r.ChangeFont;
    options.rotation = o.labelRotation;
    options.offset = {o.labelOffsetX, 0};
  }
  options.onRelease = std::move(o.onRelease);
  options.onTap = std::move(o.onTap);
  options.outClick = o.outClick;
  options.trap = o.trap;
  options.x = o.x;
  options.y = o.y;
  options.parent = &parent;
  ButtonRef button = r.ui->newButton(std::move(options));
  // Scaling the finished group enlarges the label along with the pictures.
  if (o.scale != 1) button->group->scale(o.scale, o.scale);
  return button;
}

engine::Handle<engine::Text> newGameText(Registry& r, engine::Group& parent, const std::string& text, double x,
                                         double y, double size, double wrapWidth, engine::TextAlign align) {
  engine::TextOptions options;
  options.text = text;
  options.x = x;
  options.y = y;
  options.font = r.ChangeFont;
  options.fontSize = size;
  options.width = wrapWidth;
  options.align = align;
  return r.engine.display().newText(parent, options);
}

engine::Handle<engine::Image> newScreenBackground(Registry& r, engine::Group& parent, const std::string& path) {
  auto background = r.engine.display().newImage(parent, path);
  // At this scale a picture of 568 x 384 covers 1136 x 768 units.
  background->scale(2, 2);
  background->x = r._W / 2;
  background->y = r._H / 2;
  return background;
}

}  // namespace game
