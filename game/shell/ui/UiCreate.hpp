#pragma once
// The screen builder `Player/UI_create`: turns a layout description (a list of nodes, held as
// data) into display groups, pictures, texts, buttons and nine-slice panels, and keeps every
// built object reachable from its parent under its node's name, so that the screen that built
// the tree can place objects and give buttons their handlers by name.
//
// A node: `type` ("group", "image", "absoluteImage", "text", "mlText", "btn", "gridView"),
// `name`, `params` (`x`, `y`, `width`, `height`, `text`, `fontSize`, `color` {r, g, b} in 0..1,
// `align` 0 left, 0.5 centre, 1 right) and, for a group, `children`. A group whose name contains
// "btn_" is built as one button from its children.
#include <map>
#include <memory>
#include <string>

#include "engine/display/Group.hpp"
#include "engine/storage/Value.hpp"
#include "game/shell/ui/Button.hpp"
#include "game/shell/ui/SpriteSheets.hpp"

namespace game {

class Ui;

/// One built object and, for a group, what was built in it by name.
struct UiTree {
  engine::Handle<engine::Node> object;
  /// Set when the object is a button's group.
  ButtonRef button;
  /// The children by node name; of two of the same name, the later one.
  std::map<std::string, UiTree> fields;

  /// The child of that name, or an empty tree when there is none.
  const UiTree& operator[](const std::string& name) const;
  explicit operator bool() const { return object.alive(); }
};

class UiCreate {
 public:
  /// Nine-slice panels ("gridView") are cut from "Scenes/UI_images/<name>.png".
  static constexpr const char* kPanelFolder = "Scenes/UI_images/";

  UiCreate(engine::Engine& engine, Ui& ui) : engine_(engine), ui_(ui) {}

  /// `creatGrp`: builds the layout into a new group in `parent`, cutting frame nodes from the
  /// sheet of `frames`; the root's fields are the top-level nodes. Nodes of an unknown type, and
  /// frames the table lacks, are logged by name and skipped; the rest is built.
  UiTree creatGrp(const engine::Value& layout, const FrameTable& frames, engine::Group& parent);
  /// Reads a layout file (JSON, a list of nodes) from the resource folder; nothing, with a log
  /// line, when it is missing or malformed.
  std::optional<engine::Value> loadLayout(const std::string& path);

 private:
  void buildList(const engine::Value& nodes, const FrameTable& frames, engine::Group& into, UiTree& tree);
  UiTree buildNode(const engine::Value& node, const FrameTable& frames, engine::Group& into);
  engine::Handle<engine::Node> buildPicture(const engine::Value& node, const FrameTable& frames, engine::Group& into);
  UiTree buildButtonGroup(const engine::Value& node, const FrameTable& frames, engine::Group& into);

  engine::Engine& engine_;
  Ui& ui_;
};

}  // namespace game
