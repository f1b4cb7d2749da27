/*
 * Turns whichever form a Picture holds into a node inside a group, leaving the caller to place it
 * from the group's origin.
 */
#include "game/shell/ui/Picture.hpp"

namespace game {

engine::Handle<engine::Node> makePicture(engine::Engine& engine, engine::Group& into, const Picture& picture,
                                         std::optional<double> w, std::optional<double> h, const char* who) {
  auto& display = engine.display();
  engine::Handle<engine::Node> made;
  if (auto* object = std::get_if<engine::Handle<engine::Node>>(&picture.source)) {
    if (!into.insert(*object)) {
      engine.log().line(std::string("[") + who + "] a picture object is gone");
      return {};
    }
    made = *object;
  } else if (auto* file = std::get_if<std::string>(&picture.source)) {
    // A width without a height, or the reverse, is ignored and the file is loaded without a given
    // size.
    made = (w && h) ? engine::Handle<engine::Node>(display.newImage(into, *file, *w, *h))
                    : engine::Handle<engine::Node>(display.newImage(into, *file));
  } else if (auto* frame = std::get_if<Picture::Frame>(&picture.source)) {
    made = display.newImage(into, frame->sheet, frame->name);
  } else {
    return {};
  }
  // This applies to a moved-in object too, so any position it had before is lost.
  made->x = 0;
  made->y = 0;
  return made;
}

}  // namespace game
