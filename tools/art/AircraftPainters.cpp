// The ten characters and the effects drawn around them.
#include "Icons.hpp"
#include "Painters.hpp"

#include <cmath>

namespace art {

using namespace palette;

namespace {
constexpr double tau = 2 * M_PI;

enum class Kind { Prop, Seaplane, Biplane, Fighter, Jet, Cargo, Racer, Copter, Stealth, Dragon };

// Everything that sets one character apart from the others: plane() picks the shapes by kind and
// takes its colours and the propeller timing from here.
struct Style {
  Kind kind;
  Colour body, accent, wing;
  // The number of frames in which a propeller or rotor makes half a turn, after which its side
  // view repeats. The dragon's wing does not read it, and the jet draws nothing that moves, so 1
  // is enough there.
  int goFrames;
};

// Figures 1 to 9 have their own case; 10 and any other number fall through to the dragon, so an
// unknown figure still gives a complete style.
Style styleOf(int figure) {
  switch (figure) {
    case 1: return {Kind::Prop, red, white, red.shade(-0.2), 8};
    case 2: return {Kind::Seaplane, yellow, blue, orange, 5};
    case 3: return {Kind::Biplane, green, yellow, greenDark, 8};
    case 4: return {Kind::Fighter, blue, white, blue.shade(-0.25), 8};
    case 5: return {Kind::Jet, silver, red, silverDark, 1};
    case 6: return {Kind::Cargo, orange, cream, orange.shade(-0.25), 8};
    case 7: return {Kind::Racer, purple, yellow, purple.shade(-0.25), 8};
    case 8: return {Kind::Copter, teal, white, teal.shade(-0.25), 8};
    case 9: return {Kind::Stealth, Colour::hex(0x2f3640), gold, Colour::hex(0x1e242b), 8};
    default: return {Kind::Dragon, Colour::hex(0xe2463f), gold, Colour::hex(0xf08a30), 4};
  }
}

// The design box is 150 x 90 with the nose to the right; painters scale it to the frame.
void fuselage(cairo_t* cr, const Style& s, double noseX) {
  // Only the front points follow noseX; the tail end stays at x 18, so a larger noseX stretches
  // the body instead of moving it. The tip bulges to about noseX + 0.5: for 132 the curve runs
  // from x 122 with both control points at 136 and peaks at 122 + 0.75 * 14 = 132.5.
  cairo_move_to(cr, 18, 40);
  cairo_curve_to(cr, 40, 28, 90, 26, noseX - 10, 36);
  cairo_curve_to(cr, noseX + 4, 40, noseX + 4, 54, noseX - 10, 57);
  cairo_curve_to(cr, 90, 64, 40, 60, 18, 50);
  cairo_close_path(cr);
  fillStroke(cr, s.body, ink, 3.5);
  // belly stripe and cockpit
  cairo_move_to(cr, 30, 52);
  cairo_curve_to(cr, 60, 58, 100, 58, noseX - 12, 52);
  setColour(cr, s.accent);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_move_to(cr, 62, 36);
  cairo_curve_to(cr, 68, 20, 90, 20, 96, 33);
  cairo_close_path(cr);
  fillStroke(cr, sky.shade(0.3), ink, 3);
  ellipse(cr, 80, 27, 5, 2.5);
  setColour(cr, white.withAlpha(0.9));
  cairo_fill(cr);
}

void tail(cairo_t* cr, const Style& s) {
  cairo_move_to(cr, 18, 42);
  cairo_line_to(cr, 8, 16);
  cairo_line_to(cr, 22, 16);
  cairo_line_to(cr, 38, 38);
  cairo_close_path(cr);
  fillStroke(cr, s.wing, ink, 3);
  cairo_move_to(cr, 12, 47);
  cairo_line_to(cr, 36, 47);
  setColour(cr, ink);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// x and y place the wing root's top edge, which runs from x - 6 to x + 26; the tip lies 18 lower
// and is swept back towards the tail.
void wingLow(cairo_t* cr, const Style& s, double x, double y) {
  cairo_move_to(cr, x - 6, y);
  cairo_line_to(cr, x + 26, y);
  cairo_line_to(cr, x + 8, y + 18);
  cairo_line_to(cr, x - 14, y + 18);
  cairo_close_path(cr);
  fillStroke(cr, s.wing, ink, 3);
}

// A spinning propeller seen from the side: a faint full disc, then two blades at right angles,
// each shortened by the cosine of its angle, and the hub over both. The blades share one colour,
// so their drawing order does not show.
void propeller(cairo_t* cr, double x, double y, int frame, int frames, double len) {
  // Half a turn spread over the cycle; the max keeps a frame count of 0 from dividing by zero.
  // With 8 frames each step is 22.5 degrees, so at frame 4 the angle is 90 degrees.
  double ph = frame * M_PI / std::max(1, frames);
  ellipse(cr, x + 2, y, 3, len);
  setColour(cr, white.withAlpha(0.35));
  cairo_fill(cr);
  double a = std::cos(ph), b = std::cos(ph + M_PI / 2);
  for (double k : {a, b}) {
    // The lower bound keeps a blade that points at the viewer visible. For len 26 at frame 4 of 8,
    // one blade is 26 long and the other, whose cosine is 0, is held at 2.
    ellipse(cr, x + 2, y, 2.5, std::max(2.0, len * std::fabs(k)));
    setColour(cr, ink.shade(0.25));
    cairo_fill(cr);
  }
  circle(cr, x, y, 5);
  fillStroke(cr, silver, ink, 2.5);
}

void roundel(cairo_t* cr, double x, double y, const Colour& c) {
  circle(cr, x, y, 6);
  fillStroke(cr, white, ink, 2);
  circle(cr, x, y, 3);
  setColour(cr, c);
  cairo_fill(cr);
}

void dragon(cairo_t* cr, const Style& s, int frame) {
  // frames 1..4: the wing from up to down
  static const double wingY[] = {-30, -12, 8, 24};
  // Frames count from 1 and wrap, so frame 5 shows the wing of frame 1. A frame below 1 must not
  // be passed, since the remainder would be negative and index before the table. Cairo's y grows
  // downwards, so negative values raise the wing.
  double wy = wingY[(frame - 1) % 4];
  // tail
  cairo_move_to(cr, 40, 46);
  cairo_curve_to(cr, 20, 44, 10, 58, 2, 50);
  cairo_curve_to(cr, 12, 64, 30, 60, 44, 56);
  cairo_close_path(cr);
  fillStroke(cr, s.body, ink, 3);
  cairo_move_to(cr, 2, 50);
  cairo_line_to(cr, -2, 42);
  cairo_line_to(cr, 8, 48);
  cairo_close_path(cr);
  fillStroke(cr, s.accent, ink, 2);
  // far wing
  cairo_move_to(cr, 62, 42);
  // The far wing is drawn before the body, which then covers its root. Its tip moves by 0.9 of wy.
  cairo_curve_to(cr, 62, 42 + wy * 0.6, 80, 40 + wy, 96, 40 + wy * 0.9);
  cairo_line_to(cr, 80, 48);
  cairo_close_path(cr);
  fillStroke(cr, s.wing.shade(-0.2), ink, 3);
  // body and head
  ellipse(cr, 70, 50, 32, 13);
  fillStroke(cr, s.body, ink, 3.5);
  ellipse(cr, 72, 56, 24, 6);
  setColour(cr, s.accent);
  cairo_fill(cr);
  cairo_move_to(cr, 96, 44);
  cairo_curve_to(cr, 110, 30, 132, 34, 140, 42);
  cairo_curve_to(cr, 136, 50, 118, 54, 100, 54);
  cairo_close_path(cr);
  fillStroke(cr, s.body, ink, 3.5);
  cairo_move_to(cr, 112, 34);
  cairo_line_to(cr, 106, 22);
  cairo_line_to(cr, 118, 32);
  cairo_close_path(cr);
  fillStroke(cr, s.accent, ink, 2.5);
  circle(cr, 124, 39, 3.2);
  fillStroke(cr, yellow, ink, 1.5);
  // near wing, membrane with fingers
  cairo_move_to(cr, 58, 46);
  // The near wing beats wider than the far one, which gives depth: with wy at -30 its tip is at 42
  // - 37.5 = 4.5, while the far tip is at 40 - 27 = 13.
  cairo_curve_to(cr, 50, 46 + wy * 0.8, 66, 44 + wy * 1.4, 90, 42 + wy * 1.25);
  cairo_line_to(cr, 82, 48 + wy * 0.3);
  cairo_line_to(cr, 74, 50);
  cairo_close_path(cr);
  fillStroke(cr, s.wing, ink, 3);
  // spines
  for (int i = 0; i < 4; ++i) {
    double x = 50 + i * 10;
    cairo_move_to(cr, x, 38);
    cairo_line_to(cr, x + 4, 31);
    cairo_line_to(cr, x + 8, 38);
    cairo_close_path(cr);
    fillStroke(cr, s.accent, ink, 2);
  }
}

// Draws one character in the design box, back to front. The dragon and the helicopter are drawn
// whole and return early; the others share the tail and fuselage and differ in what is added
// before and after them.
void plane(cairo_t* cr, const Style& s, int frame) {
  int frames = s.goFrames;
  switch (s.kind) {
    case Kind::Dragon: dragon(cr, s, frame); return;
    case Kind::Copter: {
      // tail boom, body bubble, rotor foreshortened by the frame
      cairo_move_to(cr, 10, 40);
      cairo_line_to(cr, 70, 44);
      cairo_line_to(cr, 70, 52);
      cairo_line_to(cr, 10, 46);
      cairo_close_path(cr);
      fillStroke(cr, s.wing, ink, 3);
      // The tail rotor and the main rotor use the same angle, so they shorten together: at frame 4
      // of 8 the cosine is 0, the tail rotor is held at 2 and the main blade's half length at 8.
      double tr = 10 * std::fabs(std::cos(frame * M_PI / frames));
      ellipse(cr, 12, 40, 3, std::max(2.0, tr));
      fillStroke(cr, silver, ink, 2);
      ellipse(cr, 92, 50, 34, 20);
      fillStroke(cr, s.body, ink, 3.5);
      cairo_move_to(cr, 96, 34);
      cairo_curve_to(cr, 120, 34, 126, 48, 124, 54);
      cairo_line_to(cr, 100, 52);
      cairo_close_path(cr);
      fillStroke(cr, sky.shade(0.3), ink, 3);
      cairo_move_to(cr, 70, 76);
      cairo_line_to(cr, 116, 76);
      setColour(cr, ink);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      cairo_rectangle(cr, 88, 24, 8, 8);
      fillStroke(cr, steel, ink, 2);
      double len = 62 * std::fabs(std::cos(frame * M_PI / frames)) + 8;
      roundedRect(cr, 92 - len, 19, len * 2, 5, 2.5);
      fillStroke(cr, ink.shade(0.3), ink, 1.5);
      // The pale disc keeps the rotor's full sweep visible in the frames where the blade itself is
      // short.
      ellipse(cr, 92, 21, 62, 3);
      setColour(cr, white.withAlpha(0.3));
      cairo_fill(cr);
      roundel(cr, 80, 54, s.accent);
      return;
    }
    default: break;
  }
  double nose = s.kind == Kind::Jet || s.kind == Kind::Stealth ? 146 : 132;
  // The tail, the biplane's struts and the float struts come before the fuselage, so that the body
  // hides the ends that run into it.
  tail(cr, s);
  if (s.kind == Kind::Biplane) {  // upper wing and struts
    cairo_move_to(cr, 64, 18);
    cairo_line_to(cr, 64, 44);
    cairo_move_to(cr, 88, 18);
    cairo_line_to(cr, 84, 44);
    setColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 50, 12, 52, 9, 4);
    fillStroke(cr, s.wing, ink, 3);
  }
  if (s.kind == Kind::Seaplane) {  // floats under the body
    for (double x : {70.0, 96.0}) {
      cairo_move_to(cr, x, 56);
      cairo_line_to(cr, x, 72);
      setColour(cr, ink);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    roundedRect(cr, 50, 70, 72, 11, 5.5);
    fillStroke(cr, s.accent, ink, 3);
  }
  fuselage(cr, s, nose);
  if (s.kind == Kind::Jet || s.kind == Kind::Stealth) {
    // swept wing, intake and an exhaust glow
    cairo_move_to(cr, 60, 46);
    cairo_line_to(cr, 98, 46);
    cairo_line_to(cr, 66, 72);
    cairo_line_to(cr, 48, 72);
    cairo_close_path(cr);
    fillStroke(cr, s.wing, ink, 3);
    ellipse(cr, 14, 45, 8, 5);
    setColour(cr, orange);
    cairo_fill(cr);
    ellipse(cr, 10, 45, 5, 3);
    setColour(cr, yellow);
    cairo_fill(cr);
    if (s.kind == Kind::Stealth) {
      cairo_move_to(cr, 40, 44);
      cairo_line_to(cr, nose - 16, 44);
      setColour(cr, s.accent);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      // This hub sits 2 behind the nose, not 2 ahead as on the other planes: with the nose at 146
      // and a hub radius of 5 it ends at 149, within the box's 150, where nose + 2 would carry it
      // to 153.
      propeller(cr, nose - 2, 46, frame, frames, 22);
    }
    if (s.kind == Kind::Jet) roundel(cr, 44, 46, s.accent);
    // Returning here keeps the jet without a propeller and the stealth plane from getting a second
    // one.
    return;
  }
  if (s.kind == Kind::Cargo) {  // a second engine on the wing
    wingLow(cr, s, 66, 46);
    roundedRect(cr, 70, 58, 34, 12, 6);
    fillStroke(cr, s.body.shade(-0.1), ink, 3);
    // The wing engine runs two frames ahead of the nose propeller, 45 degrees with 8 frames, so
    // the two never look in step: when the nose blades show 26 and 2, these are equally long.
    propeller(cr, 106, 64, frame + 2, frames, 14);
  } else if (s.kind == Kind::Racer) {
    wingLow(cr, s, 72, 48);
    for (int i = 0; i < 3; ++i) {
      circle(cr, 40 + i * 12, 45, 3);
      setColour(cr, s.accent);
      cairo_fill(cr);
    }
  } else if (s.kind == Kind::Fighter) {
    wingLow(cr, s, 68, 47);
    star(cr, 44, 46, 7, 3, 5);
    fillStroke(cr, s.accent, ink, 1.5);
  } else {
    // The plain propeller plane, the seaplane and the biplane end up here.
    wingLow(cr, s, 66, 47);
    roundel(cr, 44, 46, s.accent);
  }
  propeller(cr, nose + 2, 46, frame, frames, 26);
}

// Needs the aircraft alone on a transparent layer: the ATOP operator tints only where something is
// already painted, so over an opaque background the whole rectangle would be coloured. Sizes are
// in frame units, not those of the design box.
void electricOverlay(cairo_t* cr, double w, double h, int variant) {
  // a shocked aircraft flickers between a bright and a dark "x-ray" look, with sparks on it
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_rectangle(cr, 0, 0, w, h);
  setColour(cr, variant ? electric.withAlpha(0.75) : ink.withAlpha(0.7));
  cairo_fill(cr);
  // Back to normal painting, so the sparks may reach past the aircraft's outline.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  Noise n(variant ? 911 : 313);
  for (int k = 0; k < 4; ++k) {
    double x0 = n.range(w * 0.15, w * 0.85), y0 = n.range(h * 0.25, h * 0.7);
    cairo_move_to(cr, x0, y0);
    // Each point is offset from the spark's start and not from the point before, so the zigzag
    // stays around x0, y0 instead of wandering off.
    for (int i = 0; i < 4; ++i) cairo_line_to(cr, x0 + n.range(-w * 0.2, w * 0.2), y0 + n.range(-h * 0.3, h * 0.3));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, (variant ? white : electric));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

}  // namespace

// The style is looked up once and copied into the painter, which can therefore be run after this
// call has returned. Frames count from 1.
Painter aircraft(int figure, int frame, bool electric) {
  Style s = styleOf(figure);
  return [=](cairo_t* cr, double w, double h) {
    // The group is the transparent layer that electricOverlay relies on; whatever was painted
    // before stays out of its tint.
    cairo_push_group(cr);
    cairo_save(cr);
    // Line widths scale too: in a 300 x 180 frame an outline of 3 becomes 6. The scale is undone
    // before the overlay, whose lines keep their width.
    cairo_scale(cr, w / 150, h / 90);
    plane(cr, s, frame);
    cairo_restore(cr);
    // Odd frames get the bright tint and even ones the dark, which makes the flicker, even for the
    // jet whose own picture does not change.
    if (electric) electricOverlay(cr, w, h, frame % 2);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  };
}

Painter aircraftShowcase(int figure) {
  return [=](cairo_t* cr, double w, double h) {
    board(figure % 2 ? sky : Colour::hex(0xffd87a), white, false)(cr, w, h);
    cairo_save(cr);
    // 0.6 is the design box's 90 / 150, so the aircraft is not distorted whatever the shape of the
    // frame. A width of 200 gives 172 x 103.2 with a margin of 14 on each side.
    double pw = w * 0.86, ph = pw * 0.6;
    cairo_translate(cr, (w - pw) / 2, (h - ph) / 2);
    aircraft(figure, 1, false)(cr, pw, ph);
    cairo_restore(cr);
  };
}

Painter areaBurst(int frame) {
  return [=](cairo_t* cr, double w, double h) {
    // Grows over frames 1 to 8 from radius 7 to half the smaller side, while the opacity falls
    // from 1 to 0.4.
    double r = 7 + (std::min(w, h) / 2 - 7) * (frame - 1) / 7.0;
    double a = 1 - 0.6 * (frame - 1) / 7.0;
    circle(cr, w / 2, h / 2, r);
    setColour(cr, yellow.withAlpha(0.35 * a));
    cairo_fill_preserve(cr);
    setColour(cr, white.withAlpha(a));
    cairo_set_line_width(cr, std::max(1.0, r * 0.12));
    cairo_stroke(cr);
    // The inner ring waits until there is room for it: in a 100 x 100 frame the radius is about
    // 19.3 at frame 3 and 25.4 at frame 4, where it first appears.
    if (r > 20) {
      circle(cr, w / 2, h / 2, r * 0.7);
      setColour(cr, orange.withAlpha(a * 0.8));
      cairo_set_line_width(cr, r * 0.05);
      cairo_stroke(cr);
    }
  };
}

Painter hitBurst(int frame) { return explosion(frame, 8, false); }

Painter doubleBadge(int frame) {
  return [=](cairo_t* cr, double w, double h) {
    double pulse = 1 + 0.06 * std::sin(frame * tau / 10);
    // Dividing by the largest pulse, 1.06, keeps the badge at least 4 from the edge even at its
    // widest, which leaves room for the outline.
    double r = (std::min(w, h) / 2 - 4) / 1.06 * pulse;
    star(cr, w / 2, h / 2, r, r * 0.78, 12, frame * 6.0);
    fillStroke(cr, gold, ink, 3);
    text(cr, "x2", w / 2, h / 2, r * 0.95, white, ink, r * 0.14);
    // a glint sweeping across
    double gx = w * (frame - 1) / 9.0;
    cairo_save(cr);
    // The same star again as a clip, so its arguments must match those of the badge or the glint
    // would spill over. The clip lasts until the restore below.
    star(cr, w / 2, h / 2, r, r * 0.78, 12, frame * 6.0);
    cairo_clip(cr);
    cairo_move_to(cr, gx - 6, 0);
    cairo_line_to(cr, gx + 6, 0);
    cairo_line_to(cr, gx - 10, h);
    cairo_line_to(cr, gx - 22, h);
    cairo_close_path(cr);
    setColour(cr, white.withAlpha(0.45));
    cairo_fill(cr);
    cairo_restore(cr);
  };
}

Painter electricShock(int frame) {
  return [=](cairo_t* cr, double w, double h) {
    // The seed changes with the frame, so the bolts jump to new places instead of standing still.
    Noise n(frame * 57);
    for (int k = 0; k < 6; ++k) {
      double a = n.range(0, tau);
      double x0 = w / 2 + std::cos(a) * w * 0.12, y0 = h / 2 + std::sin(a) * h * 0.12;
      double x1 = w / 2 + std::cos(a) * w * 0.47, y1 = h / 2 + std::sin(a) * h * 0.47;
      cairo_move_to(cr, x0, y0);
      for (int i = 1; i <= 4; ++i) {
        double t = i / 4.0;
        // The jitter is a fixed 8 units and does not scale with the frame; it also applies to the
        // last point, so bolts end unevenly.
        cairo_line_to(cr, x0 + (x1 - x0) * t + n.range(-8, 8), y0 + (y1 - y0) * t + n.range(-8, 8));
      }
      setColour(cr, electric.withAlpha(0.6));
      cairo_set_line_width(cr, 7);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      // The path is kept so that the thin white core runs exactly along the wide glow.
      cairo_stroke_preserve(cr);
      setColour(cr, white);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
  };
}

Painter headstartFlame(int frame) {
  return [=](cairo_t* cr, double w, double h) {
    // a long boost flame: round and wide at its head (the right end, behind the aircraft),
    // tapering to a flickering tip on the left
    double wob = (frame - 2) * h * 0.04;
    static const Colour bands[] = {Colour::hex(0xff5a36), orange, yellow, white};
    for (int i = 0; i < 4; ++i) {
      double k = 1 - i * 0.22;
      // Every band's head ends at w - 4, because the centre moves right as the radius shrinks. For
      // a 200 x 100 frame the outer band has radius 46 at x 150, the innermost 15.64 at 180.36.
      double r = h * 0.46 * k, cx = w - 4 - r;
      // Inner bands start further right, at 0.02, 0.18, 0.34 and 0.5 of the width, so each outer
      // colour shows round the next; odd frames shorten them all by 3%.
      double tip = w * (0.02 + 0.16 * i) + (frame % 2) * w * 0.03;
      cairo_move_to(cr, tip, h / 2 + wob);
      cairo_curve_to(cr, w * 0.45, h / 2 - r * 0.35 + wob, cx - r, h / 2 - r, cx, h / 2 - r);
      cairo_arc(cr, cx, h / 2, r, -M_PI / 2, M_PI / 2);
      cairo_curve_to(cr, cx - r, h / 2 + r, w * 0.45, h / 2 + r * 0.35 - wob, tip, h / 2 + wob);
      cairo_close_path(cr);
      setColour(cr, bands[i].withAlpha(i == 0 ? 0.8 : 0.92));
      cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
      double x = w * (0.08 + i * 0.1) + frame * 11;
      double y = h * (0.25 + 0.1 * (i % 4));
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + w * 0.08, y);
      setColour(cr, white.withAlpha(0.75));
      cairo_set_line_width(cr, 4);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  };
}

Painter magnetRing(int frame) {
  return [=](cairo_t* cr, double w, double h) {
    double R = std::min(w, h) / 2 - 2;
    for (int i = 0; i < 3; ++i) {
      // The rings run a third of a cycle apart and wrap after ten frames, so frame 11 equals frame
      // 1. At frame 1 t is 0, 1/3 and 2/3, giving radii of 0.25, 0.5 and 0.75 of R.
      double t = std::fmod((frame - 1) / 10.0 + i / 3.0, 1.0);
      circle(cr, w / 2, h / 2, R * (0.25 + 0.75 * t));
      setColour(cr, red.shade(0.3).withAlpha(1 - t * 0.7));
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
    }
    circle(cr, w / 2, h / 2, R);
    setColour(cr, pink.withAlpha(0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  };
}

Painter ammoGlow(int frame) {
  return [=](cairo_t* cr, double w, double h) {
    // red-orange sparks rising and fading over ten frames
    double t = (frame - 1) / 9.0;
    // The seed is the same in all frames, so each spark keeps its column and starting height and
    // only t moves it; a seed taken from the frame would scatter them.
    Noise n(3);
    for (int i = 0; i < 8; ++i) {
      double x = n.range(w * 0.15, w * 0.85), y0 = n.range(h * 0.55, h * 0.95);
      double y = y0 - t * h * 0.5;
      // The outer radius shrinks from 8 to 4 and so stays above the inner 3, which keeps the
      // star's points to the end.
      star(cr, x, y, 8 * (1 - t * 0.5), 3, 4, 0);
      setColour(cr, (i % 2 ? orange : red).withAlpha(1 - t * 0.8));
      cairo_fill(cr);
    }
    cairo_move_to(cr, w / 2, h * (0.3 - t * 0.2));
    cairo_line_to(cr, w * 0.72, h * (0.5 - t * 0.2));
    cairo_line_to(cr, w * 0.28, h * (0.5 - t * 0.2));
    cairo_close_path(cr);
    fillStroke(cr, red.withAlpha(1 - t * 0.7), ink.withAlpha(1 - t * 0.7), 2.5);
  };
}

Painter shieldBubble(int frame) {
  return [=](cairo_t* cr, double w, double h) {
    double r = std::min(w, h) / 2 - 4;
    double cx = w / 2, cy = h / 2;
    // The inner circle lies up and to the left of the centre, which makes the bubble look round;
    // the low opacity inside lets the aircraft show through, and the rim is the densest part.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 0.45, 0.85, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.95, 1, 0.6);
    circle(cr, cx, cy, r);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern as its source, so this one can be dropped
    // here; without it each painting would leak a pattern.
    cairo_pattern_destroy(p);
    setColour(cr, electric.withAlpha(0.9));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // a shimmer that travels round the bubble
    double a = (frame - 1) * tau / 5;
    cairo_new_sub_path(cr);
    // The arc moves on by 72 degrees a frame and is back after five; 0.9 radians is about 52
    // degrees, so successive positions do not overlap.
    cairo_arc(cr, cx, cy, r - 8, a, a + 0.9);
    setColour(cr, white.withAlpha(0.85));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    ellipse(cr, cx - r * 0.4, cy - r * 0.45, r * 0.22, r * 0.12);
    setColour(cr, white.withAlpha(0.7));
    cairo_fill(cr);
  };
}

Painter speedupPicture() { return item("speedup"); }

}  // namespace art
