// The screen builder: every node type, names on their parents, buttons from "btn_" groups, text
// alignment, and nodes it cannot build.
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/ui/UiCreate.hpp"

namespace {

// Builds screens from JSON written in the tests, using frames of the fixture sheet "kit", and
// hangs them into the scene layer. The tree that comes back is then read by name.
struct UiCreateTest : uitest::UiFixture {
  // This member hides the base fixture's frames(n), so a test here that has to step a number of
  // frames must call UiFixture::frames or use runFor.
  game::FrameTable frames{"kit", kit};
  game::UiCreate builder{engine, ui};

  game::UiTree build(const std::string& json) {
    auto layout = engine::fromJson(json);
    // JSON that does not parse fails the test but does not stop it, and an empty table is built in
    // its place.
    EXPECT_TRUE(layout) << json;
    return builder.creatGrp(layout.value_or(engine::Value::table()), frames, scene);
  }
  static const std::string& frameOf(const engine::Handle<engine::Node>& node) {
    // A reference is returned, so the empty name has to outlive the call. It stands for a null
    // node, a node that is no image and an image without a frame.
    static const std::string none;
    auto* image = dynamic_cast<engine::Image*>(node.get());
    return image && image->frame() ? image->frame()->name : none;
  }
};

TEST_F(UiCreateTest, NodesAreBuiltInOrderAndReachableByName) {
  game::UiTree root = build(R"([
    {"type": "group", "name": "grp_main", "params": {"x": 490, "y": 314}, "children": [
      {"type": "image", "name": "card1", "params": {"x": -10, "y": 5}},
      {"type": "btn", "name": "btn_play", "params": {"x": 20, "y": 30}},
      {"type": "text", "name": "caption", "params": {"x": 1, "y": 2, "text": "Hi", "fontSize": 23.7}},
      {"type": "image", "name": "card2", "params": {"x": 3}},
      {"type": "image", "name": "card2", "params": {"x": 4}},
      {"type": "spinner", "name": "odd"},
      {"type": "image", "name": "nosuchframe"}
    ]}
  ])");
  const game::UiTree& main = root["grp_main"];
  ASSERT_TRUE(main);
  EXPECT_EQ(main.object->x, 490);
  EXPECT_EQ(main.object->y, 314);
  auto& group = static_cast<engine::Group&>(*main.object);
  // Seven children are described. The spinner and the image without a frame are left out without
  // stopping the nodes around them.
  EXPECT_EQ(group.numChildren(), 5u) << "both card2 built; the unknown and the missing skipped";
  EXPECT_EQ(frameOf(main["card1"].object), "card1");
  EXPECT_EQ(main["card1"].object->x, -10);
  // Names are unique in the tree but not in the group: the earlier card2, at x 3, is still drawn
  // but can no longer be reached by name.
  EXPECT_EQ(main["card2"].object->x, 4) << "the field holds the later one";
  // Stops here if the button is missing, since the lines below go through it.
  ASSERT_TRUE(main["btn_play"].button);
  EXPECT_EQ(main["btn_play"].object->x, 20);
  EXPECT_TRUE(main["btn_play"].button->isActive) << "an empty release handler, to be replaced";
  auto* caption = dynamic_cast<engine::Text*>(main["caption"].object.get());
  ASSERT_TRUE(caption);
  // Font sizes are cut to whole numbers, not rounded: 23.7 becomes 23.
  EXPECT_EQ(caption->fontSize(), 23);
  // Looking up a name that was not built gives an empty tree node, which tests as false.
  EXPECT_FALSE(main["odd"]);
  EXPECT_TRUE(logHas("[UI_create] skipped the node odd of unknown type \"spinner\""));
  EXPECT_TRUE(logHas("[UI_create] no frame nosuchframe in kit"));
}

TEST_F(UiCreateTest, ButtonsFromBtnGroups) {
  game::UiTree root = build(R"([
    {"type": "group", "name": "btn_one", "params": {"x": 100, "y": 50}, "children": [
      {"type": "image", "name": "card1"}
    ]},
    {"type": "group", "name": "btn_two", "children": [
      {"type": "text", "name": "first", "params": {"text": "Go", "fontSize": 30.5, "x": 4, "y": -2}},
      {"type": "image", "name": "card1"},
      {"type": "text", "name": "second", "params": {"text": "No"}},
      {"type": "image", "name": "card2"},
      {"type": "image", "name": "card3"}
    ]}
  ])");
  const game::UiTree& one = root["btn_one"];
  ASSERT_TRUE(one.button);
  EXPECT_EQ(one.object->x, 100);
  EXPECT_EQ(frameOf(one.button->defaultPicture), "card1");
  EXPECT_EQ(frameOf(one.button->overPicture), "card1") << "a copy of the default picture";
  // With a single picture the pressed state shows the same frame a tenth larger.
  EXPECT_NEAR(one.button->overPicture->xScale, 1.1, 1e-9);
  EXPECT_TRUE(one.fields.empty()) << "a button's children are not kept by name";

  const game::UiTree& two = root["btn_two"];
  ASSERT_TRUE(two.button);
  // Pictures are taken from the end of the child list, so the order in the layout decides their
  // role: card3 is the default, card2 the pressed one, and card1 gets neither.
  EXPECT_EQ(frameOf(two.button->defaultPicture), "card3") << "the last picture";
  EXPECT_EQ(frameOf(two.button->overPicture), "card2") << "the one before it";
  ASSERT_TRUE(two.button->text);
  EXPECT_EQ(two.button->text->text(), "Go") << "the first text";
  EXPECT_EQ(two.button->text->fontSize(), 30);
  // The text keeps its own offset from the layout.
  EXPECT_EQ(two.button->text->x, 4);
  EXPECT_EQ(two.button->text->y, -2);
}

TEST_F(UiCreateTest, TextAlignmentPlacesItsEdgeAtX) {
  game::UiTree root = build(R"([
    {"type": "text", "name": "right", "params": {"x": 100, "text": "Wide text", "align": 1}},
    {"type": "mlText", "name": "left", "params": {"x": 100, "y": 40, "text": "Wide text", "align": 0}},
    {"type": "text", "name": "centre", "params": {"x": 100, "y": 80, "text": "Wide text"}}
  ])");
  // The edges are compared instead of x, because the width depends on the font. An align of 1 puts
  // the right edge at x, 0 the left edge, and leaving it out centres the text.
  EXPECT_NEAR(root["right"].object->contentBounds().right, 100, 1e-9);
  EXPECT_NEAR(root["left"].object->contentBounds().left, 100, 1e-9);
  EXPECT_NEAR(root["centre"].object->contentBounds().centerX(), 100, 1e-9);
}

}  // namespace
