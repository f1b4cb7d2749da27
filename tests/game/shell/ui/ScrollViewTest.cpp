#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitRender.hpp"

using engine::TouchPhase;

namespace {

constexpr double kRow = 50;  // each row is 200 x 50 (a column's rows are 50 x 200)

struct ScrollView : uitest::KitRender {
  std::vector<std::string> reports;

  /// A group of `rows` coloured rows, its top left at (100, 60), stacked down (or across).
  engine::Handle<engine::Group> rows(int count, bool across = false, engine::Group* parent = nullptr) {
    auto group = display.newGroup(parent ? *parent : scene);
    group->x = 100;
    group->y = 60;
    for (int i = 0; i < count; ++i) addRow(*group, across);
    return group;
  }
  void addRow(engine::Group& group, bool across) {
    const int i = static_cast<int>(group.numChildren());
    const double along = kRow * i + kRow / 2;
    auto row = across ? display.newRect(group, along, 100, kRow, 200) : display.newRect(group, 100, along, 200, kRow);
    row->setFillColor(i % 2 ? 0.9 : 0.2, 0.4, i % 2 ? 0.2 : 0.9);
  }
  std::shared_ptr<game::ScrollView> wrap(engine::Handle<engine::Group> group, engine::Point offset, bool across = false,
                                         engine::Group* parent = nullptr) {
    game::ScrollViewOptions o;
    o.grpObj = group;
    o.offset = offset;
    o.isHorizontal = across;
    o.parent = parent;
    o.listener = [this](const game::ScrollEvent& e) {
      reports.push_back(e.phase + " " + std::to_string(static_cast<int>(e.scrollX)) + " " +
                        std::to_string(static_cast<int>(e.scrollY)));
    };
    return ui.newScrollView(o);
  }
  /// A drag by `by` along an axis, from the view's centre.
  void drag(const game::ScrollView& view, double by, bool across = false) {
    const engine::Box box = view.view->contentBounds();
    const double x = box.centerX(), y = box.centerY();
    engine.touchEvent(TouchPhase::Began, x, y);
    engine.touchEvent(TouchPhase::Moved, x + (across ? by : 0), y + (across ? 0 : by));
    engine.touchEvent(TouchPhase::Ended, x + (across ? by : 0), y + (across ? 0 : by));
  }
};

TEST_F(ScrollView, TakesTheGroupsPlaceGrownByTheOffsetWithNothingDrawnOfItsOwn) {
  auto holder = display.newGroup(scene);
  display.newRect(*holder, 0, 0, 10, 10);
  auto group = rows(4, false, holder.get());
  display.newRect(*holder, 0, 0, 10, 10);
  const engine::Box before = group->contentBounds();

  auto view = wrap(group, {10, 20}, false, holder.get());
  ASSERT_TRUE(view);
  EXPECT_EQ(view->width, 220);
  EXPECT_EQ(view->height, 240);
  engine::Group* v = view->view.get();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->parent(), holder.get());
  EXPECT_EQ(holder->indexOf(v), 1) << "in the group's place among its siblings";
  EXPECT_EQ(group->parent(), v);
  const engine::Box box = v->contentBounds();
  EXPECT_EQ(box.left, 90);
  EXPECT_EQ(box.top, 40);
  EXPECT_EQ(box.right, 310);
  EXPECT_EQ(box.bottom, 280);
  const engine::Box after = group->contentBounds();
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  // No background and no scroll bar: beside the content, only an undrawn touch area.
  ASSERT_EQ(v->numChildren(), 2u);
  EXPECT_EQ(v->child(0)->alpha, 0);
  EXPECT_EQ(v->child(1), group.get());
}

struct AxisCase {
  const char* name;
  bool across;
  engine::Point offset;
  int rowsAtStart, rowsAdded;
  std::vector<double> drags;
  std::vector<double> positions;  // after each drag
};

TEST_F(ScrollView, DragsAlongItsAxisOnlyAsFarAsTheContentReaches) {
  const AxisCase cases[] = {
      // 4 rows in a view of 4 rows; 4 more added: 200 to scroll, back to rest at most.
      {"vertical, grown", false, {0, 0}, 4, 4, {-120, -30, -1000, 60, 1000}, {-120, -150, -200, -140, 0}},
      {"horizontal, grown", true, {0, 0}, 4, 4, {-120, -1000, 500}, {-120, -200, 0}},
      // The margin stays at the far end too.
      {"vertical, margin", false, {0, 15}, 4, 2, {-1000, 1000}, {-100, 0}},
      // The content fits: it stays.
      {"fits", false, {10, 10}, 4, 0, {-80, 80}, {0, 0}},
      // A view smaller than its content scrolls both ways from rest.
      {"smaller view", false, {0, -50}, 4, 0, {-30, -1000, 1000}, {-30, -50, 50}},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.name);
    scene.removeChildren();
    display.flushFrees();
    auto group = rows(c.rowsAtStart, c.across);
    auto view = wrap(group, c.offset, c.across);
    ASSERT_TRUE(view);
    for (int i = 0; i < c.rowsAdded; ++i) addRow(*group, c.across);
    const double crossRest = c.across ? group->y : group->x;
    for (size_t i = 0; i < c.drags.size(); ++i) {
      drag(*view, c.drags[i], c.across);
      EXPECT_EQ(view->position(), c.positions[i]) << "after drag " << i;
      EXPECT_EQ(c.across ? group->y : group->x, crossRest) << "the other axis never moves";
    }
    // A drag across the axis moves nothing.
    const double at = view->position();
    drag(*view, -70, !c.across);
    EXPECT_EQ(view->position(), at);
  }
}

TEST_F(ScrollView, ReportsTheTouchItFollowsAndOnlyThatOne) {
  auto group = rows(4);
  auto view = wrap(group, {0, 0});
  for (int i = 0; i < 4; ++i) addRow(*group, false);

  engine.touchEvent(TouchPhase::Began, 150, 200, 1);
  engine.touchEvent(TouchPhase::Began, 150, 150, 2);  // a second finger is not followed
  engine.touchEvent(TouchPhase::Moved, 150, 100, 2);
  engine.touchEvent(TouchPhase::Moved, 150, 120, 1);
  engine.touchEvent(TouchPhase::Moved, 400, 20, 1);  // outside the view it still drags
  engine.touchEvent(TouchPhase::Ended, 150, 150, 2);
  engine.touchEvent(TouchPhase::Ended, 400, 20, 1);
  EXPECT_EQ(reports, (std::vector<std::string>{"began 0 0", "moved 0 -80", "moved 0 -180", "ended 0 -180"}));

  // A touch that begins outside the view, even on content hidden by the mask, is not the view's.
  reports.clear();
  engine.touchEvent(TouchPhase::Began, 150, 280, 3);
  engine.touchEvent(TouchPhase::Moved, 150, 200, 3);
  engine.touchEvent(TouchPhase::Ended, 150, 200, 3);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(view->position(), -180);

  // A cancelled drag leaves the content where it is.
  engine.touchEvent(TouchPhase::Began, 150, 100, 4);
  engine.touchEvent(TouchPhase::Moved, 150, 130, 4);
  engine.touchEvent(TouchPhase::Cancelled, 150, 130, 4);
  EXPECT_EQ(reports.back(), "cancelled 0 -150");
  EXPECT_EQ(view->position(), -150);
}

TEST_F(ScrollView, ShowsOnlyWhatLiesInsideItsMask) {
  auto backdrop = display.newRect(scene, 240, 160, 480, 320);
  backdrop->setFillColor(0.1, 0.1, 0.1);
  auto group = rows(3);
  auto view = wrap(group, {20, 0});
  for (int i = 0; i < 5; ++i) addRow(*group, false);
  drag(*view, -75);
  screenshot("scroll-view.png");
  // The view spans x 80..320 and y 60..210; the content has moved up by 75.
  const uitest::Rgba above = pixel(150, 55), below = pixel(150, 215), inside = pixel(150, 62);
  EXPECT_EQ(above.r, 26) << "the rows above the view are hidden";
  EXPECT_EQ(below.r, 26) << "the rows below the view are hidden";
  EXPECT_EQ(inside.r, 230) << "the second row shows at the top, moved up by 75";
  EXPECT_EQ(pixel(85, 100).r, 26) << "no background in the margin";
}

TEST_F(ScrollView, AGoneGroupMakesNoView) {
  auto group = rows(1);
  group->removeSelf();
  logged.clear();
  EXPECT_FALSE(wrap(group, {0, 0}));
  EXPECT_EQ(logged, (std::vector<std::string>{"[ui] newScrollView: the group to wrap is gone"}));
}

}  // namespace
