/*
 * Builds a frame table from JSON text or from frames made in code, and looks frames up by number
 * or name. Both builders fill the frame list and the name map in step, so a name maps to its
 * frame's position counted from 1, which leaves 0 free to mean that there is no such frame.
 */
#include "engine/display/SpriteSheet.hpp"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// A missing optional key counts as success and leaves *out as it was, so the caller must put the
// default there beforehand. A value that is present but not a number fails even when the key is
// optional. Fractions are cut off: 12.7 is read as 12.
bool readInt(const nlohmann::json& object, const char* key, int* out, bool required) {
  auto it = object.find(key);
  if (it == object.end()) return !required;
  if (!it->is_number()) return false;
  *out = it->get<int>();
  return true;
}
}  // namespace

std::optional<SpriteSheet> SpriteSheet::fromJson(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<SpriteSheet> {
    if (error) *error = why;
    return std::nullopt;
  };
  // The last argument turns parser exceptions off; malformed text then gives a discarded value,
  // which the next check catches.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  SpriteSheet sheet;
  if (auto it = doc.find("texture"); it != doc.end() && it->is_string()) sheet.texture_ = it->get<std::string>();
  if (!readInt(doc, "width", &sheet.width_, false) || !readInt(doc, "height", &sheet.height_, false))
    return fail("width and height must be numbers");
  auto frames = doc.find("frames");
  if (frames == doc.end() || !frames->is_array()) return fail("no \"frames\" list");
  for (size_t i = 0; i < frames->size(); ++i) {
    const auto& f = (*frames)[i];
    const std::string where = "frame " + std::to_string(i + 1);
    if (!f.is_object()) return fail(where + " is not an object");
    SheetFrame frame;
    if (auto n = f.find("name"); n != f.end() && n->is_string()) frame.name = n->get<std::string>();
    if (!readInt(f, "x", &frame.x, true) || !readInt(f, "y", &frame.y, true) ||
        !readInt(f, "width", &frame.width, true) || !readInt(f, "height", &frame.height, true))
      return fail(where + " needs numbers x, y, width and height");
    // The defaults have to be in place before the optional reads below: a 32 x 48 frame without
    // source fields ends up with a 32 x 48 source box at (0, 0).
    frame.sourceWidth = frame.width;
    frame.sourceHeight = frame.height;
    if (!readInt(f, "sourceX", &frame.sourceX, false) || !readInt(f, "sourceY", &frame.sourceY, false) ||
        !readInt(f, "sourceWidth", &frame.sourceWidth, false) ||
        !readInt(f, "sourceHeight", &frame.sourceHeight, false))
      return fail(where + " has a source field that is not a number");
    if (frame.width < 0 || frame.height < 0 || frame.sourceWidth < 0 || frame.sourceHeight < 0)
      return fail(where + " has a negative size");
    // The first frame with a given name keeps it; later duplicates can be reached by number only.
    // The number is taken before the push, so size() + 1 is the place this frame is about to get,
    // and the name is used before the frame is moved away.
    if (!frame.name.empty() && !sheet.byName_.count(frame.name))
      sheet.byName_[frame.name] = static_cast<int>(sheet.frames_.size()) + 1;
    sheet.frames_.push_back(std::move(frame));
  }
  return sheet;
}

SpriteSheet SpriteSheet::fromFrames(std::string texture, int width, int height, std::vector<SheetFrame> frames) {
  SpriteSheet sheet;
  sheet.texture_ = std::move(texture);
  sheet.width_ = width;
  sheet.height_ = height;
  for (auto& frame : frames) {
    // Both sizes must be 0 for the rectangle to be used; a source size of 0 x 40 stays as given.
    if (frame.sourceWidth == 0 && frame.sourceHeight == 0) {
      frame.sourceWidth = frame.width;
      frame.sourceHeight = frame.height;
    }
    if (!frame.name.empty() && !sheet.byName_.count(frame.name))
      sheet.byName_[frame.name] = static_cast<int>(sheet.frames_.size()) + 1;
    sheet.frames_.push_back(std::move(frame));
  }
  return sheet;
}

// A dot counts as the start of an extension only after the last slash. In "a.b/wall" the dot comes
// before the slash, so nothing is cut and the result is "a.b/wall.sheet.json".
std::string SpriteSheet::tablePathFor(const std::string& texturePath) {
  auto dot = texturePath.rfind('.');
  auto slash = texturePath.rfind('/');
  std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                         ? texturePath
                         : texturePath.substr(0, dot);
  return stem + ".sheet.json";
}

// The pointer leads into the sheet's own list, so it must not outlive the sheet.
const SheetFrame* SpriteSheet::frame(int index) const {
  if (index < 1 || index > frameCount()) return nullptr;
  return &frames_[static_cast<size_t>(index - 1)];
}

int SpriteSheet::frameIndex(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? 0 : it->second;
}

}  // namespace engine
