// The blends done outside SDL give the pixels SDL's own blends give, on both target formats,
// for widths that leave odd pixels after the blocks done together.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "engine/render/BlendRows.hpp"
#include "engine/render/Translucency.hpp"

namespace {

SDL_Surface* noise(int w, int h, Uint32 format, unsigned seed, bool seeThroughRun) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      row[x] = static_cast<Uint32>(random());
      if (seeThroughRun && x < 16) row[x] &= 0x00ffffff;  // wholly see-through
      if (x >= w - 20) row[x] |= 0xff000000;              // wholly opaque
    }
  }
  return s;
}

SDL_Surface* copyOf(SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, s->format->format, 0); }

int differingPixels(SDL_Surface* a, SDL_Surface* b) {
  int differ = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
    const Uint32 shown = a->format->Amask ? 0xffffffff : 0x00ffffff;
    for (int x = 0; x < a->w; ++x) differ += (ra[x] & shown) != (rb[x] & shown);
  }
  return differ;
}

int largestChannelDifference(SDL_Surface* a, SDL_Surface* b) {
  int largest = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; ++x) {
      if (x % 4 == 3 && !a->format->Amask) continue;
      largest = std::max(largest, std::abs(ra[x] - rb[x]));
    }
  }
  return largest;
}

/// The picture's alphas, all in one colour (0xRRGGBB).
SDL_Surface* inOneColour(SDL_Surface* picture, Uint32 colour) {
  SDL_Surface* out = copyOf(picture);
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) row[x] = (row[x] & 0xff000000u) | colour;
  }
  return out;
}

/// The blends against SDL's, with the instructions the blend rows are limited to.
void blendsAsSdlDoes(int lanes) {
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    for (int width : {37, 64, 101}) {
      for (int alpha : {1, 77, 128, 254, 255}) {
        SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " width " + std::to_string(width) + " alpha " +
                     std::to_string(alpha) + " lanes " + std::to_string(lanes));
        SDL_Surface* picture = noise(width + 5, 9, SDL_PIXELFORMAT_ARGB8888, 7, true);
        SDL_Surface* ours = noise(width + 3, 12, format, 11, false);
        SDL_Surface* sdls = copyOf(ours);
        const SDL_Rect area{2, 1, width, 9};

        // A picture faded as a whole, from an offset into it.
        engine::blendFaded(ours, area, picture, 5, 0, static_cast<Uint8>(alpha));
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(picture, static_cast<Uint8>(alpha));
        SDL_Rect from{5, 0, width, 9}, to = area;
        SDL_BlitSurface(picture, &from, sdls, &to);
        if (alpha < 255) {
          EXPECT_EQ(differingPixels(ours, sdls), 0) << "faded picture";
        } else {
          // At full alpha SDL copies an unscaled picture by a path that rounds a little
          // differently from its scaled and faded blends, which ours follows.
          EXPECT_LE(largestChannelDifference(ours, sdls), 2) << "picture";
          SDL_SetSurfaceBlendMode(ours, SDL_BLENDMODE_NONE);
          SDL_BlitSurface(ours, nullptr, sdls, nullptr);  // the next tests start from the same pixels
          // The picture premultiplied, against its own blend.
          SDL_Surface* premultiplied = copyOf(picture);
          engine::premultiply(premultiplied);
          const engine::PictureRuns runs = engine::runsOf(picture);
          engine::blendPremultiplied(ours, area, premultiplied, 5, 0, &runs);
          engine::blendFaded(sdls, area, picture, 5, 0, 255);
          EXPECT_EQ(differingPixels(ours, sdls), 0) << "premultiplied picture";
          SDL_FreeSurface(premultiplied);
        }

        // One colour, as a blended filled rectangle on SDL's software renderer.
        engine::blendFlat(ours, area, 28, 42, 58, static_cast<Uint8>(alpha));
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 28, 42, 58, static_cast<Uint8>(alpha));
        SDL_RenderFillRect(renderer, &area);
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
        EXPECT_EQ(differingPixels(ours, sdls), 0) << "flat colour";

        // A picture of one colour, blended from how much of it each pixel shows.
        SDL_Surface* red = inOneColour(picture, 0xf22626);
        const std::optional<engine::Coverage> coverage = engine::coverageOf(red);
        ASSERT_TRUE(coverage.has_value());
        const engine::PictureRuns runs = engine::runsOf(red);
        engine::blendCoverage(ours, area, *coverage, 5, 0, static_cast<Uint8>(alpha), &runs);
        if (alpha < 255) {
          SDL_SetSurfaceBlendMode(red, SDL_BLENDMODE_BLEND);
          SDL_SetSurfaceAlphaMod(red, static_cast<Uint8>(alpha));
          to = area;
          SDL_BlitSurface(red, &from, sdls, &to);
        } else {
          engine::blendFaded(sdls, area, red, 5, 0, 255);  // as the picture's own blend, above
        }
        EXPECT_EQ(differingPixels(ours, sdls), 0) << "one colour";
        SDL_FreeSurface(red);

        SDL_FreeSurface(picture);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
      }
    }
  }
}

}  // namespace

TEST(Translucency, BlendsAsSdlDoes) {
  // With each set of instructions the processor has, down to none.
  using engine::blendrows::Lanes;
  const Lanes widest = engine::blendrows::widest();
  for (Lanes lanes : {Lanes::Avx512, Lanes::Avx2, Lanes::Sse2, Lanes::Plain}) {
    if (lanes > widest) continue;
    engine::blendrows::useAtMost(lanes);
    blendsAsSdlDoes(static_cast<int>(lanes));
  }
  engine::blendrows::useAtMost(widest);
}

TEST(Translucency, KeepsOnlyAPictureOfOneColourAsItsCoverage) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  const Uint32 pixels[8] = {0x00000000, 0x40f22626, 0xfff22626, 0x00123456, 0x01f22626, 0x80f22626, 0, 0};
  for (int i = 0; i < 8; ++i) px[(i / 4) * (s->pitch / 4) + i % 4] = pixels[i];
  // Wholly see-through pixels may have any colour.
  const std::optional<engine::Coverage> coverage = engine::coverageOf(s);
  ASSERT_TRUE(coverage.has_value());
  EXPECT_EQ(coverage->colour, 0xf22626u);
  EXPECT_EQ(coverage->shown, (std::vector<uint8_t>{0, 0x40, 0xff, 0, 1, 0x80, 0, 0}));
  px[s->pitch / 4 + 2] = 0x01f22627;  // one faint pixel of another colour
  EXPECT_FALSE(engine::coverageOf(s).has_value());
  SDL_FreeSurface(s);
}

TEST(Translucency, TellsFlatAndOpaqueRegions) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0x801c2a3a);
  SDL_Rect opaque{4, 0, 4, 4};
  SDL_FillRect(s, &opaque, 0xff102030);
  reinterpret_cast<Uint32*>(s->pixels)[7] = 0xff102031;
  const engine::RegionLook veil = engine::lookAt(s, {0, 0, 4, 4});
  EXPECT_TRUE(veil.flat);
  EXPECT_FALSE(veil.opaque);
  EXPECT_EQ(veil.r, 0x1c);
  EXPECT_EQ(veil.b, 0x3a);
  EXPECT_EQ(veil.a, 0x80);
  const engine::RegionLook right = engine::lookAt(s, opaque);
  EXPECT_TRUE(right.opaque);
  EXPECT_FALSE(right.flat);  // one pixel differs
  const engine::RegionLook whole = engine::lookAt(s, {0, 0, 0, 0});
  EXPECT_FALSE(whole.opaque);
  EXPECT_FALSE(whole.flat);
  SDL_FreeSurface(s);
}

namespace {

/// A row of 480 pixels: wholly see-through, partly see-through and opaque stretches.
void paintRow(Uint32* row, std::mt19937& random) {
  for (int x = 0; x < 480; ++x) {
    const Uint32 colour = static_cast<Uint32>(random()) & 0x00ffffff;
    const bool clear = x < 40 || (x >= 80 && x < 112) || (x >= 300 && x < 400) || x >= 440;
    const bool opaque = (x >= 112 && x < 280) || (x >= 400 && x < 440);
    const Uint32 alpha = clear ? 0 : opaque ? 255 : 1 + static_cast<Uint32>(random()) % 254;
    row[x] = colour | alpha << 24;
  }
}

}  // namespace

TEST(Translucency, VisitsOnlyTheRunsThatShowAndGivesTheSamePixels) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 480, 6, 32, SDL_PIXELFORMAT_ARGB8888);
  std::mt19937 random(3);
  for (int y = 0; y < 6; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
    if (y == 4) {
      std::fill(row, row + 480, 0x00ffffffu);  // a row with nothing to show
    } else {
      paintRow(row, random);
    }
  }
  // A short gap stays inside its run, a long opaque stretch is a run of its own and a short
  // one is mixed in.
  const engine::PictureRuns runs = engine::runsOf(picture);
  ASSERT_TRUE(runs.fit(6));
  ASSERT_EQ(runs.rowEnd[0], 4u);
  const int expected[4][3] = {{40, 112, 0}, {112, 280, 1}, {280, 300, 0}, {400, 440, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(runs.runs[static_cast<size_t>(i)].begin, expected[i][0]);
    EXPECT_EQ(runs.runs[static_cast<size_t>(i)].end, expected[i][1]);
    EXPECT_EQ(runs.runs[static_cast<size_t>(i)].opaque, expected[i][2] == 1);
  }
  EXPECT_EQ(runs.rowEnd[4], runs.rowEnd[3]);

  // Blending by the runs changes exactly what blending every pixel does, from offsets that cut
  // through runs.
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    for (int alpha : {77, 255}) {
      for (int fromX : {0, 160, 420}) {
        SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " alpha " + std::to_string(alpha) + " from " +
                     std::to_string(fromX));
        SDL_Surface* byRuns = noise(490, 8, format, 5, false);
        SDL_Surface* whole = copyOf(byRuns);
        const SDL_Rect area{3, 1, 480 - fromX, 6};
        engine::blendFaded(byRuns, area, picture, fromX, 0, static_cast<Uint8>(alpha), &runs);
        engine::blendFaded(whole, area, picture, fromX, 0, static_cast<Uint8>(alpha));
        EXPECT_EQ(differingPixels(byRuns, whole), 0);

        // The same picture in one colour: its coverage by the runs against the picture whole.
        SDL_Surface* red = inOneColour(picture, 0x10e0c0);
        const std::optional<engine::Coverage> coverage = engine::coverageOf(red);
        ASSERT_TRUE(coverage.has_value());
        engine::blendCoverage(byRuns, area, *coverage, fromX, 0, static_cast<Uint8>(alpha), &runs);
        engine::blendFaded(whole, area, red, fromX, 0, static_cast<Uint8>(alpha));
        EXPECT_EQ(differingPixels(byRuns, whole), 0) << "one colour";
        SDL_FreeSurface(red);
        SDL_FreeSurface(byRuns);
        SDL_FreeSurface(whole);
      }
    }
  }
  SDL_FreeSurface(picture);
}

namespace {

/// The pixels without the fourth byte of a target that has no alpha.
std::vector<uint32_t> shownBytes(std::vector<uint32_t> pixels, bool withAlpha) {
  if (!withAlpha)
    for (uint32_t& p : pixels) p &= 0x00ffffff;
  return pixels;
}

}  // namespace

TEST(Translucency, EachSetOfInstructionsGivesWhatPlainArithmeticGivesForEveryValue) {
  // Row y has channels y, column x alpha x (as the picture's alpha, the coverage, or the flat
  // colour's), over a target whose row y has channels y.
  using engine::blendrows::Lanes;
  const Lanes widest = engine::blendrows::widest();
  std::vector<uint32_t> picture(256 * 256), under(256 * 256);
  std::vector<uint8_t> shown(256 * 256);
  for (uint32_t y = 0; y < 256; ++y)
    for (uint32_t x = 0; x < 256; ++x) {
      picture[y * 256 + x] = x << 24 | y * 0x010101u;
      shown[y * 256 + x] = static_cast<uint8_t>(x);
      under[y * 256 + x] = y * 0x01010101u;
    }
  for (Lanes tested : {Lanes::Avx512, Lanes::Avx2, Lanes::Sse2}) {
    if (tested > widest) continue;
    SCOPED_TRACE("lanes " + std::to_string(static_cast<int>(tested)));
    for (bool withAlpha : {false, true}) {
      for (unsigned alpha = 0; alpha < 256; ++alpha) {
        // Every shown alpha comes from every fade; every value meets every shown alpha at a few.
        const bool everyRow = alpha == 1 || alpha == 128 || alpha == 254 || alpha == 255;
        const size_t rows = everyRow ? 256 : 6, step = everyRow ? 1 : 51;
        std::vector<uint32_t> wide(under.begin(), under.begin() + static_cast<long>(rows * 256));
        for (size_t r = 0; r < rows; ++r)
          std::fill_n(wide.begin() + static_cast<long>(r * 256), 256, under[r * step * 256]);
        std::vector<uint32_t> plain = wide, wideCover = wide, plainCover = wide;
        for (Lanes lanes : {tested, Lanes::Plain}) {
          engine::blendrows::useAtMost(lanes);
          const bool isPlain = lanes == Lanes::Plain;
          for (size_t r = 0; r < rows; ++r) {
            const size_t y = r * step;
            engine::blendrows::faded((isPlain ? plain : wide).data() + r * 256, picture.data() + y * 256, 256, alpha,
                                     withAlpha);
            engine::blendrows::coverage((isPlain ? plainCover : wideCover).data() + r * 256, shown.data() + y * 256,
                                        256, 0x8040ff, alpha, withAlpha);
          }
        }
        EXPECT_EQ(shownBytes(wide, withAlpha), shownBytes(plain, withAlpha)) << "alpha " << alpha << withAlpha;
        EXPECT_EQ(shownBytes(wideCover, withAlpha), shownBytes(plainCover, withAlpha))
            << "alpha " << alpha << withAlpha;
      }
      // Every value premultiplied by every alpha, against the blend at full alpha.
      std::vector<uint32_t> premultiplied = picture, byPremultiplied = under, byFaded = under;
      engine::blendrows::premultiply(premultiplied.data(), static_cast<int>(premultiplied.size()));
      for (Lanes lanes : {tested, Lanes::Plain}) {
        engine::blendrows::useAtMost(lanes);
        auto& to = lanes == Lanes::Plain ? byFaded : byPremultiplied;
        for (int y = 0; y < 256; ++y) {
          if (lanes == Lanes::Plain) {
            engine::blendrows::faded(to.data() + y * 256, picture.data() + y * 256, 256, 255, withAlpha);
          } else {
            engine::blendrows::premultiplied(to.data() + y * 256, premultiplied.data() + y * 256, 256, withAlpha);
          }
        }
      }
      EXPECT_EQ(shownBytes(byPremultiplied, withAlpha), shownBytes(byFaded, withAlpha))
          << "premultiplied " << withAlpha;

      // One colour at every alpha over every value (the colour times its alpha is the caller's).
      std::vector<uint32_t> wide = under, plain = under;
      for (Lanes lanes : {tested, Lanes::Plain}) {
        engine::blendrows::useAtMost(lanes);
        for (unsigned a = 0; a < 256; ++a) {
          const unsigned own[4] = {a / 3, a / 2, a, a};
          engine::blendrows::flat((lanes == Lanes::Plain ? plain : wide).data() + a * 256, 256, own, 255 - a,
                                  withAlpha);
        }
      }
      EXPECT_EQ(shownBytes(wide, withAlpha), shownBytes(plain, withAlpha)) << "flat " << withAlpha;

      // Rows of every length up to two steps and a few: each blend's last pixels, and nothing
      // after them touched.
      for (int n = 1; n <= 40; ++n) {
        std::vector<uint32_t> rows[2][4];
        for (Lanes lanes : {tested, Lanes::Plain}) {
          engine::blendrows::useAtMost(lanes);
          auto& r = rows[lanes == Lanes::Plain ? 1 : 0];
          for (auto& row : r) row.assign(under.begin() + 200 * 256, under.begin() + 200 * 256 + 48);
          const unsigned own[4] = {30, 20, 10, 100};
          engine::blendrows::faded(r[0].data(), picture.data() + 90 * 256 + 100, n, 200, withAlpha);
          engine::blendrows::coverage(r[1].data(), shown.data() + 100, n, 0x8040ff, 200, withAlpha);
          engine::blendrows::premultiplied(r[2].data(), premultiplied.data() + 90 * 256 + 100, n, withAlpha);
          engine::blendrows::flat(r[3].data(), n, own, 155, withAlpha);
        }
        for (int blend = 0; blend < 4; ++blend)
          EXPECT_EQ(shownBytes(rows[0][blend], withAlpha), shownBytes(rows[1][blend], withAlpha))
              << "blend " << blend << " of " << n << " pixels " << withAlpha;
      }
    }
  }
  engine::blendrows::useAtMost(widest);
}
