// Stand-alone pictures: backgrounds, overlays, panels and the run's digit images.
#include "Catalogue.hpp"
#include "Icons.hpp"
#include "Painters.hpp"

#include <cmath>

namespace art {

using namespace palette;

namespace {

// Where the run's sky meets the sea, as a share of the backdrop's height: the backdrop is shown
// twice its size, centred, so on a 640-high screen this is y 452, the far mountains' foot.
constexpr double kRunHorizon = 0.672;

void skyAndSea(cairo_t* cr, double w, double h, double horizon, const Colour& top, const Colour& low) {
  // The sky goes on under the sea, so the row the horizon cuts is opaque (the picture has no
  // see-through pixel, and the renderer copies it without blending).
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, 0, h * horizon, top, low, false);
  cairo_rectangle(cr, 0, h * horizon, w, h * (1 - horizon));
  fillVertical(cr, h * horizon, h, sea.shade(0.2), seaDeep, false);
  for (int i = 0; i < 6; ++i) {
    double y = h * (horizon + 0.03 + i * 0.04);
    cairo_move_to(cr, w * (0.1 + 0.13 * i), y);
    cairo_line_to(cr, w * (0.22 + 0.13 * i), y);
    setColour(cr, white.withAlpha(0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

void cloudAt(cairo_t* cr, double x, double y, double w, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cloud(alpha)(cr, w, w / 2);
  cairo_restore(cr);
}

void sun(cairo_t* cr, double x, double y, double r) {
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    cairo_move_to(cr, x, y);
    cairo_arc(cr, x, y, r * 2.4, a - 0.09, a + 0.09);
    cairo_close_path(cr);
  }
  setColour(cr, yellow.withAlpha(0.35));
  cairo_fill(cr);
  circle(cr, x, y, r);
  setColour(cr, yellow);
  cairo_fill(cr);
}

Painter veil(Colour c, double alpha) {
  return [=](cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, c.withAlpha(alpha));
    cairo_fill(cr);
  };
}

Painter languagePanel() {
  return [=](cairo_t* cr, double w, double h) {
    Colour body = Colour::hex(0x3d7bf0);
    roundedRect(cr, 3, 3, w - 6, h - 6, 40);
    fillVertical(cr, 0, h, body.shade(0.25), body.shade(-0.1));
    setColour(cr, ink);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    roundedRect(cr, 16, 16, w - 32, h - 32, 30);
    setColour(cr, white.withAlpha(0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // lower half, within the corners (the nine-slice keeps them at their size): a globe on
    // the left, speech bubbles on the right, a wave between them
    const double gy = h - 78;
    circle(cr, 82, gy, 52);
    setColour(cr, teal.shade(0.2));
    cairo_fill_preserve(cr);
    setColour(cr, white);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_save(cr);
    circle(cr, 82, gy, 50);
    cairo_clip(cr);
    ellipse(cr, 82, gy, 24, 52);
    cairo_move_to(cr, 82, gy - 52);
    cairo_line_to(cr, 82, gy + 52);
    for (double k : {-0.5, 0.0, 0.5}) {
      cairo_move_to(cr, 30, gy + k * 52);
      cairo_line_to(cr, 134, gy + k * 52);
    }
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int b = 0; b < 2; ++b) {
      double bx = w - 118 + b * 46, by = gy - 18 + b * 30, bw = 70, bh = 46;
      roundedRect(cr, bx - bw / 2, by - bh / 2, bw, bh, 16);
      cairo_move_to(cr, bx + (b ? 10 : -10), by + bh / 2 - 2);
      cairo_line_to(cr, bx + (b ? 22 : -22), by + bh / 2 + 16);
      cairo_line_to(cr, bx + (b ? 24 : -24), by + bh / 2 - 2);
      fillStroke(cr, b ? yellow : white, ink, 4);
      for (int d = -1; d <= 1; ++d) {
        circle(cr, bx + d * 16, by, 5);
        setColour(cr, ink);
        cairo_fill(cr);
      }
    }
    cairo_move_to(cr, 150, gy + 30);
    for (double x = 150; x <= w - 150; x += 4) cairo_line_to(cr, x, gy + 30 + std::sin((x - 150) / 24) * 6);
    setColour(cr, white.withAlpha(0.8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  };
}

Painter framePanel(Colour body, double alpha) {
  return [=](cairo_t* cr, double w, double h) {
    roundedRect(cr, 4, 4, w - 8, h - 8, std::min(40.0, std::min(w, h) * 0.2));
    setColour(cr, body.withAlpha(alpha));
    cairo_fill_preserve(cr);
    setColour(cr, ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, 14, 14, w - 28, h - 28, std::min(30.0, std::min(w, h) * 0.15));
    setColour(cr, white.withAlpha(0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  };
}

std::vector<Image> screens() {
  std::vector<Image> v;
  // full-screen pictures drawn at half size are shown scaled by 2 (quarter size: by 4)
  v.push_back({"Player/welcome_bg.png", 568, 384, [](cairo_t* cr, double w, double h) {
                 skyAndSea(cr, w, h, 0.72, sky.shade(-0.15), sky.shade(0.45));
                 sun(cr, w * 0.82, h * 0.2, h * 0.07);
                 cloudAt(cr, w * 0.05, h * 0.12, w * 0.25, 0.9);
                 cloudAt(cr, w * 0.55, h * 0.32, w * 0.2, 0.8);
                 cairo_save(cr);
                 cairo_translate(cr, w * 0.02, h * 0.72 - h * 0.22 * 0.7);
                 farHill(1)(cr, w * 0.35, h * 0.22);
                 cairo_restore(cr);
                 cairo_save(cr);
                 cairo_translate(cr, w * 0.62, h * 0.52);
                 island(0)(cr, w * 0.18, h * 0.22);
                 cairo_restore(cr);
               }});
  v.push_back({"Player/loading.png", 1136, 768, [](cairo_t* cr, double w, double h) {
                 cairo_rectangle(cr, 0, 0, w, h);
                 fillVertical(cr, 0, h, skyDeep, sky.shade(0.3), false);
                 for (int i = 0; i < 5; ++i)
                   cloudAt(cr, w * (0.05 + 0.2 * i), h * (0.15 + 0.13 * (i % 3)), w * 0.2, 0.7);
                 cairo_save(cr);
                 cairo_translate(cr, w / 2 - 300, h * 0.36);
                 titleLogo()(cr, 600, 160);
                 cairo_restore(cr);
               }});
  // the run's base layer, under every stream: sky down to the horizon, where the far
  // mountains stand, and sea below it down to the bottom edge on every screen size
  v.push_back({"Player/background.png", 568, 384, [](cairo_t* cr, double w, double h) {
                 skyAndSea(cr, w, h, kRunHorizon, skyDeep.shade(-0.05), sky.shade(0.4));
                 cloudAt(cr, w * 0.1, h * 0.24, w * 0.16, 0.5);
                 cloudAt(cr, w * 0.6, h * 0.14, w * 0.2, 0.45);
               }});
  v.push_back({"Player/rain_dark_25%.png", 284, 192, veil(Colour::hex(0x1c2a3a), 0.5)});
  // the hit flash: a red rim shading to nothing in the middle, all of one red (a picture of one
  // colour is blended from how much of it shows alone, a quarter of the bytes)
  v.push_back({"Player/hit.png", 568, 384,
               [](cairo_t* cr, double w, double h) {
                 cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, h * 0.3, w / 2, h / 2, w * 0.62);
                 cairo_pattern_add_color_stop_rgba(p, 0, 0.95, 0.15, 0.15, 0);
                 cairo_pattern_add_color_stop_rgba(p, 1, 0.95, 0.15, 0.15, 0.75);
                 cairo_rectangle(cr, 0, 0, w, h);
                 cairo_set_source(cr, p);
                 cairo_fill(cr);
                 cairo_pattern_destroy(p);
               },
               0xf22626});
  v.push_back({"Player/pause_bg.png", 284, 192, veil(Colour::hex(0x0e1a28), 0.62)});
  v.push_back({"Player/bar_mask.png", 300, 34, [](cairo_t* cr, double w, double h) {
                 cairo_rectangle(cr, 0, 0, w, h);
                 setColour(cr, white);
                 cairo_fill(cr);
               }});
  v.push_back({"Player/result_bg.png", 568, 384, [](cairo_t* cr, double w, double h) {
                 cairo_rectangle(cr, 0, 0, w, h);
                 fillVertical(cr, 0, h, Colour::hex(0xff9a5a), Colour::hex(0xffd98a), false);
                 for (int i = 0; i < 16; ++i) {
                   double a = i * M_PI / 8;
                   cairo_move_to(cr, w / 2, h * 1.1);
                   cairo_arc(cr, w / 2, h * 1.1, w, a - 0.08, a + 0.08);
                   cairo_close_path(cr);
                 }
                 setColour(cr, white.withAlpha(0.15));
                 cairo_fill(cr);
                 cloudAt(cr, w * 0.02, h * 0.3, w * 0.2, 0.5);
                 cloudAt(cr, w * 0.74, h * 0.24, w * 0.18, 0.5);
               }});
  v.push_back({"Player/bg_first.png", 568, 384, [](cairo_t* cr, double w, double h) {
                 cairo_rectangle(cr, 0, 0, w, h);
                 fillVertical(cr, 0, h, sky.shade(-0.1), sky.shade(0.5), false);
                 Noise n(8);
                 for (int i = 0; i < 7; ++i)
                   cloudAt(cr, n.range(-w * 0.05, w * 0.85), n.range(0, h * 0.8), n.range(w * 0.12, w * 0.22), 0.45);
               }});
  v.push_back({"Player/chooseBg.png", 340, 524, framePanel(skyDeep, 1)});
  v.push_back({"Player/choose_front.png", 340, 524, [](cairo_t* cr, double w, double h) {
                 // a frame border over the card column, brighter around the top (selected) place
                 roundedRect(cr, 4, 4, w - 8, h - 8, 40);
                 setColour(cr, ink);
                 cairo_set_line_width(cr, 8);
                 cairo_stroke(cr);
                 roundedRect(cr, 4, 4, w - 8, h - 8, 40);
                 setColour(cr, gold);
                 cairo_set_line_width(cr, 4);
                 cairo_stroke(cr);
                 for (int s = 0; s < 2; ++s) {
                   double x = s ? w - 6 : 6;
                   cairo_move_to(cr, x, h * 0.5 - 26);
                   cairo_line_to(cr, x + (s ? -22 : 22), h * 0.5);
                   cairo_line_to(cr, x, h * 0.5 + 26);
                   cairo_close_path(cr);
                   fillStroke(cr, yellow, ink, 3);
                 }
               }});
  v.push_back({"Player/skill_bg.png", 600, 556, framePanel(Colour::hex(0x1e4f7d), 1)});
  v.push_back({"Player/cloud.png", 360, 180, cloud(1.0)});
  v.push_back({"Player/air.png", 520, 312, [](cairo_t* cr, double w, double h) { aircraft(1, 1, false)(cr, w, h); }});
  v.push_back({"Player/gaoguang.png", 120, 120, [](cairo_t* cr, double w, double h) {
                 star(cr, w / 2, h / 2, w / 2 - 2, w * 0.08, 4, 0);
                 setColour(cr, white.withAlpha(0.95));
                 cairo_fill(cr);
                 star(cr, w / 2, h / 2, w * 0.3, w * 0.05, 4, 45);
                 setColour(cr, white.withAlpha(0.7));
                 cairo_fill(cr);
               }});
  // the missions drawer: opaque, and its right edge, all that shows while it is closed, is a
  // handle with grips beside the tab
  v.push_back({"Player/mission_kuang.png", 520, 600, [](cairo_t* cr, double w, double h) {
                 Colour body = Colour::hex(0x1e4f7d);
                 roundedRect(cr, -40, 4, w + 36, h - 8, 36);
                 fillVertical(cr, 0, h, body.shade(0.08), body.shade(-0.12), false);
                 double hx = w - 34;
                 cairo_save(cr);
                 roundedRect(cr, -40, 4, w + 36, h - 8, 36);
                 cairo_clip(cr);
                 cairo_rectangle(cr, hx, 0, w - hx, h);
                 fillVertical(cr, 0, h, orange.shade(0.15), orange.shade(-0.2), false);
                 cairo_move_to(cr, hx, 0);
                 cairo_line_to(cr, hx, h);
                 setColour(cr, ink);
                 cairo_set_line_width(cr, 3);
                 cairo_stroke(cr);
                 for (int i = -3; i <= 3; ++i) {
                   double y = h / 2 + i * 16;
                   if (std::abs(i) <= 1) continue;  // the tab covers the middle
                   cairo_move_to(cr, hx + 9, y);
                   cairo_line_to(cr, w - 11, y);
                   setColour(cr, ink.withAlpha(0.55));
                   cairo_set_line_width(cr, 4);
                   cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                   cairo_stroke(cr);
                 }
                 for (double y : {h * 0.12, h * 0.88}) {
                   for (int k = -1; k <= 1; ++k) {
                     circle(cr, hx + 17, y + k * 14, 3.5);
                     setColour(cr, ink.withAlpha(0.55));
                     cairo_fill(cr);
                   }
                 }
                 cairo_restore(cr);
                 roundedRect(cr, -40, 4, w + 36, h - 8, 36);
                 setColour(cr, ink);
                 cairo_set_line_width(cr, 5);
                 cairo_stroke(cr);
                 roundedRect(cr, -40, 16, w + 24 - 34, h - 32, 28);
                 setColour(cr, white.withAlpha(0.35));
                 cairo_set_line_width(cr, 3);
                 cairo_stroke(cr);
               }});
  // the language chooser's panel, drawn at the size it is shown on a 960 x 640 screen; the
  // chooser dims it under a second shade, so it is a deep blue that stays clear under it, with
  // a shelf for the two language buttons and a globe over the sea of speech in its lower half
  v.push_back({"Player/itembg.png", 480, 320, languagePanel()});
  v.push_back({"dialyreward/images/dialybackground.png", 200, 200, [](cairo_t* cr, double w, double h) {
                 roundedRect(cr, 3, 3, w - 6, h - 6, 60);
                 fillStroke(cr, Colour::hex(0x2a6fb0), ink, 6);
                 roundedRect(cr, 16, 16, w - 32, h - 32, 48);
                 setColour(cr, white.withAlpha(0.4));
                 cairo_set_line_width(cr, 3);
                 cairo_stroke(cr);
               }});
  // the lobby's panel: tall enough for the prize plate and three opponents' rows inside its rim
  v.push_back({"Player/content_bg.png", 880, 520, framePanel(Colour::hex(0x1e4f7d), 1)});
  v.push_back({"Player/prize_bg.png", 340, 54, [](cairo_t* cr, double w, double h) {
                 // the lobby's prize: a cup at the left and coins at the right of the figure
                 roundedRect(cr, 2, 2, w - 4, h - 4, h * 0.45);
                 fillStroke(cr, Colour::hex(0x15395c), ink, 3);
                 drawIcon(cr, Icon::Trophy, h * 0.62, h / 2, h * 0.78, gold);
                 cairo_save(cr);
                 cairo_translate(cr, w - h * 1.5, h * 0.08);
                 coinPile(3)(cr, h * 1.3, h * 0.8);
                 cairo_restore(cr);
               }});
  // an opponent's row, a little shorter than the list's row so the rows stand apart
  v.push_back({"Player/playerBg.png", 600, 124, [](cairo_t* cr, double w, double h) {
                 roundedRect(cr, 3, 3, w - 6, h - 6, 24);
                 fillStroke(cr, Colour::hex(0x3b7cc4), ink, 4);
               }});
  v.push_back({"Player/scrores_result_M.png", 400, 380, framePanel(Colour::hex(0x1e4f7d), 1)});
  v.push_back({"Player/kuang_resul.png", 560, 300, [](cairo_t* cr, double w, double h) {
                 roundedRect(cr, -40, 4, w + 36, h - 8, 36);
                 setColour(cr, Colour::hex(0x1e4f7d));
                 cairo_fill_preserve(cr);
                 setColour(cr, ink);
                 cairo_set_line_width(cr, 5);
                 cairo_stroke(cr);
               }});
  v.push_back({"Icon.png", 180, 180, [](cairo_t* cr, double w, double h) {
                 roundedRect(cr, 0, 0, w, h, 36);
                 fillVertical(cr, 0, h, sky, skyDeep, false);
                 cairo_save(cr);
                 cairo_translate(cr, w * 0.08, h * 0.25);
                 aircraft(1, 1, false)(cr, w * 0.84, h * 0.5);
                 cairo_restore(cr);
               }});
  return v;
}

std::vector<Image> digits() {
  std::vector<Image> v;
  static const char* styles[] = {"coin", "meter", "target"};
  for (int s = 0; s < 3; ++s)
    for (int d = 0; d < 10; ++d)
      v.push_back({std::string("text/") + styles[s] + "_0" + std::to_string(d) + ".png", 22, 36, digit(d, s)});
  v.push_back({"text/target.png", 40, 36, targetLabel()});
  return v;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<Image>>> imageGroups() {
  return {{"screens", screens()}, {"digits", digits()}};
}

}  // namespace art
