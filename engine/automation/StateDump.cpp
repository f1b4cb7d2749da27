/*
 * Flattens the display tree into a list of visible leaves and writes that list, with the clock,
 * scenes and alert, as JSON for scripts. Both the dump and the search for a touch target start
 * from the same list, so an object a script can find is also one the dump shows. The list runs in
 * drawing order, layer by layer, and the search walks it backwards to meet the topmost object
 * first.
 */
#include "engine/automation/StateDump.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Engine.hpp"
#include "engine/native/Native.hpp"

namespace engine {

namespace {

nlohmann::ordered_json number(double v) {
  // Three decimals are kept: 12.3456 becomes 12.346, while 5.0004 becomes 5 and leaves below as an
  // integer, without a decimal point.
  double r = std::round(v * 1000) / 1000;
  if (r == 0) r = 0;  // no "-0"
  // The bound keeps the cast within long long; NaN fails it and stays a double, which the JSON
  // library prints as null.
  if (std::fabs(r) < 9e15 && r == std::floor(r)) return static_cast<long long>(r);
  return r;
}

nlohmann::ordered_json textOrNull(const std::string& s) {
  return s.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(s);
}

void collect(Node& node, const Box& screen, std::vector<Node*>& out) {
  // A hidden group ends the walk here, so its children are left out whatever their own flag says.
  if (!node.isVisible) return;
  if (auto* group = dynamic_cast<Group*>(&node)) {
    for (auto& child : group->children()) collect(*child, screen, out);
    return;
  }
  Box bounds = node.contentBounds();
  if (bounds.overlaps(screen)) out.push_back(&node);
}

}  // namespace

std::vector<Node*> visibleObjects(Engine& engine) {
  std::vector<Node*> out;
  const Box screen{0, 0, static_cast<double>(engine.contentWidth()), static_cast<double>(engine.contentHeight())};
  for (size_t l = 0; l < kLayerCount; ++l) collect(engine.display().layer(static_cast<Layer>(l)), screen, out);
  return out;
}

Node* findTouchable(Engine& engine, const std::string& name, int n) {
  auto objects = visibleObjects(engine);
  int seen = 0;
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    Node* node = *it;
    if (node->name() != name || !node->touchable()) continue;
    // Skipped objects do not count towards n, and a fully transparent one is skipped unless it is
    // marked hit-testable.
    if (node->effectiveAlpha() <= 0 && !node->isHitTestable) continue;
    if (++seen == n) return node;
  }
  return nullptr;
}

std::string dumpState(Engine& engine) {
  nlohmann::ordered_json doc;
  SceneManager& scenes = engine.scenes();
  doc["time"] = number(std::round(engine.clock().now()));
  doc["scene"] = textOrNull(scenes.currentName());
  doc["overlay"] = textOrNull(scenes.overlayName());
  doc["previousScene"] = textOrNull(scenes.previousName());
  if (auto alert = engine.native().topAlert()) {
    doc["alert"] = {{"title", alert->title}, {"message", alert->message}, {"buttons", alert->buttons}};
  } else {
    doc["alert"] = nullptr;
  }
  auto objects = nlohmann::ordered_json::array();
  for (Node* node : visibleObjects(engine)) {
    Box b = node->contentBounds();
    nlohmann::ordered_json o;
    o["name"] = textOrNull(node->name());
    o["type"] = kindName(node->kind());
    o["x"] = number(b.centerX());
    o["y"] = number(b.centerY());
    o["width"] = number(b.width());
    o["height"] = number(b.height());
    o["alpha"] = number(node->effectiveAlpha());
    o["touchable"] = node->touchable();
    o["text"] = node->kind() == NodeKind::Text ? nlohmann::ordered_json(static_cast<Text*>(node)->text())
                                               : nlohmann::ordered_json(nullptr);
    auto layer = engine.display().layerOf(*node);
    o["layer"] = layer ? layerName(*layer) : "";
    objects.push_back(std::move(o));
  }
  doc["objects"] = std::move(objects);
  // Names and texts may hold broken UTF-8; the replace handler writes U+FFFD there, where the
  // default handler would throw.
  return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
