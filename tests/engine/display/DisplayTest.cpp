/*
 * Exercises the display tree through a real Engine: handles to nodes, bounds and masks, images and
 * sprite sheets, animation, and moving nodes between groups. Nodes are made by the Display inside
 * a parent group and reached through handles that can tell when their node is gone. Animation
 * moves on only with runFrame, so tests feed it exact durations. Problems with picture files are
 * not thrown but logged, and the fixture collects those lines for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"

using namespace engine;

namespace {

struct DisplayList : ::testing::Test {
  // Must stay ahead of the two references below, since members are initialised in the order they
  // are declared and both are taken from this engine.
  Engine engine{[] {
    Config c;
    c.resourcesDir = VELMIDASH_TEST_DATA "/engine";
    return c;
  }()};
  Display& display = engine.display();
  Group& scene = display.layer(Layer::Scene);
  std::vector<std::string> logged;
  DisplayList() {
    engine.log().setEcho(false);
    engine.log().addSink([this](std::string_view line) { logged.emplace_back(line); });
  }
};

// The numbers run left, top, right, bottom in content coordinates, with a small tolerance for the
// rounding that rotation and scaling bring.
void expectBox(const Box& b, double l, double t, double r, double bt) {
  EXPECT_NEAR(b.left, l, 1e-9);
  EXPECT_NEAR(b.top, t, 1e-9);
  EXPECT_NEAR(b.right, r, 1e-9);
  EXPECT_NEAR(b.bottom, bt, 1e-9);
}

}  // namespace

TEST_F(DisplayList, HandlesSeeRemovalAtOnceAndMemoryGoesAtFrameEnd) {
  auto group = display.newGroup(scene);
  auto child = display.newRect(*group, 0, 0, 10, 10);
  Handle<Node> generic = child;
  const size_t live = display.liveNodes();
  group->removeSelf();
  EXPECT_FALSE(group.alive());
  EXPECT_FALSE(generic.alive()) << "children go with their parent";
  EXPECT_THROW(child->x = 1, std::logic_error);
  // Both the group and its child leave the live count, but just one free is pending, because the
  // removed group stands for everything under it.
  EXPECT_EQ(display.liveNodes(), live - 2);
  EXPECT_EQ(display.pendingFrees(), 1u);
  if (Group* g = group.get()) g->removeSelf();
}

TEST_F(DisplayList, ReusedSlotsDoNotRevive) {
  auto first = display.newRect(scene, 0, 0, 1, 1);
  first->removeSelf();
  // The frame lets the removed node's memory go, so the next rect may take over its slot. The old
  // handle must stay dead even then.
  engine.runFrame(16);
  auto second = display.newRect(scene, 0, 0, 1, 1);
  EXPECT_FALSE(first.alive());
  EXPECT_TRUE(second.alive());
  EXPECT_FALSE(handleCast<Image>(Handle<Node>(second)).alive()) << "a rect is no image";
  EXPECT_TRUE(handleCast<Rect>(Handle<Node>(second)).alive());
}

TEST_F(DisplayList, BoundsFollowAnchorsScaleRotationAndParents) {
  auto group = display.newGroup(scene);
  group->x = 100;
  group->y = 50;
  // The position is the rect's centre by default: x is 100 + 10 = 110, and half of 40 to each side
  // gives 90 to 130. With the top left as reference point the same position names the corner, so
  // the box runs from 110 to 150.
  auto r = display.newRect(*group, 10, 0, 40, 20);
  expectBox(r->contentBounds(), 90, 40, 130, 60);
  r->setReferencePoint(ReferencePoint::TopLeft);
  expectBox(r->contentBounds(), 110, 50, 150, 70);
  r->setReferencePoint(ReferencePoint::Center);
  r->rotation = 90;  // clockwise: the long side stands up
  expectBox(r->contentBounds(), 100, 30, 120, 70);
  // The group's scale acts on the child's offset as well as its size: the centre moves to 100 + 2
  // * 10 = 120 and the width doubles to 80, giving 80 to 160.
  group->xScale = 2;
  r->rotation = 0;
  expectBox(r->contentBounds(), 80, 40, 160, 60);
  expectBox(group->contentBounds(), 80, 40, 160, 60);
  EXPECT_TRUE(r->hitsContentPoint({80, 40})) << "edges included";
  EXPECT_FALSE(r->hitsContentPoint({79, 40}));
}

TEST_F(DisplayList, MasksClipBoundsAndTouches) {
  auto bar = display.newRect(scene, 100, 100, 200, 20);
  // The mask is centred on the bar and cuts its 200 down to the middle 100, from 50 to 150.
  bar->mask = Mask{100, 20};
  expectBox(bar->contentBounds(), 50, 90, 150, 110);
  bar->maskX = -100;  // slide the window left: only the left quarter shows
  expectBox(bar->contentBounds(), 0, 90, 50, 110);
  EXPECT_TRUE(bar->hitsContentPoint({10, 100}));
  // This point lies on the bar itself but outside the moved mask, so touches follow what shows and
  // not the full rect.
  EXPECT_FALSE(bar->hitsContentPoint({120, 100}));
  auto maskFromFile = display.maskFromImage("box.png");
  ASSERT_TRUE(maskFromFile);
  EXPECT_EQ(maskFromFile->width, 40);
  EXPECT_EQ(maskFromFile->height, 20);
}

TEST_F(DisplayList, PicturesFromFilesAndSheetFrames) {
  auto file = display.newImage(scene, "box.png");
  EXPECT_EQ(file->width, 40);
  EXPECT_EQ(file->height, 20);
  EXPECT_EQ(file->name(), "box.png");
  // A missing file still gives a usable node, only unloaded and of zero width, so callers need not
  // test the handle first.
  auto missing = display.newImage(scene, "nope.png");
  EXPECT_FALSE(missing->loaded());
  EXPECT_EQ(missing->width, 0);
  SheetRef sheet = display.sheet("sheet.png");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(display.sheet("sheet.png"), sheet) << "cached";
  auto trimmed = display.newImage(scene, sheet, "trimmed");
  EXPECT_EQ(trimmed->width, 30) << "untrimmed size";
  EXPECT_EQ(trimmed->height, 40);
  EXPECT_EQ(trimmed->name(), "trimmed");
  trimmed->setName("explicit");
  EXPECT_EQ(trimmed->name(), "explicit");
  display.newImage(scene, sheet, "absent");
  EXPECT_FALSE(display.sheet("missing.png"));
  // The lines come in the order of the calls. The last one names the JSON table derived from the
  // picture's path, not the picture itself.
  EXPECT_EQ(logged, (std::vector<std::string>{"image not found: nope.png", "frame not found: absent in sheet.png",
                                              "sheet not found: missing.sheet.json"}));
}

TEST(SpriteSheet, MalformedTablesAreRefused) {
  const char* bad[] = {
      "not json",
      "[]",
      "{\"frames\":3}",
      "{\"frames\":[{\"name\":\"a\",\"x\":0}]}",
      "{\"frames\":[{\"name\":\"a\",\"x\":0,\"y\":0,\"width\":-1,\"height\":2}]}",
      "{\"width\":\"wide\",\"frames\":[]}",
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(SpriteSheet::fromJson(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  EXPECT_EQ(SpriteSheet::tablePathFor("Player/wall.png"), "Player/wall.sheet.json");
}

TEST_F(DisplayList, SpritesPlaySequencesAndStopAfterTheirPasses) {
  SheetRef sheet = display.sheet("sheet.png");
  // Three frames over 300 ms last 100 ms each. After 90 ms the first still shows, at 100 ms the
  // second appears, and the 300 ms that follow run past the end of the single pass.
  auto sprite = display.newSprite(
      scene, sheet,
      {sequenceOf(*sheet, "run", {"run1", "run2", "run3"}, 300, 1), sequenceOf(*sheet, "still", {"full"}, 100, 0)});
  EXPECT_EQ(sprite->name(), "run1");
  int ended = 0;
  sprite->onEnded = [&](Sprite&) { ++ended; };
  sprite->play();
  for (int i = 0; i < 9; ++i) engine.runFrame(10);
  EXPECT_EQ(sprite->frame(), 1);
  engine.runFrame(10);
  EXPECT_EQ(sprite->frame(), 2);
  EXPECT_EQ(sprite->name(), "run2");
  for (int i = 0; i < 30; ++i) engine.runFrame(10);
  EXPECT_EQ(sprite->frame(), 3) << "one pass, then rest on the last frame";
  EXPECT_FALSE(sprite->isPlaying());
  EXPECT_EQ(ended, 1);
  sprite->setSequence("still");
  EXPECT_EQ(sprite->width, 32);
}

TEST_F(DisplayList, ImageStacksShowOnePicture) {
  auto stack = display.newImageStack(scene, {"box.png", "sheet.png", "box.png"});
  auto visible = [&] {
    int n = 0;
    for (size_t i = 0; i < stack->numChildren(); ++i) n += stack->child(i)->isVisible;
    return n;
  };
  EXPECT_EQ(stack->currentFrame(), 1);
  EXPECT_EQ(visible(), 1);
  // Frames count from 1 but children from 0, so frame 2 is child 1. Playing moves one picture per
  // engine frame, so two frames go from 2 to 3 and back to 1. A number past the end stops at the
  // last picture.
  stack->stopAtFrame(2);
  EXPECT_TRUE(stack->child(1)->isVisible);
  stack->play();
  engine.runFrame(16);
  engine.runFrame(16);
  EXPECT_EQ(stack->currentFrame(), 1) << "wraps";
  stack->stopAtFrame(99);
  EXPECT_EQ(stack->currentFrame(), 3);
  EXPECT_EQ(visible(), 1);
}

TEST_F(DisplayList, InsertMovesNodesAndRefusesCycles) {
  auto a = display.newGroup(scene);
  auto b = display.newGroup(*a);
  auto leaf = display.newRect(scene, 0, 0, 1, 1);
  EXPECT_TRUE(b->insert(leaf));
  EXPECT_EQ(leaf->parent(), b.get());
  EXPECT_FALSE(b->insert(a)) << "a group cannot go inside its own child";
  // Moving the outer group takes its whole subtree along, so the leaf two levels down now reports
  // the overlay layer.
  EXPECT_TRUE(display.layer(Layer::Overlay).insert(a));
  EXPECT_EQ(display.layerOf(*leaf), Layer::Overlay);
  auto second = display.newRect(*b, 0, 0, 1, 1);
  // Children are kept from back to front. With two of them, the front is index 1 and the back is
  // index 0.
  leaf->toFront();
  EXPECT_EQ(b->child(1), leaf.get());
  leaf->toBack();
  EXPECT_EQ(b->child(0), leaf.get());
  (void)second;
}
