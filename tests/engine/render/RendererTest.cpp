#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/Engine.hpp"
#include "engine/render/Fonts.hpp"
#include "engine/render/OffscreenCanvas.hpp"
#include "engine/render/Renderer.hpp"
#include "tests/support/RealTimeWait.hpp"
#include "tests/support/TempFolder.hpp"

using namespace engine;

namespace {

Config fixtureConfig() {
  Config c;
  c.resourcesDir = VELMIDASH_TEST_DATA "/engine";
  c.contentWidth = 240;
  c.contentHeight = 160;
  return c;
}

// A small scene using every kind of drawing: file image, trimmed sheet frame, rotated and
// masked rectangles, a circle, a line and a text.
void buildFixture(Engine& engine) {
  Display& d = engine.display();
  Group& scene = d.layer(Layer::Scene);
  auto sky = d.newRect(scene, 120, 80, 240, 160);
  sky->setFillColor(0.2, 0.3, 0.5);
  auto picture = d.newImage(scene, "box.png");
  picture->x = 40;
  picture->y = 30;
  auto frame = d.newImage(scene, d.sheet("sheet.png"), "trimmed");
  frame->x = 100;
  frame->y = 40;
  auto tilted = d.newRect(scene, 180, 40, 40, 20);
  tilted->setFillColor(1, 0.8, 0.2);
  tilted->rotation = 30;
  auto bar = d.newRect(scene, 60, 120, 100, 16);
  bar->setFillColor(0.3, 0.9, 0.4);
  bar->mask = Mask{50, 16};
  bar->maskX = -25;
  auto dot = d.newCircle(scene, 150, 110, 15);
  dot->setFillColor(0.9, 0.2, 0.6, 0.8);
  auto line = d.newLine(scene, 180, 90, 230, 150);
  line->strokeWidth = 3;
  d.newText(scene, TextOptions{"Velmidash", 120, 145, "", 16});
}

struct Difference {
  double meanAbs = 0;
  double farShare = 0;
};

Difference compare(SDL_Surface* a, SDL_Surface* b) {
  SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
  Difference d;
  long long total = 0, far = 0, sum = 0;
  for (int y = 0; y < ca->h; ++y) {
    auto* ra = static_cast<Uint8*>(ca->pixels) + y * ca->pitch;
    auto* rb = static_cast<Uint8*>(cb->pixels) + y * cb->pitch;
    for (int x = 0; x < ca->w * 4; ++x) {
      int diff = std::abs(ra[x] - rb[x]);
      sum += diff;
      far += diff > 40;
      ++total;
    }
  }
  d.meanAbs = static_cast<double>(sum) / total;
  d.farShare = static_cast<double>(far) / total;
  SDL_FreeSurface(ca);
  SDL_FreeSurface(cb);
  return d;
}

}  // namespace

TEST(Renderer, OffscreenPictureMatchesTheReference) {
  Engine engine(fixtureConfig());
  engine.log().setEcho(false);
  auto fonts = std::make_shared<Fonts>(engine.resources(), engine.log());
  engine.display().setTextMetrics(std::make_shared<FontTextMetrics>(fonts));
  buildFixture(engine);
  OffscreenCanvas canvas(engine.display(), fonts);
  ASSERT_TRUE(canvas.ok());
  // Kept to look at, under a name of this process: a suite running at the same time (another
  // build, another checkout) must not write over it before it is read back.
  const std::string out = ::testing::TempDir() + "renderer-fixture-" + std::to_string(getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(canvas.savePng(out, &error)) << error;
  const char* reference = VELMIDASH_TEST_DATA "/engine/renderer-reference.png";
  if (std::getenv("VELMIDASH_UPDATE_REFERENCE")) canvas.savePng(reference, &error);
  SDL_Surface* expected = IMG_Load(reference);
  ASSERT_TRUE(expected) << "missing " << reference;
  SDL_Surface* actual = IMG_Load(out.c_str());
  ASSERT_TRUE(actual);
  ASSERT_EQ(actual->w, expected->w);
  ASSERT_EQ(actual->h, expected->h);
  Difference diff = compare(actual, expected);
  EXPECT_LT(diff.meanAbs, 1.5);
  EXPECT_LT(diff.farShare, 0.01);
  SDL_FreeSurface(expected);
  SDL_FreeSurface(actual);
}

TEST(Renderer, TrimmedFrameDrawsAtItsOffsetInsideItsBox) {
  Engine engine(fixtureConfig());
  engine.log().setEcho(false);
  Display& d = engine.display();
  auto frame = d.newImage(d.layer(Layer::Scene), d.sheet("sheet.png"), "trimmed");
  frame->setReferencePoint(ReferencePoint::TopLeft);  // box 30 x 40 at the origin, pixels at (5..15, 4..16)
  OffscreenCanvas canvas(d, nullptr);
  canvas.render();
  SDL_Surface* s = canvas.surface();
  auto green = [&](int x, int y) {
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return p[1] > 150 && p[0] < 100;
  };
  EXPECT_TRUE(green(6, 5));
  EXPECT_TRUE(green(14, 15));
  EXPECT_FALSE(green(3, 5));
  EXPECT_FALSE(green(6, 2));
  EXPECT_FALSE(green(16, 17));
}

namespace {

// The savings (pictures at their shown size, opaque ones unblended, hidden and off-screen ones
// left out) must not change a pixel that shows. A frame as the game lays one out with its own
// art: the splash under a scene background, both stretched twice, a scrolled-away picture, a
// turned one, a faded one, a see-through one shown whole and one shown whole until it fades at
// the last draw, a text, and over them the weather's darkness (one flat see-through colour) and
// the hit flash (a see-through picture of one colour), both fading.
struct GameFrameFades {
  Handle<Image> darkness, flash, settling;
};

GameFrameFades buildGameFrame(Engine& engine) {
  Display& d = engine.display();
  auto splash = d.newImage(d.layer(Layer::Splash), "Player/welcome_bg.png");
  splash->xScale = splash->yScale = 2;
  splash->x = 480;
  splash->y = 320;
  Group& scene = d.layer(Layer::Scene);
  auto background = d.newImage(scene, "Player/bg_first.png");  // no see-through pixel
  background->xScale = background->yScale = 2;
  background->x = 480;
  background->y = 320;
  auto ui = d.sheet("Player/ui_game.png");
  EXPECT_TRUE(ui);
  const int first = 1;
  auto away = d.newImage(scene, ui, first);
  away->x = -400;
  auto turned = d.newImage(scene, ui, first);
  turned->x = 300;
  turned->y = 200;
  turned->rotation = 25;
  turned->xScale = turned->yScale = 2;
  auto faded = d.newImage(scene, ui, first);
  faded->x = 600;
  faded->y = 400;
  faded->alpha = 0.5;
  // Rain: streaks of many shades of alpha over clear pixels, so a wrong blend shows widely.
  auto whole = d.newImage(scene, ui, ui->frameIndex("rain02"));
  whole->x = 480;
  whole->y = 320;
  whole->xScale = whole->yScale = 4;
  GameFrameFades fades;
  fades.settling = d.newImage(scene, ui, ui->frameIndex("rain01"));
  fades.settling->x = 480;
  fades.settling->y = 320;
  fades.settling->xScale = fades.settling->yScale = 4;
  d.newText(scene, TextOptions{"Velmidash 1234", 480, 600, "", 30});
  fades.darkness = d.newImage(scene, "Player/rain_dark_25%.png");
  fades.darkness->xScale = fades.darkness->yScale = 4;
  fades.flash = d.newImage(scene, "Player/hit.png");
  fades.flash->xScale = fades.flash->yScale = 2;
  for (Image* fade : {fades.darkness.get(), fades.flash.get()}) {
    fade->x = 480;
    fade->y = 320;
  }
  return fades;
}

}  // namespace

TEST(Renderer, SavingsLeaveThePictureAsItWas) {
  Config c;
  c.resourcesDir = VELMIDASH_RESOURCES;
  Engine engine(c);
  engine.log().setEcho(false);
  auto fonts = std::make_shared<Fonts>(engine.resources(), engine.log());
  const GameFrameFades fades = buildGameFrame(engine);
  auto draw = [&](bool savings, int times) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    size_t copies = 0;
    {
      Renderer renderer(sdl, engine.display(), fonts);
      renderer.setShortcuts(savings);
      if (savings) renderer.setDirectTarget([target] { return target; });  // as a window's software renderer
      for (int i = 0; i < times; ++i) {
        // The fades move on at every draw (the second makes shown sizes), to 0.6 and 0.4 at the
        // last; the settling picture, whole until then (from the third it is kept premultiplied),
        // fades at the last.
        const double ahead = 0.1 * (times - 1 - i);
        fades.darkness->alpha = 0.6 - ahead;
        fades.flash->alpha = 0.4 + ahead;
        fades.settling->alpha = i + 1 < times ? 1 : 0.7;
        renderer.draw(960, 640);
      }
      copies = renderer.lastCopies();
    }
    SDL_DestroyRenderer(sdl);
    return std::make_pair(target, copies);
  };
  auto [plain, plainCopies] = draw(false, 1);
  for (int times : {1, 3, 5}) {
    auto [saved, savedCopies] = draw(true, times);
    Difference diff = compare(saved, plain);
    EXPECT_LT(diff.meanAbs, 0.05) << times << " draws";
    EXPECT_LT(diff.farShare, 0.0005) << times << " draws";
    // The splash lies wholly under the scene's background and one picture is off screen.
    EXPECT_EQ(savedCopies + 2, plainCopies) << times << " draws";
    SDL_FreeSurface(saved);
  }
  SDL_FreeSurface(plain);
}

TEST(Renderer, PicturesWarmedInTheBackgroundDrawAsPicturesLoadedAtTheirFirstDraw) {
  auto render = [](bool warmed) {
    Engine engine(fixtureConfig());
    engine.log().setEcho(false);
    buildFixture(engine);
    OffscreenCanvas canvas(engine.display(), nullptr);
    if (warmed) {
      engine.display().setTextureWarmer([&canvas](const std::string& path) { canvas.renderer()->prefetch(path); });
      engine.display().warmTextures({"box.png", "sheet.png", "no-such-picture.png"});
      // Idle frames upload what the background has decoded (one a frame); the rest is taken at
      // its first draw.
      Display& d = engine.display();
      d.layer(Layer::Scene).isVisible = false;
      canvas.render();
      d.layer(Layer::Scene).isVisible = true;
    }
    canvas.render();
    return SDL_DuplicateSurface(canvas.surface());
  };
  SDL_Surface* onDemand = render(false);
  SDL_Surface* warmed = render(true);
  ASSERT_EQ(onDemand->w, warmed->w);
  ASSERT_EQ(onDemand->h, warmed->h);
  EXPECT_EQ(compare(onDemand, warmed).meanAbs, 0);
  SDL_FreeSurface(onDemand);
  SDL_FreeSurface(warmed);
}

TEST(Renderer, AFileTextureGoesOnceTheSceneShownNoLongerUsesItAndComesBackTheSame) {
  Engine engine(fixtureConfig());
  engine.log().setEcho(false);
  Display& d = engine.display();
  OffscreenCanvas canvas(d, nullptr);
  Renderer& renderer = *canvas.renderer();
  auto idle = [&](int frames) {
    for (int i = 0; i < frames; ++i) canvas.render();
  };
  auto kept = d.newImage(d.layer(Layer::Scene), "box.png");
  kept->x = 40;
  kept->y = 30;
  auto gone = d.newImage(d.layer(Layer::Scene), d.sheet("sheet.png"), "trimmed");
  idle(1);
  SDL_Surface* before = SDL_DuplicateSurface(canvas.surface());
  ASSERT_EQ(renderer.fileTextures(), 2u);

  // Within one scene nothing goes, drawn or not: effects come and go.
  gone->isVisible = false;
  idle(300);
  EXPECT_EQ(renderer.fileTextures(), 2u);
  // The scene changes: a hidden picture whose node lives stays, one whose node went goes...
  kept->isVisible = false;
  gone->removeSelf();
  d.noteSceneChange();
  idle(300);
  EXPECT_EQ(renderer.fileTextures(), 1u);
  // ...unless it was warmed ahead for what comes next.
  d.setTextureWarmer([&renderer](const std::string& path) { renderer.prefetch(path); });
  d.warmTextures({"sheet.png"});
  // The warmed picture decodes on another thread in real time and is uploaded by an idle frame.
  EXPECT_TRUE(testsupport::untilInRealTime([&] { return renderer.fileTextures() == 2; },
                                           [&] {
                                             idle(1);
                                             std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                           }));
  idle(300);
  EXPECT_EQ(renderer.fileTextures(), 2u);

  kept->isVisible = true;
  auto back = d.newImage(d.layer(Layer::Scene), d.sheet("sheet.png"), "trimmed");
  idle(1);
  EXPECT_EQ(compare(canvas.surface(), before).meanAbs, 0) << "a picture let go and loaded again looks the same";
  SDL_FreeSurface(before);
}

TEST(Renderer, PreScaledRegionsStayWithinTheirBudgetLeastRecentlyShownFirst) {
  Engine engine(fixtureConfig());
  engine.log().setEcho(false);
  Display& d = engine.display();
  OffscreenCanvas canvas(d, nullptr);
  Renderer& renderer = *canvas.renderer();
  // Room for one 120 x 80 region (38,400 bytes) and not two.
  renderer.setRegionBudget(60000);
  auto a = d.newImage(d.layer(Layer::Scene), "renderer-reference.png", 120, 80);
  auto b = d.newImage(d.layer(Layer::Scene), "renderer-reference.png", 100, 90);
  a->x = b->x = 120;
  a->y = b->y = 80;
  b->isVisible = false;
  for (int i = 0; i < 3; ++i) canvas.render();
  EXPECT_EQ(renderer.regionBytes(), 120u * 80 * 4);
  a->isVisible = false;
  b->isVisible = true;
  for (int i = 0; i < 3; ++i) canvas.render();
  EXPECT_EQ(renderer.regionBytes(), 100u * 90 * 4) << "the one not shown went to make room";
  SDL_Surface* scaled = SDL_DuplicateSurface(canvas.surface());
  renderer.setShortcuts(false);
  canvas.render();
  EXPECT_LT(compare(canvas.surface(), scaled).meanAbs, 0.05)
      << "the region read back from its texture draws as the stretch";
  SDL_FreeSurface(scaled);
}

namespace {

// Draws the display three times (the second makes the shown sizes) into a surface of the
// window's format at 1080 x 720, with the surface reached directly or through SDL alone, and
// with what opaque pictures hide left out or drawn; `copies` gets the last draw's copies.
SDL_Surface* drawnThrice(Display& display, const std::shared_ptr<Fonts>& fonts, bool direct, bool leaveHidden = true,
                         size_t* copies = nullptr) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 720, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  {
    Renderer renderer(sdl, display, fonts);
    if (direct) renderer.setDirectTarget([target] { return target; });
    renderer.setHiddenPartsLeftOut(leaveHidden);
    for (int i = 0; i < 3; ++i) renderer.draw(1080, 720);
    if (copies) *copies = renderer.lastCopies();
  }
  SDL_DestroyRenderer(sdl);
  return target;
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
      return false;
  }
  return true;
}

Config gameArtConfig() {
  Config c;
  c.resourcesDir = VELMIDASH_RESOURCES;
  return c;
}

}  // namespace

TEST(Renderer, OpaquePicturesCopiedIntoTheWindowSurfaceAreSdlsCopyByteForByte) {
  Engine engine(gameArtConfig());
  engine.log().setEcho(false);
  Display& d = engine.display();
  Group& scene = d.layer(Layer::Scene);
  // Shown larger than the output and off its left edge (rows that start off SDL's alignment),
  // partly off the bottom right, and inside a mask.
  auto wide = d.newImage(scene, "Player/background.png");
  wide->x = 473;
  wide->y = 317;
  auto corner = d.newImage(scene, "Player/bg_first.png");
  corner->xScale = corner->yScale = 0.5;
  corner->x = 900;
  corner->y = 600;
  auto masked = d.newImage(scene, "Player/bg_first.png");
  masked->xScale = masked->yScale = 0.3;
  masked->x = 200;
  masked->y = 150;
  masked->mask = Mask{101, 77};
  SDL_Surface* direct = drawnThrice(d, nullptr, true);
  SDL_Surface* throughSdl = drawnThrice(d, nullptr, false);
  EXPECT_TRUE(samePixels(direct, throughSdl));
  SDL_FreeSurface(direct);
  SDL_FreeSurface(throughSdl);
}

TEST(Renderer, PiecesThatMeetAtAFractionOfAPixelLeaveNoGapBetweenThem) {
  // A stretched panel's pieces meet wherever its size puts them; shown 1.125 times larger
  // (960 x 640 content in a 1080 x 720 window) their edges fall between pixels.
  testsupport::TempFolder art;
  SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(flat, nullptr, SDL_MapRGBA(flat->format, 40, 110, 180, 255));
  ASSERT_EQ(IMG_SavePNG(flat, (art / "flat.png").c_str()), 0);
  SDL_FreeSurface(flat);
  Config config;
  config.resourcesDir = art.path();
  Engine engine(config);
  engine.log().setEcho(false);
  Display& d = engine.display();
  const double left = 100.3, top = 80.6, side = 33.3;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 9; ++column) {
      auto piece = d.newImage(d.layer(Layer::Scene), "flat.png");
      piece->setReferencePoint(ReferencePoint::TopLeft);
      piece->x = left + column * side;
      piece->y = top + row * side;
      piece->width = piece->height = side;
    }
  }
  const int x0 = static_cast<int>(std::ceil(left * 1.125)), x1 = static_cast<int>((left + 9 * side) * 1.125);
  const int y0 = static_cast<int>(std::ceil(top * 1.125)), y1 = static_cast<int>((top + 5 * side) * 1.125);
  for (bool direct : {true, false}) {
    SDL_Surface* shown = drawnThrice(d, nullptr, direct);
    int gaps = 0;
    for (int y = y0; y < y1; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) + y * shown->pitch);
      for (int x = x0; x < x1; ++x) gaps += (row[x] & 0xffffff) != 0x286eb4;
    }
    EXPECT_EQ(gaps, 0) << (direct ? "into the window surface" : "through SDL");
    SDL_FreeSurface(shown);
  }
}

TEST(Renderer, WhatOpaquePicturesDrawnLaterHideIsLeftOutAndEveryPixelStaysTheSame) {
  Engine engine(gameArtConfig());
  engine.log().setEcho(false);
  Display& d = engine.display();
  Group& scene = d.layer(Layer::Scene);
  auto ui = d.sheet("Player/ui_game.png");
  ASSERT_TRUE(ui);
  // The backdrop, opaque, under everything: drawn only where nothing opaque lies over it.
  auto backdrop = d.newImage(scene, "Player/background.png");
  backdrop->x = 473;
  backdrop->y = 317;
  // See-through pictures: one wholly under the opaque picture below, one across its edge, one
  // wholly under the opaque middle of a see-through button, one over both (drawn whole).
  auto hidden = d.newImage(scene, ui, 1);
  hidden->x = 300;
  hidden->y = 300;
  auto across = d.newImage(scene, ui, 1);
  across->x = 400;
  across->y = 200;
  auto underButton = d.newImage(scene, ui, 1);
  underButton->xScale = underButton->yScale = 0.2;
  underButton->x = 700;
  underButton->y = 500;
  auto cover = d.newImage(scene, "Player/bg_first.png");
  cover->xScale = cover->yScale = 0.3;
  cover->setReferencePoint(ReferencePoint::TopLeft);
  cover->x = 200;
  cover->y = 150;  // 288 x 192: (200, 150) to (488, 342) in content
  auto button = d.newImage(scene, d.sheet("Player/other.png"), "btn_play");
  button->x = 700;
  button->y = 500;
  auto over = d.newImage(scene, ui, 1);
  over->x = 300;
  over->y = 300;
  // The weather's darkness fading over all of it, itself partly under nothing: drawn whole.
  auto darkness = d.newImage(scene, "Player/rain_dark_25%.png");
  darkness->xScale = darkness->yScale = 4;
  darkness->x = 480;
  darkness->y = 320;
  darkness->alpha = 0.5;

  size_t leftOut = 0, drawnAll = 0;
  SDL_Surface* hiding = drawnThrice(d, nullptr, true, true, &leftOut);
  SDL_Surface* drawing = drawnThrice(d, nullptr, true, false, &drawnAll);
  EXPECT_TRUE(samePixels(hiding, drawing));
  // The one under the button's opaque middle goes too (the one under the opaque picture goes
  // either way); the one across the edge is drawn in part, and counts.
  EXPECT_EQ(leftOut + 1, drawnAll);
  SDL_FreeSurface(hiding);
  SDL_FreeSurface(drawing);

  // Moved out from under, they show again, and the picture still matches.
  hidden->x = 100;
  underButton->y = 380;
  hiding = drawnThrice(d, nullptr, true, true, &leftOut);
  drawing = drawnThrice(d, nullptr, true, false, &drawnAll);
  EXPECT_TRUE(samePixels(hiding, drawing));
  EXPECT_EQ(leftOut, drawnAll);
  SDL_FreeSurface(hiding);
  SDL_FreeSurface(drawing);
}

TEST(Renderer, PicturesStillDecodingIntoTheirTexturesGoWithTheRenderer) {
  // The sanitizer build sees a decode writing into a texture already gone, or one left behind.
  Engine engine(gameArtConfig());
  engine.log().setEcho(false);
  auto canvas = std::make_unique<OffscreenCanvas>(engine.display(), nullptr);
  canvas->render();  // pictures readied before the first frame wait for it
  for (const char* sheet : {"Player/ui_image.png", "Player/ui_game.png", "Player/wall.png", "Player/other.png"})
    canvas->renderer()->prefetch(sheet);
  canvas.reset();
}
