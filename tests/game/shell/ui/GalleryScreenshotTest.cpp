// A test-only gallery of the kit's widgets, drawn offscreen and compared with a stored picture.
// To refresh the picture after a deliberate change of look: VELMIDASH_UPDATE_REFERENCE=1.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>

#include "UiFixture.hpp"
#include "engine/render/OffscreenCanvas.hpp"
#include "game/shell/ui/ProgressBar.hpp"
#include "game/shell/ui/Slide.hpp"

using engine::TouchPhase;
using game::Picture;

namespace {

engine::Config galleryConfig() {
  engine::Config c = uitest::fixtureConfig();
  c.contentWidth = 480;
  c.contentHeight = 320;
  return c;
}

struct Gallery : ::testing::Test {
  // Must stay the first member: the references and widgets below are initialised from it, in the
  // order of declaration.
  engine::Engine engine{galleryConfig()};
  engine::Display& display = engine.display();
  engine::Group& scene = display.layer(engine::Layer::Scene);
  std::shared_ptr<engine::Fonts> fonts;
  game::Ui ui{engine};
  game::Slide slide{engine};
  game::ProgressBar progressbar{engine};
  engine::SheetRef kit = display.sheet("kit.png");

  Gallery() {
    engine.log().setEcho(false);
    // Real font metrics are installed before build() creates any label, so the texts are laid out
    // with the same fonts that the canvas draws.
    fonts = std::make_shared<engine::Fonts>(engine.resources(), engine.log());
    display.setTextMetrics(std::make_shared<engine::FontTextMetrics>(fonts));
  }

  game::ButtonOptions framed(double x, double y, const char* label) {
    game::ButtonOptions o;
    o.defaultSrc = Picture::frame(kit, "btn_play");
    o.overSrc = Picture::frame(kit, "btn_play_1");
    o.isScale = true;
    o.text = label;
    o.size = 22;
    o.emboss = true;
    // The handler does nothing, and build() never sends the end of a touch.
    o.onRelease = [](const game::ButtonEvent&) {};
    o.x = x;
    o.y = y;
    return o;
  }

  void build() {
    auto backdrop = display.newRect(scene, 240, 160, 480, 320);
    backdrop->setFillColor(0.12, 0.14, 0.2);
    ui.newButton(framed(90, 50, "Idle"));
    ui.newButton(framed(90, 130, "Held"));
    // The point is the second button's centre. No Ended follows, so the button is still held when
    // the picture is taken.
    engine.touchEvent(TouchPhase::Began, 90, 130);  // held down: the pressed picture shows

    auto panel = ui.newGridView("panel.png", {200, 130, std::nullopt});
    panel->x = 340;
    panel->y = 90;

    std::vector<engine::Handle<engine::Node>> cards;
    for (const char* name : {"card1", "card2", "card3"}) cards.push_back(display.newImage(scene, kit, name));
    game::SlideOptions o;
    o.objects = cards;
    o.show = 3;
    o._x = 0.25;
    o._y = 0.72;
    o._w = 240;
    o._h = 320;
    auto slider = slide.initialize("gallery", o);
    slider->activate(true);

    game::BarParts parts;
    parts.parent = &scene;
    parts.bg = Picture::frame(kit, "bar_bg");
    parts.fg = Picture::frame(kit, "bar");
    parts.mask = "bar_mask.png";
    auto bar = progressbar.create(parts, 340, 280, 4, 0);
    // Three of the total of 4 fills three quarters of the bar, reached over 100 ms.
    bar->set(3, 100);
    // Twenty frames are about 333 ms, so the bar's 100 ms animation is over before the picture is
    // taken and the result does not depend on timing.
    for (int i = 0; i < 20; ++i) engine.runFrame(1000.0 / 60);
  }
};

// Both numbers are taken over single channel values: meanAbs is the average difference on a 0 to
// 255 scale, farShare the fraction that differ by more than 40.
struct Difference {
  double meanAbs = 0;
  double farShare = 0;
};

// Converts both pictures to the same four byte layout, then compares them byte by byte. The loops
// run over the size of the first one, so the caller must have checked that the sizes are equal and
// not zero.
Difference compare(SDL_Surface* a, SDL_Surface* b) {
  SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
  long long total = 0, far = 0, sum = 0;
  for (int y = 0; y < ca->h; ++y) {
    // Rows are found through the pitch, in bytes, because a surface may pad its rows beyond width
    // times 4.
    auto* ra = static_cast<Uint8*>(ca->pixels) + y * ca->pitch;
    auto* rb = static_cast<Uint8*>(cb->pixels) + y * cb->pitch;
    for (int x = 0; x < ca->w * 4; ++x) {
      const int diff = std::abs(ra[x] - rb[x]);
      sum += diff;
      far += diff > 40;
      ++total;
    }
  }
  SDL_FreeSurface(ca);
  SDL_FreeSurface(cb);
  // The cast comes before the division; dividing the integers would cut farShare down to 0 for
  // nearly any picture.
  return {static_cast<double>(sum) / total, static_cast<double>(far) / total};
}

}  // namespace

TEST_F(Gallery, MatchesTheStoredPicture) {
  build();
  engine::OffscreenCanvas canvas(display, fonts);
  ASSERT_TRUE(canvas.ok());
  // Kept to look at, under a name of this process: a suite running at the same time (another
  // build, another checkout) must not write over it before it is read back.
  const std::string out = ::testing::TempDir() + "ui-gallery-" + std::to_string(getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(canvas.savePng(out, &error)) << error;
  // The macro has to be a string literal, as it is joined to the path at compile time.
  const char* reference = VELMIDASH_TEST_DATA "/ui/gallery-reference.png";
  // Any value of the variable counts, even an empty one. The reference is rewritten before it is
  // loaded, so such a run compares the new picture with itself.
  if (std::getenv("VELMIDASH_UPDATE_REFERENCE")) {
    ASSERT_TRUE(canvas.savePng(reference, &error)) << error;
  }
  SDL_Surface* expected = IMG_Load(reference);
  ASSERT_TRUE(expected) << "missing " << reference;
  SDL_Surface* actual = IMG_Load(out.c_str());
  ASSERT_TRUE(actual);
  // Equal sizes are a precondition of compare(), so a mismatch must end the test here.
  ASSERT_EQ(actual->w, expected->w);
  ASSERT_EQ(actual->h, expected->h);
  const Difference diff = compare(actual, expected);
  // The two limits catch different changes. All values off by 2 fail the mean with a share of 0,
  // while 1.2% of the values off by 100 give a mean of only 1.2 but fail the share.
  EXPECT_LT(diff.meanAbs, 1.5) << "see " << out;
  EXPECT_LT(diff.farShare, 0.01) << "see " << out;
  SDL_FreeSurface(expected);
  SDL_FreeSurface(actual);
}
