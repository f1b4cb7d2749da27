// The parallax camera: following with the run's settings, clamping, parallax and layers.
#include <gtest/gtest.h>

#include <limits>

#include "game/run/Camera.hpp"

namespace {

struct CameraFixture {
  explicit CameraFixture(int w = 960, int h = 640)
      : engine(config(w, h)), camera(engine, engine.display().layer(engine::Layer::Scene)) {
    engine.log().setEcho(false);
    plane = engine.display().newRect(engine.display().layer(engine::Layer::Scene), 96, 400, 10, 10);
    camera.newLayer("bg1", -0.5, -0.2);
    camera.newLayer("collision", 0, 0);
    camera.newLayer("front", 0.6, 0.47);
    camera.addObject(plane);
    // The run's settings.
    camera.setFocus(plane, game::Camera::Offset{300, 0});
    camera.setClampingBounds(0, h - 640, std::numeric_limits<double>::infinity(), 640);
    camera.setSwitch(true);
    camera.start();
  }
  static engine::Config config(int w, int h) {
    engine::Config c;
    c.headless = true;
    c.contentWidth = w;
    c.contentHeight = h;
    return c;
  }
  void frame() { engine.runFrame(1000.0 / 60); }

  engine::Engine engine;
  game::Camera camera;
  engine::Handle<engine::Rect> plane;
};

}  // namespace

TEST(Camera, HoldsTheAircraftAtItsScreenPlaceOnceItPassesIt) {
  struct Case {
    int w, h;
    double planeX, planeY;
    double viewX, viewY;
  };
  const Case cases[] = {
      {960, 640, 96, 400, 0, 0},          // before W/2 − 300 the view stands at 0
      {960, 640, 180, 100, 0, 0},         // exactly at the hold point
      {960, 640, 1180, 600, -1000, 0},    // held at screen x 180; y pinned whatever the focus does
      {1136, 640, 1268, 0, -1000, 0},     // 268 on the wide screen
      {1024, 768, 1212, 50, -1000, 128},  // 212 on a tablet; y pinned to H − 640
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    CameraFixture f(c.w, c.h);
    f.plane->x = c.planeX;
    f.plane->y = c.planeY;
    f.frame();
    EXPECT_DOUBLE_EQ(f.camera.getPosition().x, c.viewX);
    EXPECT_DOUBLE_EQ(f.camera.getPosition().y, c.viewY);
  }
}

TEST(Camera, LayersMoveByTheirDepth) {
  CameraFixture f(1024, 768);
  f.plane->x = 1212;
  f.frame();
  // Screen x = view x × (1 + d) + x; the y shift is 128 × (1 + d) on a 768-high screen.
  const auto* bg1 = f.camera.getLayer("bg1")->_view.get();
  const auto* front = f.camera.getLayer("front")->_view.get();
  EXPECT_DOUBLE_EQ(bg1->x, 500);
  EXPECT_DOUBLE_EQ(front->x, -600);
  EXPECT_DOUBLE_EQ(bg1->localToContent({0, 0}).x, -500);
  EXPECT_DOUBLE_EQ(front->localToContent({0, 0}).x, -1600);
  EXPECT_NEAR(bg1->localToContent({0, 0}).y, 102.4, 1e-9);
  EXPECT_NEAR(front->localToContent({0, 0}).y, 188.16, 1e-9);
}

TEST(Camera, ClampingWithoutBoundsAndWithFiniteOnes) {
  CameraFixture f;
  const auto same = f.camera.clampPosition(37, -12, std::nullopt);
  EXPECT_DOUBLE_EQ(same.x, 37);
  EXPECT_DOUBLE_EQ(same.y, -12);
  // A world 2000 wide: the view stops where the world's right edge meets the screen's.
  game::Camera::Bounds bounds;
  bounds.width = 2000;
  bounds.height = 640;
  EXPECT_DOUBLE_EQ(f.camera.clampPosition(-1500, 0, bounds).x, -1040);
  EXPECT_DOUBLE_EQ(f.camera.clampPosition(-500, 0, bounds).x, -500);
  EXPECT_DOUBLE_EQ(f.camera.clampPosition(20, 0, bounds).x, 0);
}

TEST(Camera, LayersReplacedAndObjectsAddedToTheRoot) {
  CameraFixture f;
  auto& display = f.engine.display();
  auto& stage = display.layer(engine::Layer::Scene);
  auto early = display.newRect(stage, 0, 0, 1, 1);
  EXPECT_TRUE(f.camera.addObject("bg1", early));
  const auto oldGroup = f.camera.getLayer("bg1")->_view;
  f.camera.newLayer("bg1", -0.5);
  EXPECT_EQ(f.camera.getLayer("bg1")->_view->numChildren(), 0u);
  EXPECT_TRUE(oldGroup.alive());  // left behind, where it was
  EXPECT_TRUE(f.camera.addObject("bg1", early));
  EXPECT_EQ(early->parent(), f.camera.getLayer("bg1")->_view.get());
  std::vector<std::string> lines;
  f.engine.log().addSink([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_FALSE(f.camera.addObject("nowhere", early));
  EXPECT_FALSE(f.camera.removeObject("nowhere", early));
  EXPECT_EQ(lines, (std::vector<std::string>(2, "Camera: Layer not found - nowhere")));
  EXPECT_TRUE(early.alive());

  // An object added to the root lies above the layers made before it.
  auto view = f.camera.getView();
  EXPECT_GT(view->indexOf(f.plane.get()), view->indexOf(f.camera.getLayer("front")->_view.get()));
}

TEST(Camera, StartTwiceFollowsOnceAndCleanUpEndsIt) {
  CameraFixture f;
  f.camera.start();
  EXPECT_TRUE(f.camera.isRunning());
  f.plane->x = 1180;
  f.frame();
  EXPECT_DOUBLE_EQ(f.camera.getPosition().x, -1000);
  f.camera.stop();
  f.plane->x = 2180;
  f.frame();
  EXPECT_DOUBLE_EQ(f.camera.getPosition().x, -1000);
  game::Camera off(f.engine, f.engine.display().layer(engine::Layer::Scene));
  off.stop();  // off: nothing happens
  off.start();
  EXPECT_FALSE(off.isRunning());
  f.camera.cleanUp();
  EXPECT_FALSE(f.camera.getView().alive());
  EXPECT_FALSE(f.camera.getLayer("bg1"));
}

TEST(Camera, RevisedFocusStartsWithoutAJumpAndWatchToACentredPointCallsAtOnce) {
  CameraFixture f;
  f.camera.stop();
  f.camera.move(-50, 0);
  f.camera.setFocus(f.plane, game::Camera::Offset{300, 0}, true);
  f.camera.start(8.0);  // a kept offset: following begins at once, from where the view is
  f.frame();
  EXPECT_DOUBLE_EQ(f.camera.getPosition().x, -50);

  bool called = false;
  f.camera.setFocus(f.plane, game::Camera::Offset{0, 0});
  f.camera.setClampingBounds(-1e9, -1e9, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::infinity());
  f.plane->x = 480 - f.camera.getPosition().x;
  f.plane->y = 320 - f.camera.getPosition().y;
  f.camera.watchTo(f.plane, std::nullopt, [&] { called = true; });
  EXPECT_TRUE(called);
}
