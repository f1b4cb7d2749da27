/*
 * Hit tests, angles, number formatting and a memory log line. The geometry and number helpers keep
 * no state. MemoryLog measures afresh for each line, walking the display layers for textures and
 * asking the C library for heap use; its only state is the id of the frame listener that repeats
 * the line.
 */
#include "game/shell/ui/Utilities.hpp"

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <set>

namespace game {

bool Click::pointInRect(double x, double y, double left, double top, double width, double height) {
  return x >= left && x <= left + width && y >= top && y <= top + height;
}

// Only the size comes from the object; the centre is the caller's. A 100 x 40 object with centre
// (200, 50) accepts x from 150 to 250 and y from 30 to 70, wherever it stands itself.
bool Click::pointInButton(double x, double y, double cx, double cy, const engine::Node& object) {
  const engine::Box bounds = object.contentBounds();
  const double halfW = bounds.width() / 2, halfH = bounds.height() / 2;
  return x >= cx - halfW && x <= cx + halfW && y >= cy - halfH && y <= cy + halfH;
}

double Rotation::pointRotation(engine::Point a, engine::Point b) {
  const double dy = a.y - b.y, dx = a.x - b.x;
  // Without this test 0 / 0 would give NaN.
  if (dx == 0 && dy == 0) return 0;
  // The result lies in -90..90 and does not tell opposite directions apart: offsets (1, 1) and
  // (-1, -1) both give 45.
  return std::atan(dy / dx) * 180 / M_PI;  // dx 0 gives +-90, as the arc tangent of +-infinity
}

double Rotation::distancePoint(engine::Point a, engine::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::string numberText(double n) {
  char buffer[64];
  // From 1e15 on, whole numbers take the other branch and come out with an exponent, such as
  // "1e+15".
  if (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", n);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.14g", n);
  }
  return buffer;
}

std::string Number::toString(double n) {
  std::string text = numberText(n);
  if (!std::isfinite(n)) return text;
  size_t start = (text[0] == '-') ? 1 : 0;
  size_t end = text.find_first_of(".e", start);
  if (end == std::string::npos) end = text.size();
  if (text.find('e') != std::string::npos) return text;
  // Inserting from the right keeps the positions further left valid: "1234567.5" has end 7, so
  // commas go in at 4 and then 1, giving "1,234,567.5". The strict comparison with start keeps
  // "-123" from becoming "-,123", and the signed index may drop below zero for short numbers.
  for (long long i = static_cast<long long>(end) - 3; i > static_cast<long long>(start); i -= 3)
    text.insert(static_cast<size_t>(i), ",");
  return text;
}

engine::Value Number::toString(const engine::Value& value) {
  if (!value.isNumber()) return value;
  return engine::Value(toString(value.asNumber()));
}

// Memory --------------------------------------------------------------------------------------

double textureBytesInUse(engine::Display& display) {
  // A set of names, so a sheet shared by many images is counted once.
  std::set<std::string> textures;
  auto visit = [&](auto&& self, const engine::Node& node) -> void {
    if (auto* group = dynamic_cast<const engine::Group*>(&node)) {
      for (auto& child : group->children()) self(self, *child);
      return;
    }
    if (auto* image = dynamic_cast<const engine::Image*>(&node)) {
      if (image->sheet()) {
        textures.insert(image->sheet()->texture());
      } else if (image->loaded()) {
        textures.insert(image->file());
      }
    }
  };
  for (size_t l = 0; l < engine::kLayerCount; ++l) visit(visit, display.layer(static_cast<engine::Layer>(l)));
  double bytes = 0;
  for (auto& file : textures) {
    // Four bytes a pixel: 1024 x 512 counts as 2,097,152 bytes. A file whose size is not known
    // adds nothing.
    if (auto size = display.imageSize(file)) bytes += 4.0 * size->width * size->height;
  }
  return bytes;
}

std::string MemoryLog::line(const engine::Value& tag) const {
  std::string text = "[Memory]";
  if (tag.isText()) text += "[" + tag.asText() + "]";
  if (tag.isNumber()) text += "[" + numberText(tag.asNumber()) + "]";
  char figures[128];
  const double textureMb = textureBytesInUse(engine_.display()) / 1000000;
  const double heapKb = static_cast<double>(mallinfo2().uordblks) / 1000;
  std::snprintf(figures, sizeof figures, " | TexMem: %.3f MB | MemUsage: %.3f KB | ", textureMb, heapKb);
  return text + figures;
}

void MemoryLog::once(const engine::Value& tag) { engine_.log().line(line(tag)); }

void MemoryLog::start(int n) {
  // Drops an earlier listener first, as only one id is kept and a second listener could not be
  // removed.
  stop();
  const long long every = n > 0 ? n + 1 : 1;
  auto seen = std::make_shared<long long>(0);
  frameListener_ = engine_.addFrameListener([this, every, seen](const engine::FrameEvent&) {
    // The counter is tested before it is raised, so n = 2 (every = 3) logs on frames 1, 4 and 7.
    if ((*seen)++ % every == 0) once();
  });
}

void MemoryLog::stop() {
  // An id of 0 means no listener, so repeated calls do nothing. The destructor relies on this
  // call, since the listener captures this.
  if (frameListener_) engine_.removeFrameListener(frameListener_);
  frameListener_ = 0;
}

}  // namespace game
