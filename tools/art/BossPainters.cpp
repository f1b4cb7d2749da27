// The three bosses, their moving parts, the escort plane and boss 3's beam; the HUD digits.
#include "Icons.hpp"
#include "Painters.hpp"

#include <algorithm>
#include <cmath>

namespace art {

using namespace palette;

namespace {

// Each body is drawn in its design box and scaled to the frame. They face left, towards the player.
void boss1(cairo_t* cr, const Colour& hull, const Colour& trim) {
  // an armoured airship-submarine with a torpedo tube in its nose
  cairo_move_to(cr, 8, 112);
  cairo_curve_to(cr, 10, 52, 90, 30, 170, 42);
  cairo_curve_to(cr, 214, 50, 232, 80, 232, 112);
  cairo_curve_to(cr, 232, 150, 200, 176, 150, 180);
  cairo_curve_to(cr, 80, 186, 8, 170, 8, 112);
  cairo_close_path(cr);
  fillStroke(cr, hull, ink, 4);
  // conning tower
  cairo_move_to(cr, 92, 40);
  cairo_line_to(cr, 104, 8);
  cairo_line_to(cr, 150, 8);
  cairo_line_to(cr, 160, 40);
  cairo_close_path(cr);
  fillStroke(cr, hull.shade(-0.15), ink, 4);
  cairo_move_to(cr, 18, 130);
  cairo_curve_to(cr, 80, 150, 170, 150, 228, 124);
  setColour(cr, trim);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    circle(cr, 60 + i * 34, 92, 10);
    fillStroke(cr, yellow, ink, 3);
  }
  circle(cr, 124, 24, 7);
  fillStroke(cr, red, ink, 2.5);
  ellipse(cr, 22, 118, 14, 12);
  fillStroke(cr, ink.shade(0.2), ink, 3);
  for (int i = 0; i < 6; ++i) {
    circle(cr, 40 + i * 30, 165 - std::abs(i - 2.5) * 4, 3);
    setColour(cr, ink.withAlpha(0.5));
    cairo_fill(cr);
  }
}

void boss2(cairo_t* cr, const Colour& hull, const Colour& trim) {
  // a flying fortress that launches escorts from its deck
  cairo_move_to(cr, 6, 150);
  cairo_line_to(cr, 30, 60);
  cairo_line_to(cr, 240, 44);
  cairo_line_to(cr, 262, 120);
  cairo_line_to(cr, 240, 210);
  cairo_line_to(cr, 40, 236);
  cairo_close_path(cr);
  fillStroke(cr, hull, ink, 4);
  for (double x : {56.0, 92.0, 126.0, 168.0, 205.0}) {  // masts for the small rotors
    cairo_rectangle(cr, x - 3, 22, 6, 30);
    fillStroke(cr, steel, ink, 2);
  }
  roundedRect(cr, 30, 150, 208, 30, 8);
  fillStroke(cr, trim, ink, 3);
  for (int i = 0; i < 5; ++i) {
    roundedRect(cr, 50 + i * 38, 80, 24, 40, 6);
    fillStroke(cr, ink.shade(0.15), ink, 2.5);
    cairo_rectangle(cr, 54 + i * 38, 86, 16, 10);
    setColour(cr, yellow);
    cairo_fill(cr);
  }
  star(cr, 222, 124, 14, 6, 5);
  fillStroke(cr, red, ink, 2);
}

void boss3(cairo_t* cr, const Colour& hull, const Colour& trim, int variant) {
  // a mechanical squid with a beam cannon on its lower left
  double breathe = variant == 2 ? 3 : 0;
  ellipse(cr, 96, 72, 62 + breathe, 60 - breathe);
  fillStroke(cr, hull, ink, 4);
  for (int i = 0; i < 4; ++i) {
    double x = 70 + i * 20;
    cairo_move_to(cr, x - 8, 120);
    cairo_curve_to(cr, x - 14, 150, x + 10 + (i % 2 ? breathe : -breathe), 160, x, 182);
    cairo_curve_to(cr, x + 16, 160, x + 8, 140, x + 8, 120);
    cairo_close_path(cr);
    fillStroke(cr, hull.shade(-0.15), ink, 3);
  }
  roundedRect(cr, 28, 100, 60, 28, 10);
  fillStroke(cr, steel, ink, 3);
  circle(cr, 40, 114, 9);
  fillStroke(cr, electric, ink, 2.5);
  circle(cr, 80, 60, 20);
  fillStroke(cr, white, ink, 3);
  circle(cr, 74, 60, 9);
  setColour(cr, variant == 2 ? red : ink);
  cairo_fill(cr);
  ellipse(cr, 110, 30, 22, 8);
  setColour(cr, trim.withAlpha(0.8));
  cairo_fill(cr);
}

void scaleTo(cairo_t* cr, double w, double h, double dw, double dh) { cairo_scale(cr, w / dw, h / dh); }

}  // namespace

Painter bossBody(int boss, int variant, bool hurt, bool silhouette) {
  return [=](cairo_t* cr, double w, double h) {
    Colour hull = boss == 1 ? Colour::hex(0x53708a) : boss == 2 ? Colour::hex(0x6b5a7e) : Colour::hex(0x3e8b7f);
    Colour trim = boss == 1 ? orange : boss == 2 ? yellow : pink;
    if (hurt) hull = red.shade(0.2), trim = white;
    cairo_push_group(cr);
    cairo_save(cr);
    if (boss == 1) {
      scaleTo(cr, w, h, 240, 212);
      boss1(cr, hull, trim);
    } else if (boss == 2) {
      scaleTo(cr, w, h, 270, 252);
      boss2(cr, hull, trim);
    } else {
      scaleTo(cr, w, h, 164, 187);
      boss3(cr, hull, trim, variant);
    }
    cairo_restore(cr);
    cairo_pattern_t* body = cairo_pop_group(cr);
    if (silhouette) {
      // the boss far off across the background: its own colours and marks, paled by the
      // haze of the sky between, so it reads as the boss that is coming and not as a hole
      cairo_set_source(cr, body);
      cairo_paint(cr);
      setColour(cr, Colour::hex(0xa8d4f0, 0.5));
      cairo_mask(cr, body);
    } else {
      // the hurt picture is a red flash over the body, half see-through
      cairo_set_source(cr, body);
      cairo_paint_with_alpha(cr, hurt ? 0.7 : 1.0);
    }
    cairo_pattern_destroy(body);
  };
}

Painter bossPart(const std::string& part, int frame) {
  return [=](cairo_t* cr, double w, double h) {
    double k = std::fabs(std::cos(frame * M_PI / 8));
    if (part == "boss2_t") {  // a small rotor seen from the side
      double len = (w / 2 - 2) * (0.3 + 0.7 * k);
      roundedRect(cr, w / 2 - len, h * 0.25, len * 2, h * 0.5, h * 0.25);
      fillStroke(cr, ink.shade(0.35), ink, 1.5);
      circle(cr, w / 2, h / 2, h * 0.3);
      setColour(cr, silver);
      cairo_fill(cr);
      return;
    }
    // a tall screw propeller seen from the side ("boss1" and "boss2")
    double len = (h / 2 - 2) * (0.25 + 0.75 * k);
    ellipse(cr, w / 2, h / 2, w * 0.42, h / 2 - 2);
    setColour(cr, white.withAlpha(0.25));
    cairo_fill(cr);
    roundedRect(cr, w * 0.2, h / 2 - len, w * 0.6, len * 2, w * 0.3);
    fillStroke(cr, part == "boss1" ? gold : silver, ink, 2);
    circle(cr, w / 2, h / 2, w * 0.35);
    fillStroke(cr, steel, ink, 2);
  };
}

Painter escortPlane(int frame) {
  return [=](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // a small red fighter flying left: mirror of the player's kind of plane
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -w / 98, h / 73);
    cairo_move_to(cr, 10, 32);
    cairo_curve_to(cr, 30, 20, 70, 22, 84, 34);
    cairo_curve_to(cr, 88, 40, 84, 46, 78, 46);
    cairo_curve_to(cr, 60, 50, 30, 50, 10, 40);
    cairo_close_path(cr);
    fillStroke(cr, Colour::hex(0x4a5561), ink, 3);
    cairo_move_to(cr, 12, 34);
    cairo_line_to(cr, 4, 12);
    cairo_line_to(cr, 16, 12);
    cairo_line_to(cr, 28, 30);
    cairo_close_path(cr);
    fillStroke(cr, red, ink, 3);
    cairo_move_to(cr, 40, 40);
    cairo_line_to(cr, 64, 40);
    cairo_line_to(cr, 50, 60);
    cairo_line_to(cr, 30, 60);
    cairo_close_path(cr);
    fillStroke(cr, red, ink, 3);
    ellipse(cr, 56, 28, 10, 6);
    fillStroke(cr, yellow, ink, 2);
    double len = frame == 1 ? 20 : 8;
    ellipse(cr, 90, 38, 3, len);
    fillStroke(cr, ink.shade(0.3), ink, 1.5);
    cairo_restore(cr);
  };
}

Painter beam(int frame) {
  // frames 1 and 2 are the beam opening and closing, 3 and 4 the full beam flickering
  return [=](cairo_t* cr, double w, double h) {
    double thick = frame == 1 ? 0.3 : frame == 2 ? 0.6 : frame == 3 ? 1.0 : 0.9;
    double t = (h / 2 - 2) * thick;
    roundedRect(cr, 2, h / 2 - t, w - 4, 2 * t, t);
    fillVertical(cr, h / 2 - t, h / 2 + t, pink.withAlpha(0.7), purple.withAlpha(0.7), false);
    roundedRect(cr, 6, h / 2 - t * 0.45, w - 12, t * 0.9, t * 0.45);
    setColour(cr, white);
    cairo_fill(cr);
    Noise n(frame * 19);
    for (int i = 0; i < 10; ++i) {
      double x = n.range(10, w - 10);
      circle(cr, x, h / 2 + n.range(-t, t), t * 0.2);
      setColour(cr, white.withAlpha(0.8));
      cairo_fill(cr);
    }
  };
}

Painter charge(int frame) {
  // energy gathering into the cannon: a shrinking swirl of sparks
  return [=](cairo_t* cr, double w, double h) {
    double k = 1 - (frame - 1) / 12.0;
    double r = (std::min(w, h) / 2 - 1) * k;
    for (int i = 0; i < 6; ++i) {
      double a = i * M_PI / 3 + frame * 0.4;
      circle(cr, w / 2 + std::cos(a) * r * 0.75, h / 2 + std::sin(a) * r * 0.75, std::max(1.0, r * 0.2));
      setColour(cr, (i % 2 ? pink : electric));
      cairo_fill(cr);
    }
    circle(cr, w / 2, h / 2, std::max(1.5, r * 0.35));
    setColour(cr, white);
    cairo_fill(cr);
  };
}

Painter digit(int d, int style) {
  return [=](cairo_t* cr, double w, double h) {
    static const Colour fills[] = {yellow, white, Colour::hex(0xff8a5c)};
    // the glyph keeps inside its box, so the board's digits stand apart at their spacing
    const double size = std::min(h * 0.92, w * 1.3);
    text(cr, std::to_string(d), w / 2, h / 2, size, fills[style], ink, size * 0.17);
  };
}

Painter targetLabel() {
  return [=](cairo_t* cr, double w, double h) {
    drawIcon(cr, Icon::Flag, w / 2, h / 2, std::min(w, h) - 2, Colour::hex(0xff8a5c));
  };
}

}  // namespace art
