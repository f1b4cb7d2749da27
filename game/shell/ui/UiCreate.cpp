/*
 * Builds display objects from a layout value by recursion. creatGrp makes the root group and hands
 * the node list to buildList, which has buildNode make each object straight into the enclosing
 * group and files the resulting tree under the node's name. buildNode calls buildList again for a
 * plain group, while a group with "btn_" in its name goes to buildButtonGroup and collapses into
 * one button. A node that yields no object leaves an empty tree, which buildList drops, so one bad
 * node does not stop the others.
 */
#include "game/shell/ui/UiCreate.hpp"

#include <cmath>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/ui/Ui.hpp"

namespace game {
namespace {

const engine::Value& paramsOf(const engine::Value& node) { return node.get("params"); }
double param(const engine::Value& node, const char* key, double fallback = 0) {
  return paramsOf(node).get(key).asNumber(fallback);
}
bool isPictureType(const std::string& type) { return type == "image" || type == "gridView" || type == "absoluteImage"; }
bool isTextType(const std::string& type) { return type == "text" || type == "mlText"; }

// Starts from opaque white and replaces what the table gives. A list entry wins over the key of
// the same channel, and an absent channel stays 1, so a table with only r = 0.5 gives (0.5, 1, 1).
// Alpha is not read.
engine::Color colorOf(const engine::Value& color) {
  engine::Color c{1, 1, 1, 1};
  if (!color.isTable()) return c;
  // {r, g, b} as a list, or with the keys r, g, b.
  c.r = color.get(1).asNumber(color.get("r").asNumber(1));
  c.g = color.get(2).asNumber(color.get("g").asNumber(1));
  c.b = color.get(3).asNumber(color.get("b").asNumber(1));
  return c;
}

// Each node: in list order; a list given as a table with keys 1..n.
std::vector<const engine::Value*> listOf(const engine::Value& nodes) {
  // Holds pointers, not copies, so the result is usable only while the layout's nodes stay alive
  // and unchanged.
  std::vector<const engine::Value*> out;
  for (const engine::Value& node : nodes.items()) out.push_back(&node);
  return out;
}

}  // namespace

const UiTree& UiTree::operator[](const std::string& name) const {
  // One shared empty tree gives the returned reference something lasting to refer to. It lets
  // lookups be chained, as in tree["a"]["b"], even when "a" was not built; the last result then
  // tests false.
  static const UiTree kNone;
  auto it = fields.find(name);
  return it == fields.end() ? kNone : it->second;
}

std::optional<engine::Value> UiCreate::loadLayout(const std::string& path) {
  auto text = engine_.services().files().read(engine_.services().folders().resources + "/" + path);
  if (!text) {
    engine_.log().line("[UI_create] no layout " + path);
    return std::nullopt;
  }
  std::string error;
  auto layout = engine::fromJson(*text, engine::JsonKeys::Plain, &error);
  // Text that parses but holds a bare number or string is refused here too, since only a table can
  // be walked as a list of nodes.
  if (!layout || !layout->isTable()) {
    engine_.log().line("[UI_create] layout " + path + " is not a list of nodes: " + error);
    return std::nullopt;
  }
  return layout;
}

UiTree UiCreate::creatGrp(const engine::Value& layout, const FrameTable& frames, engine::Group& parent) {
  UiTree root;
  auto group = engine_.display().newGroup(parent);
  root.object = group;
  buildList(layout, frames, *group, root);
  return root;
}

void UiCreate::buildList(const engine::Value& nodes, const FrameTable& frames, engine::Group& into, UiTree& tree) {
  for (const engine::Value* node : listOf(nodes)) {
    UiTree built = buildNode(*node, frames, into);
    // A later node of the same name takes over the entry, but the earlier object stays in its
    // display group; it just can't be reached by name any more.
    if (built) tree.fields[node->get("name").asText()] = std::move(built);
  }
}

UiTree UiCreate::buildNode(const engine::Value& node, const FrameTable& frames, engine::Group& into) {
  const std::string type = node.get("type").asText();
  const std::string name = node.get("name").asText();
  UiTree built;
  if (type == "group") {
    // The marker counts anywhere in the name, not only at its start. The returned tree has no
    // fields, so the button's children are not reachable by name.
    if (name.find("btn_") != std::string::npos) return buildButtonGroup(node, frames, into);
    auto group = engine_.display().newGroup(into);
    built.object = group;
    buildList(node.get("children"), frames, *group, built);
    group->x = param(node, "x");
    group->y = param(node, "y");
  } else if (isPictureType(type)) {
    built.object = buildPicture(node, frames, into);
  } else if (isTextType(type)) {
    const engine::Value& p = paramsOf(node);
    engine::TextOptions options;
    options.text = p.get("text").asText();
    options.fontSize = std::floor(p.get("fontSize").asNumber(20));
    options.width = p.get("width").asNumber(0);
    // One number sets both the line alignment and the horizontal anchor. Only exactly 0 and 1
    // select left and right; 0.25, say, centres the lines but still anchors the text at 0.25.
    const double align = p.get("align").asNumber(0.5);
    options.align = align == 0   ? engine::TextAlign::Left
                    : align == 1 ? engine::TextAlign::Right
                                 : engine::TextAlign::Center;
    options.color = colorOf(p.get("color"));
    auto text = engine_.display().newText(into, options);
    text->anchorX = align;
    text->x = p.get("x").asNumber();
    text->y = p.get("y").asNumber();
    built.object = text;
  } else if (type == "btn") {
    ButtonOptions options;
    options.defaultSrc = Picture::frame(frames.getSheet(), name);
    // Both states use the same frame; isScale is what makes the pressed one look different.
    options.overSrc = Picture::frame(frames.getSheet(), name);
    options.isScale = true;
    options.onRelease = [](const ButtonEvent&) {};
    options.x = param(node, "x");
    options.y = param(node, "y");
    options.parent = &into;
    // A missing frame is only logged here and the button is still made, whereas buildPicture
    // returns an empty handle.
    if (!frames.getFrameIndex(name)) engine_.log().line("[UI_create] no frame " + name + " in " + frames.moduleName());
    built.button = ui_.newButton(std::move(options));
    built.object = built.button->group;
  } else {
    engine_.log().line("[UI_create] skipped the node " + name + " of unknown type \"" + type + "\"");
  }
  // Groups have been placed above and buttons get their place through the options. The null test
  // covers unknown types and pictures whose frame is not in the table.
  if (engine::Node* n = built.object.get(); n && type != "group" && type != "btn") {
    n->x = param(node, "x");
    n->y = param(node, "y");
  }
  return built;
}

engine::Handle<engine::Node> UiCreate::buildPicture(const engine::Value& node, const FrameTable& frames,
                                                    engine::Group& into) {
  const std::string type = node.get("type").asText();
  const std::string name = node.get("name").asText();
  engine::Display& display = engine_.display();
  engine::Handle<engine::Node> made;
  if (type == "image") {
    if (!frames.getFrameIndex(name)) {
      engine_.log().line("[UI_create] no frame " + name + " in " + frames.moduleName());
      return {};
    }
    made = display.newImage(into, frames.getSheet(), name);
  } else if (type == "absoluteImage") {
    // Here the node's name is itself the image path, so neither the frame table nor kPanelFolder
    // plays a part.
    made = display.newImage(into, name);
  } else {
    GridViewSize size{param(node, "width"), param(node, "height"), std::nullopt};
    made = ui_.newGridView(std::string(kPanelFolder) + name + ".png", size, &into);
  }
  made->x = param(node, "x");
  made->y = param(node, "y");
  return made;
}

// The last picture child is the default picture and the one before it the pressed one; the
// first text child is the label.
UiTree UiCreate::buildButtonGroup(const engine::Value& node, const FrameTable& frames, engine::Group& into) {
  const std::vector<const engine::Value*> children = listOf(node.get("children"));
  const engine::Value* defaultNode = nullptr;
  const engine::Value* overNode = nullptr;
  const engine::Value* labelNode = nullptr;
  // Walking backwards lets the first picture met be the last in the list, while each text
  // overwrites the one before, leaving the first. For children A, B (pictures), T1, T2 (texts), B
  // becomes the default, A the pressed picture and T1 the label. Further pictures and
  // "absoluteImage" children are passed over and never built.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const std::string type = (*it)->get("type").asText();
    if (type == "image" || type == "gridView") {
      if (!defaultNode) {
        defaultNode = *it;
      } else if (!overNode) {
        overNode = *it;
      }
    } else if (isTextType(type)) {
      labelNode = *it;
    }
  }
  ButtonOptions options;
  auto picture = [&](const engine::Value* n) -> Picture {
    if (!n) return {};
    engine::Handle<engine::Node> made = buildPicture(*n, frames, into);
    // The picture's own x and y from the layout are dropped; the button's place comes from the
    // group node alone.
    if (engine::Node* m = made.get()) m->x = m->y = 0;
    return made ? Picture(made) : Picture();
  };
  options.defaultSrc = picture(defaultNode);
  // With a single picture the same node is built twice, because the idle and pressed states each
  // need an object of their own to show and hide.
  options.overSrc = picture(overNode ? overNode : defaultNode);
  options.isScale = true;
  options.onRelease = [](const ButtonEvent&) {};
  options.x = param(node, "x");
  options.y = param(node, "y");
  options.parent = &into;
  // Just the text, place and whole-number size are taken from the label node; its colour, width
  // and alignment are not read.
  if (labelNode) {
    options.text = paramsOf(*labelNode).get("text").asText();
    options.offset = {param(*labelNode, "x"), param(*labelNode, "y")};
    options.size = std::floor(param(*labelNode, "fontSize", 20));
  }
  UiTree built;
  built.button = ui_.newButton(std::move(options));
  built.object = built.button->group;
  return built;
}

}  // namespace game
