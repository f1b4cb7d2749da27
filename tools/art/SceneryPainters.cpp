// Walls, background layers, clouds and full-screen pictures' parts.
#include "Painters.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace art {

using namespace palette;

namespace {

using Outline = std::vector<std::pair<double, double>>;

// Wall outlines in frame pixels (the physics shapes are these, drawn at twice the size).
// Walls 1 and 2 follow the fixtures the game's outline set gives for them.
const Outline& wallOutline(int n, double& designW, double& designH) {
  static const Outline w1 = {{0, 138},  {30, 112}, {120, 96}, {207, 88}, {330, 70}, {450, 52}, {560, 36}, {611, 26},
                             {684, 20}, {790, 18}, {858, 23}, {873, 37}, {916, 52}, {952, 60}, {987, 97}, {1003, 138}};
  static const Outline w2 = {{0, 184},  {40, 152}, {150, 136}, {262, 124}, {460, 112}, {657, 100}, {712, 92},
                             {780, 72}, {813, 54}, {844, 43},  {868, 18},  {877, 0},   {877, 184}};
  static const Outline w3 = {{0, 170},  {30, 120}, {90, 96},   {150, 60}, {230, 40},
                             {300, 58}, {360, 90}, {420, 118}, {460, 170}};
  static const Outline w4 = {{0, 338},  {20, 250},  {60, 180},  {80, 110},  {130, 40}, {170, 6},
                             {215, 30}, {250, 100}, {290, 170}, {310, 250}, {326, 338}};
  static const Outline w5 = {{0, 260},  {40, 200}, {110, 150}, {190, 90},  {280, 40},
                             {350, 30}, {420, 60}, {500, 120}, {560, 180}, {606, 260}};
  static const double sizes[][2] = {{1003, 138}, {877, 184}, {460, 170}, {326, 338}, {606, 260}};
  static const Outline* all[] = {&w1, &w2, &w3, &w4, &w5};
  designW = sizes[n - 1][0];
  designH = sizes[n - 1][1];
  return *all[n - 1];
}

void poly(cairo_t* cr, const Outline& o, double sx, double sy) {
  cairo_move_to(cr, o[0].first * sx, o[0].second * sy);
  for (size_t i = 1; i < o.size(); ++i) cairo_line_to(cr, o[i].first * sx, o[i].second * sy);
  cairo_close_path(cr);
}

}  // namespace

Painter wall(int n) {
  return [=](cairo_t* cr, double w, double h) {
    double dw, dh;
    const Outline& o = wallOutline(n, dw, dh);
    double sx = w / dw, sy = h / dh;
    // one rock for every wall, the floating one (wall 3) too
    const Colour rock = Colour::hex(0x8a7560);
    poly(cr, o, sx, sy);
    fillVertical(cr, 0, h, rock.shade(0.2), rock.shade(-0.3));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // strata and pebbles so that a long wall reads as rock, not as a flat shape
    Noise noise(n * 101);
    for (int i = 0; i < int(w * h / 2500); ++i) {
      double x = noise.range(0, w), y = noise.range(0, h), r = noise.range(3, 11);
      ellipse(cr, x, y, r * 1.6, r);
      setColour(cr, rock.shade(noise.next() < 0.5 ? -0.2 : 0.15).withAlpha(0.8));
      cairo_fill(cr);
    }
    // a mossy rim along the edge
    cairo_new_path(cr);
    poly(cr, o, sx, sy);
    setColour(cr, green);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    poly(cr, o, sx, sy);
    setColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  };
}

namespace {

// Draws `draw` through a horizontal mask that fades both ends to nothing over `share` of the
// width, so a piece of a stream melts into whatever lies behind it, a gap included.
void fadedEnds(cairo_t* cr, double w, double share, const std::function<void()>& draw) {
  cairo_push_group(cr);
  draw();
  cairo_pop_group_to_source(cr);
  cairo_pattern_t* mask = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(mask, share, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(mask, 1 - share, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
}

// 0 at both ends of the width, 1 across the middle: puffs and waves shrink towards the ends.
double taper(double x, double w, double share) {
  double t = std::min(x, w - x) / (w * share);
  return t >= 1 ? 1 : std::max(0.0, std::sin(t * M_PI / 2));
}

// The far mountains' foot, in frame pixels above the frame's bottom: the frames stand on the
// screen's bottom edge, and the foot meets the backdrop's horizon (Player/background.png).
constexpr double kHillFootAboveBottom = 92;

}  // namespace

Painter cloudBank() {
  return [=](cairo_t* cr, double w, double h) {
    // the cloud ceiling: it hangs from the top edge of the screen, thins out at both ends
    fadedEnds(cr, w, 0.22, [&] {
      Noise n(11);
      cairo_move_to(cr, 0, 0);
      for (double x = 0; x <= w; x += 2) cairo_line_to(cr, x, h * 0.42 * taper(x, w, 0.3));
      cairo_line_to(cr, w, 0);
      cairo_close_path(cr);
      for (double x = h * 0.3; x < w - h * 0.3; x += h * 0.34) {
        double k = taper(x, w, 0.3);
        if (k > 0.15) circle(cr, x, h * 0.42 * k, h * n.range(0.24, 0.34) * k);
      }
      setColour(cr, Colour::hex(0xe3f3fd));
      cairo_fill(cr);
      Noise m(12);
      for (double x = h * 0.5; x < w - h * 0.5; x += h * 0.3) {
        double k = taper(x, w, 0.3);
        if (k > 0.2) circle(cr, x, h * 0.26 * k, h * m.range(0.18, 0.26) * k);
      }
      setColour(cr, white);
      cairo_fill(cr);
    });
  };
}

Painter reef() {
  return [=](cairo_t* cr, double w, double h) {
    // a strip of near waves along the bottom; its crests flatten and it fades at both ends
    auto crest = [&](double x) { return h * 0.42 + std::sin(x / w * 6 * M_PI) * h * 0.16 * taper(x, w, 0.25); };
    fadedEnds(cr, w, 0.2, [&] {
      cairo_move_to(cr, 0, h);
      for (double x = 0; x <= w; x += 2) cairo_line_to(cr, x, crest(x));
      cairo_line_to(cr, w, h);
      cairo_close_path(cr);
      fillVertical(cr, h * 0.25, h, sea.shade(0.12), seaDeep.shade(-0.1), false);
      cairo_move_to(cr, 0, crest(0));
      for (double x = 0; x <= w; x += 2) cairo_line_to(cr, x, crest(x));
      setColour(cr, white.withAlpha(0.92));
      cairo_set_line_width(cr, 5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    });
  };
}

namespace {

// The ring of surf and the short beach where an island meets the water.
void shoreline(cairo_t* cr, double cx, double base, double rx, double ry, const Colour& sand) {
  ellipse(cr, cx, base, rx * 1.06, ry * 1.5);
  setColour(cr, white.withAlpha(0.85));
  cairo_fill(cr);
  ellipse(cr, cx, base - ry * 0.2, rx, ry);
  setColour(cr, sand);
  cairo_fill(cr);
}

// A hill of the island: a smooth dome from x0 to x1 whose top reaches `top`.
void dome(cairo_t* cr, double x0, double x1, double base, double top) {
  double mid = (x0 + x1) / 2;
  cairo_move_to(cr, x0, base);
  cairo_curve_to(cr, x0 + (mid - x0) * 0.35, top, mid - (mid - x0) * 0.25, top, mid, top);
  cairo_curve_to(cr, mid + (x1 - mid) * 0.25, top, x1 - (x1 - mid) * 0.35, top, x1, base);
  cairo_close_path(cr);
}

}  // namespace

Painter island(int variant) {
  return [=](cairo_t* cr, double w, double h) {
    // mid-distance scenery standing in the water at the frame's bottom; everything above the
    // drawing is left clear, so the sky and the far mountains show there
    Colour land = Colour::hex(0x4f9f73), landDark = Colour::hex(0x3a8160), sand = Colour::hex(0xf0d894);
    Colour rock = Colour::hex(0x8c8f99), rockDark = Colour::hex(0x6d717c);
    double base = h - 6;
    if (variant % 4 != 3) {  // drawn at 70 %, standing on the frame's bottom middle
      cairo_translate(cr, w / 2, base);
      cairo_scale(cr, 0.7, 0.7);
      cairo_translate(cr, -w / 2, -base);
    }
    switch (variant % 4) {
      case 0: {  // a lighthouse on a rock
        shoreline(cr, w * 0.5, base, w * 0.34, h * 0.035, sand);
        dome(cr, w * 0.2, w * 0.8, base - h * 0.02, base - h * 0.2);
        fillVertical(cr, base - h * 0.2, base, rock, rockDark, false);
        double x0 = w * 0.45, x1 = w * 0.55, top = base - h * 0.56;
        cairo_move_to(cr, x0 - w * 0.02, base - h * 0.16);
        cairo_line_to(cr, x0, top);
        cairo_line_to(cr, x1, top);
        cairo_line_to(cr, x1 + w * 0.02, base - h * 0.16);
        cairo_close_path(cr);
        fillStroke(cr, white, ink.withAlpha(0.5), 2);
        for (double k : {0.22, 0.36}) {
          cairo_rectangle(cr, x0 - w * 0.008, base - h * (k + 0.07), (x1 - x0) + w * 0.016, h * 0.06);
          setColour(cr, red);
          cairo_fill(cr);
        }
        cairo_rectangle(cr, x0 - w * 0.01, top - h * 0.07, x1 - x0 + w * 0.02, h * 0.07);
        setColour(cr, Colour::hex(0xfff3a0));
        cairo_fill(cr);
        cairo_move_to(cr, x0 - w * 0.03, top - h * 0.07);
        cairo_line_to(cr, (x0 + x1) / 2, top - h * 0.14);
        cairo_line_to(cr, x1 + w * 0.03, top - h * 0.07);
        cairo_close_path(cr);
        setColour(cr, red.shade(-0.2));
        cairo_fill(cr);
        break;
      }
      case 1: {  // a palm island
        shoreline(cr, w * 0.5, base, w * 0.36, h * 0.04, sand);
        dome(cr, w * 0.22, w * 0.78, base - h * 0.03, base - h * 0.16);
        fillVertical(cr, base - h * 0.16, base, land, landDark, false);
        cairo_move_to(cr, w * 0.5, base - h * 0.12);
        cairo_curve_to(cr, w * 0.52, base - h * 0.3, w * 0.56, base - h * 0.4, w * 0.6, base - h * 0.46);
        setColour(cr, wood);
        cairo_set_line_width(cr, w * 0.025);
        cairo_stroke(cr);
        for (int i = 0; i < 6; ++i) {
          double a = -M_PI * 0.95 + i * M_PI / 5;
          cairo_save(cr);
          cairo_translate(cr, w * 0.6, base - h * 0.46);
          cairo_rotate(cr, a);
          ellipse(cr, w * 0.08, 0, w * 0.09, h * 0.03);
          cairo_restore(cr);
          setColour(cr, greenDark);
          cairo_fill(cr);
        }
        break;
      }
      case 2: {  // a long island with two hills and a hut
        shoreline(cr, w * 0.5, base, w * 0.42, h * 0.04, sand);
        dome(cr, w * 0.1, w * 0.62, base - h * 0.03, base - h * 0.34);
        fillVertical(cr, base - h * 0.34, base, land.shade(0.08), landDark, false);
        dome(cr, w * 0.4, w * 0.9, base - h * 0.03, base - h * 0.24);
        fillVertical(cr, base - h * 0.24, base, land, landDark.shade(-0.1), false);
        double hx = w * 0.66, hy = base - h * 0.2;
        cairo_rectangle(cr, hx, hy, w * 0.05, h * 0.08);
        setColour(cr, wood);
        cairo_fill(cr);
        cairo_move_to(cr, hx - w * 0.012, hy);
        cairo_line_to(cr, hx + w * 0.025, hy - h * 0.07);
        cairo_line_to(cr, hx + w * 0.062, hy);
        cairo_close_path(cr);
        setColour(cr, red.shade(-0.15));
        cairo_fill(cr);
        break;
      }
      default: {  // a flock of gulls: it reads over the sea and high in the sky alike
        Noise n(41);
        for (int i = 0; i < 5; ++i) {
          double x = w * (0.14 + 0.17 * i) + n.range(-w * 0.03, w * 0.03);
          double y = h * n.range(0.35, 0.75), s = w * n.range(0.035, 0.055);
          cairo_move_to(cr, x - s, y - s * 0.3);
          cairo_curve_to(cr, x - s * 0.6, y - s * 0.8, x - s * 0.2, y - s * 0.6, x, y);
          cairo_curve_to(cr, x + s * 0.2, y - s * 0.6, x + s * 0.6, y - s * 0.8, x + s, y - s * 0.3);
          setColour(cr, Colour::hex(0x37506a));
          cairo_set_line_width(cr, std::max(2.0, s * 0.22));
          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
          cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
          cairo_stroke(cr);
        }
        break;
      }
    }
  };
}

Painter farHill(int variant) {
  return [=](cairo_t* cr, double w, double h) {
    // a far, solid mountain range standing on the horizon; its slopes come down to the
    // foot before the frame ends, and nothing lies below the foot, where the sea shows
    Colour c = Colour::hex(variant % 2 ? 0x6f93ad : 0x7799b0);
    double foot = h - std::min(kHillFootAboveBottom, h * 0.3);
    Noise n(variant * 13 + 5);
    int peaks = 1 + variant % 3;
    std::vector<std::pair<double, double>> tops;
    for (int i = 0; i < peaks; ++i)
      tops.push_back({w * (i + 0.5) / peaks + n.range(-w * 0.05, w * 0.05), foot * n.range(0.3, 0.5)});
    auto outline = [&] {
      cairo_move_to(cr, 0, foot + 2);
      double x = 0, y = foot;
      for (auto [px, py] : tops) {
        double mx = (x + px) / 2;
        cairo_curve_to(cr, mx, y, mx, py, px, py);
        x = px, y = py;
      }
      cairo_curve_to(cr, (x + w) / 2, y, (x + w) / 2, foot, w, foot + 2);
      cairo_close_path(cr);
    };
    outline();
    fillVertical(cr, 0, foot, c.shade(0.18), c.shade(-0.05), false);
    for (auto [px, py] : tops) {
      double s = (foot - py) * 0.22;
      cairo_move_to(cr, px - s * 0.9, py + s);
      cairo_curve_to(cr, px - s * 0.4, py + s * 0.2, px - s * 0.1, py, px, py);
      cairo_curve_to(cr, px + s * 0.1, py, px + s * 0.4, py + s * 0.2, px + s * 0.9, py + s);
      cairo_curve_to(cr, px + s * 0.3, py + s * 0.8, px - s * 0.3, py + s * 1.1, px - s * 0.9, py + s);
      setColour(cr, Colour::hex(0xf4f9fc));
      cairo_fill(cr);
    }
  };
}

Painter speedStreak(double alpha) {
  return [=](cairo_t* cr, double w, double h) {
    roundedRect(cr, 0, 0, w, h, h / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, alpha * 0.6);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
}

Painter hazeCloud() {
  return [=](cairo_t* cr, double w, double h) {
    // drawn four times its size in front of the play: faint enough to see through
    Noise n(29);
    for (int i = 0; i < 14; ++i)
      circle(cr, n.range(w * 0.15, w * 0.85), n.range(h * 0.35, h * 0.7), n.range(h * 0.12, h * 0.26));
    setColour(cr, white.withAlpha(0.18));
    cairo_fill(cr);
  };
}

Painter cloud(double alpha) {
  return [=](cairo_t* cr, double w, double h) {
    double r = h * 0.28;
    circle(cr, w * 0.3, h * 0.6, r);
    circle(cr, w * 0.5, h * 0.42, r * 1.35);
    circle(cr, w * 0.7, h * 0.58, r * 1.05);
    roundedRect(cr, w * 0.12, h * 0.55, w * 0.76, h * 0.33, h * 0.16);
    setColour(cr, Colour::hex(0xd7ecf8, alpha));
    cairo_fill(cr);
    circle(cr, w * 0.3, h * 0.54, r * 0.9);
    circle(cr, w * 0.5, h * 0.36, r * 1.2);
    circle(cr, w * 0.7, h * 0.52, r * 0.9);
    roundedRect(cr, w * 0.14, h * 0.5, w * 0.72, h * 0.3, h * 0.15);
    setColour(cr, white.withAlpha(alpha));
    cairo_fill(cr);
  };
}

}  // namespace art
