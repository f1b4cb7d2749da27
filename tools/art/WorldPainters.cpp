// The run's world: coins, obstacles, pick-ups, weather, HUD and tutorial pictures.
#include "Icons.hpp"
#include "Painters.hpp"

#include <algorithm>
#include <cmath>

namespace art {

using namespace palette;

namespace {
// One full turn in radians. Phases written as frame * tau / frames stop one step short of a full
// turn, so the frame after the last is frame 0 again: with 8 frames the step is an eighth of a
// turn and frame 7 ends at 7/8.
constexpr double tau = 2 * M_PI;

void spark(cairo_t* cr, double cx, double cy, double r, const Colour& c) {
  star(cr, cx, cy, r, r * 0.3, 4, 0);
  setColour(cr, c);
  cairo_fill(cr);
}

// Adds an open path and leaves the stroking to the caller. Both ends are exact and the steps - 1
// points between them are pushed sideways by up to amp; with steps of 1 or less the result is a
// straight line. The two ends must differ when steps exceeds 1, because the distance between them
// is a divisor.
void zigzag(cairo_t* cr, double x0, double y0, double x1, double y1, int steps, double amp, Noise& n) {
  cairo_move_to(cr, x0, y0);
  for (int i = 1; i < steps; ++i) {
    double t = double(i) / steps;
    // (nx, ny) is the line's direction turned by a quarter, and dividing by len makes it a unit
    // vector, so o is a distance in drawing units. For a line going straight down by 100 it is
    // (-100, 0) with len 100, so the kinks move purely left and right.
    double nx = -(y1 - y0), ny = x1 - x0, len = std::hypot(nx, ny);
    double o = n.range(-amp, amp);
    cairo_line_to(cr, x0 + (x1 - x0) * t + nx / len * o, y0 + (y1 - y0) * t + ny / len * o);
  }
  cairo_line_to(cr, x1, y1);
}

// Strokes one zigzag twice, a wide translucent halo under a thin white core. The noise is built
// here from the seed, so a bolt takes no draws from its caller's sequence, and callers get a
// different shape per frame by mixing the frame number into the seed.
void bolt(cairo_t* cr, double x0, double y0, double x1, double y1, int steps, double amp, std::uint32_t seed,
          double width) {
  Noise n(seed);
  zigzag(cr, x0, y0, x1, y1, steps, amp, n);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, electric.withAlpha(0.5));
  cairo_set_line_width(cr, width * 3);
  // The path has to survive this stroke: a plain cairo_stroke would clear it and leave nothing for
  // the white core. A width of 3 gives a halo 9 wide, so 3 of it shows on either side of the core.
  cairo_stroke_preserve(cr);
  setColour(cr, white);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A fish body facing left, centred, filling rx x ry.
void fishShape(cairo_t* cr, double cx, double cy, double rx, double ry, double tailPhase, const Colour& body,
               const Colour& fin) {
  // Both tail tips shift by the same amount, so the tail swings without changing its size. Over
  // four frames of a full cycle the shift is 0, +0.35 ry, 0 and -0.35 ry.
  double tail = std::sin(tailPhase) * ry * 0.35;
  cairo_move_to(cr, cx + rx * 0.7, cy);
  cairo_line_to(cr, cx + rx * 1.0, cy - ry * 0.75 + tail);
  cairo_line_to(cr, cx + rx * 1.0, cy + ry * 0.75 + tail);
  cairo_close_path(cr);
  fillStroke(cr, fin, ink, 3);
  // The body goes on after the tail to hide the joint: it reaches to cx + 0.75 rx, just past the
  // tail's point at cx + 0.7 rx.
  ellipse(cr, cx - rx * 0.1, cy, rx * 0.85, ry);
  fillStroke(cr, body, ink, 3);
  cairo_move_to(cr, cx - rx * 0.2, cy - ry * 0.9);
  // The back fin rises to 1.25 ry above the centre, beyond the body's own ry, so callers must
  // leave that much room. bigFish centres at 0.5 h with ry of 0.36 h, which puts the fin tip at
  // 0.05 h.
  cairo_line_to(cr, cx + rx * 0.25, cy - ry * 1.25);
  cairo_line_to(cr, cx + rx * 0.35, cy - ry * 0.75);
  cairo_close_path(cr);
  fillStroke(cr, fin, ink, 3);
  ellipse(cr, cx - rx * 0.2, cy + ry * 0.35, rx * 0.5, ry * 0.35);
  setColour(cr, body.shade(0.4));
  cairo_fill(cr);
  circle(cr, cx - rx * 0.58, cy - ry * 0.22, ry * 0.24);
  fillStroke(cr, white, ink, 2);
  // The pupil sits 0.04 rx further left than the white of the eye, so the fish looks the way it
  // swims.
  circle(cr, cx - rx * 0.62, cy - ry * 0.22, ry * 0.11);
  setColour(cr, ink);
  cairo_fill(cr);
}

// Draws the spikes first and the ball over them, so the ball covers their bases, which start at
// 0.8 r. The tips reach 1.28 r, so r must be chosen smaller than the space there is; the ball
// alone is drawn when spikes is 0.
void spikyBall(cairo_t* cr, double cx, double cy, double r, const Colour& body, int spikes) {
  for (int i = 0; i < spikes; ++i) {
    double a = i * tau / spikes;
    cairo_move_to(cr, cx + std::cos(a - 0.16) * r * 0.8, cy + std::sin(a - 0.16) * r * 0.8);
    cairo_line_to(cr, cx + std::cos(a) * r * 1.28, cy + std::sin(a) * r * 1.28);
    cairo_line_to(cr, cx + std::cos(a + 0.16) * r * 0.8, cy + std::sin(a + 0.16) * r * 0.8);
    cairo_close_path(cr);
    fillStroke(cr, steel.shade(0.2), ink, 2.5);
  }
  circle(cr, cx, cy, r);
  fillStroke(cr, body, ink, 3.5);
  ellipse(cr, cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.18);
  setColour(cr, white.withAlpha(0.6));
  cairo_fill(cr);
}

}  // namespace

// The cosine runs through half a turn: with 8 frames it is 1 at frame 0, 0 at frame 4 and about
// -0.92 at frame 7, after which the cycle restarts at 1. frames must not be 0. The lambda holds
// copies of the arguments, so the painter can be run long after this call has returned; the
// factories below capture in the same way.
Painter goldCoin(int frame, int frames) {
  return [=](cairo_t* cr, double w, double h) {
    coin(cr, w / 2, h / 2, std::min(w, h) / 2 - 2, std::cos(frame * M_PI / frames), true);
  };
}

// Uses the same cosine as goldCoin, so both coins turn in step when given the same frame count.
// The margin is 5 instead of 2, which makes this coin smaller: in a 40 x 40 box the radius is 15
// against 18.
Painter silverCoin(int frame, int frames) {
  return [=](cairo_t* cr, double w, double h) {
    coin(cr, w / 2, h / 2, std::min(w, h) / 2 - 5, std::cos(frame * M_PI / frames), false);
  };
}

// One value, t, drives growth, colours, smoke and fading. With 8 frames, frame 4 (t = 0.44) is the
// first with smoke and the last with the white core, frame 6 (0.67) is still orange, and frame 7
// (0.78) has turned grey.
Painter explosion(int frame, int frames, bool big) {
  return [=](cairo_t* cr, double w, double h) {
    double t = double(frame) / (frames + 1);  // every frame keeps something to show
    double R = std::min(w, h) / 2 - 2;
    // The square root makes the blast grow fast and then slow down: 0.35 R at t = 0, already 0.675
    // R at t = 0.25, and close to R at the end.
    double r = R * (0.35 + 0.65 * std::sqrt(t));
    // Full strength up to t = 0.6, then a straight fall that starts from exactly 1, so there is no
    // jump. At t = 0.78 it is about 0.56.
    double fade = t < 0.6 ? 1 : (1 - t) / 0.4;
    // The seed depends on big and not on the frame, so the frames of one explosion start from the
    // same sequence. The order of draws matters: adding or removing one changes the values used by
    // what is drawn after it.
    Noise n(17 + (big ? 100 : 0));
    // The shapes are collected in a group and faded together at the end. Giving each shape its own
    // alpha would let the smoke and the outer star show through whatever lies on top of them.
    cairo_push_group(cr);
    // smoke ring after the flash
    if (t > 0.4) {
      for (int i = 0; i < 9; ++i) {
        double a = i * tau / 9 + n.range(0, 0.5);
        circle(cr, w / 2 + std::cos(a) * r * 0.7, h / 2 + std::sin(a) * r * 0.7, r * 0.32);
        setColour(cr, grey.shade(0.3).withAlpha(0.8));
        cairo_fill(cr);
      }
    }
    star(cr, w / 2, h / 2, r, r * 0.62, 10, n.range(0, 30) + frame * 7);
    fillStroke(cr, t < 0.7 ? orange : grey, ink, std::max(2.0, R * 0.04));
    star(cr, w / 2, h / 2, r * 0.72, r * 0.45, 8, frame * 11.0);
    setColour(cr, t < 0.7 ? yellow : grey.shade(0.4));
    cairo_fill(cr);
    if (t < 0.5) {
      circle(cr, w / 2, h / 2, r * 0.35);
      setColour(cr, white);
      cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
      double a = n.range(0, tau), d = r * (0.9 + 0.35 * t);
      circle(cr, w / 2 + std::cos(a) * d, h / 2 + std::sin(a) * d, R * 0.06);
      setColour(cr, orange);
      cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
  };
}

// The tail flickers because the upper bulge follows the sine, and the lower bulge and the tip
// follow the cosine, so they are a quarter cycle apart. In a 100 x 100 box r is 30 and cx is 56:
// the nose is at 86 and the tail tip at 2, which uses nearly the whole width.
Painter flame(int frame, int frames) {
  return [=](cairo_t* cr, double w, double h) {
    double ph = frame * tau / frames;
    double r = std::min(w, h) * 0.3;
    double cx = w * 0.56, cy = h / 2;
    // a fireball heading right with a licking tail
    cairo_move_to(cr, cx + r, cy);
    // The two curves must share the tail tip, so the end point here is also where the next curve
    // begins.
    cairo_curve_to(cr, cx + r, cy - r * 1.1, cx - r * 0.6, cy - r * (1.1 + 0.2 * std::sin(ph)), cx - r * 1.8,
                   cy - r * 0.2 * std::cos(ph));
    cairo_curve_to(cr, cx - r * 0.6, cy + r * (1.1 + 0.2 * std::cos(ph)), cx + r, cy + r * 1.1, cx + r, cy);
    cairo_close_path(cr);
    fillStroke(cr, red, ink, 2.5);
    ellipse(cr, cx + r * 0.1, cy, r * 0.8, r * 0.68);
    setColour(cr, orange);
    cairo_fill(cr);
    ellipse(cr, cx + r * 0.3, cy, r * 0.45, r * 0.4);
    setColour(cr, yellow);
    cairo_fill(cr);
  };
}

// The four blobs form one path that is filled once, so a translucent colour does not get darker
// where they overlap. A blob reaches at most 0.35 r + 0.62 r = 0.97 r from the middle and so stays
// in the box. The variant number picks the arrangement through the seed.
Painter smokePuff(int variant, Colour colour) {
  return [=](cairo_t* cr, double w, double h) {
    Noise n(variant * 31 + 7);
    double r = std::min(w, h) / 2 - 2;
    for (int i = 0; i < 4; ++i) {
      double a = n.range(0, tau), d = r * 0.35;
      circle(cr, w / 2 + std::cos(a) * d, h / 2 + std::sin(a) * d, r * n.range(0.45, 0.62));
    }
    setColour(cr, colour);
    cairo_fill(cr);
    circle(cr, w / 2 - r * 0.25, h / 2 - r * 0.25, r * 0.25);
    setColour(cr, white.withAlpha(0.35));
    cairo_fill(cr);
  };
}

Painter seaMine() {
  return [=](cairo_t* cr, double w, double h) {
    // Dividing by 1.32 leaves room for the spikes, which reach 1.28 r. In a box of 132 r is 50,
    // the tips are at 64 from the centre, and 2 remain for the outline.
    double r = std::min(w, h) / 2 / 1.32;
    spikyBall(cr, w / 2, h / 2, r, Colour::hex(0x3a4856), 10);
    circle(cr, w / 2, h / 2, r * 0.28);
    fillStroke(cr, red, ink, 2);
  };
}

// The frame moves the fish's tail and nothing else; the mine and the spots stay put. The mine
// reaches down to 0.35 h while the fish's body starts at 0.26 h, so it must be drawn after the
// fish to sit in front of its back.
Painter fishMine(int frame, int frames, bool spotted) {
  return [=](cairo_t* cr, double w, double h) {
    double ph = frame * tau / frames;
    Colour body = spotted ? purple : orange;
    fishShape(cr, w * 0.5, h * 0.56, w * 0.42, h * 0.3, ph, body, body.shade(-0.25));
    // the mine the fish carries on its back
    spikyBall(cr, w * 0.45, h * 0.22, h * 0.13, Colour::hex(0x3a4856), 8);
    if (spotted)
      for (int i = 0; i < 3; ++i) {
        circle(cr, w * (0.42 + i * 0.12), h * 0.6, h * 0.05);
        setColour(cr, yellow);
        cairo_fill(cr);
      }
  };
}

Painter bigFish(int frame, int frames) {
  return [=](cairo_t* cr, double w, double h) {
    double ph = frame * tau / frames;
    fishShape(cr, w * 0.48, h * 0.5, w * 0.45, h * 0.36, ph, teal, teal.shade(-0.3));
    // teeth
    for (int i = 0; i < 4; ++i) {
      // Teeth are 0.025 w wide and set 0.035 w apart, which leaves a gap of 0.01 w. They hang from
      // 0.6 h, inside the body, so they have to follow fishShape.
      cairo_move_to(cr, w * (0.12 + i * 0.035), h * 0.6);
      cairo_line_to(cr, w * (0.13 + i * 0.035), h * 0.66);
      cairo_line_to(cr, w * (0.145 + i * 0.035), h * 0.6);
      cairo_close_path(cr);
      fillStroke(cr, white, ink, 1.5);
    }
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, w * (0.4 + i * 0.08), h * 0.34);
      cairo_line_to(cr, w * (0.44 + i * 0.08), h * 0.5);
      setColour(cr, teal.shade(-0.4));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  };
}

Painter propellerBlade(int kind, int frame) {
  return [=](cairo_t* cr, double w, double h) {
    // kind 1: two arms through the centre; 2: one arm up from the centre; 3: a cross
    double cx = w / 2, cy = h / 2;
    // A kind other than 1 or 2 is treated as the cross, here and in the choices of arms and hub
    // below.
    Colour body = kind == 1 ? red : (kind == 2 ? orange : purple);
    // Draws an arm pointing up from the origin, after moving the origin to the hub and turning the
    // axes. The save and restore around it keep the next arm from adding its angle to this one.
    // The lambda captures by reference, which is fine while it is used inside this painter call.
    auto arm = [&](double angle, double len, double thick) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, angle);
      cairo_move_to(cr, -thick * 0.35, 0);
      cairo_curve_to(cr, -thick * 0.7, -len * 0.35, -thick * 0.55, -len * 0.85, 0, -len);
      cairo_curve_to(cr, thick * 0.55, -len * 0.85, thick * 0.7, -len * 0.35, thick * 0.35, 0);
      cairo_close_path(cr);
      fillStroke(cr, body, ink, 3);
      cairo_move_to(cr, 0, -len * 0.15);
      cairo_line_to(cr, 0, -len * 0.9);
      setColour(cr, body.shade(0.45));
      cairo_set_line_width(cr, thick * 0.16);
      cairo_stroke(cr);
      // warning stripes near the tip
      for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, -thick * 0.5, -len * (0.78 - i * 0.1), thick, len * 0.04);
        setColour(cr, yellow);
        cairo_fill(cr);
      }
      cairo_restore(cr);
    };
    // the three frames wobble the motion blur behind the arms
    double blur = (frame - 2) * 0.05;
    if (kind == 1) {
      double len = h / 2 - 3, thick = w * 0.8;
      for (double a : {blur, M_PI + blur}) arm(a, len, thick);
    } else if (kind == 2) {
      arm(blur, h / 2 - 3, w * 0.8);
    } else {
      // The cross must fit both ways, so its length comes from the smaller side, while the other
      // kinds take theirs from the height. Its thickness of 36 is fixed and does not scale with
      // the box.
      double len = std::min(w, h) / 2 - 3;
      for (int i = 0; i < 4; ++i) arm(i * M_PI / 2 + blur, len, 36);
    }
    // Drawn after the arms to cover the place where they meet. The cross gets a smaller share
    // because its box is as wide as the arms span, whereas the other kinds take 0.3 of what is
    // normally the narrow side.
    circle(cr, cx, cy, std::min(w, h) * (kind == 3 ? 0.09 : 0.3));
    fillStroke(cr, steel, ink, 3);
    circle(cr, cx, cy, std::min(w, h) * (kind == 3 ? 0.035 : 0.12));
    setColour(cr, silver);
    cairo_fill(cr);
  };
}

Painter barrier(int frame, int frames) {
  return [=](cairo_t* cr, double w, double h) {
    (void)frames;
    double post = w * 0.9, ph = h * 0.12;
    auto emitter = [&](double y, bool top) {
      roundedRect(cr, (w - post) / 2, y, post, ph, 8);
      fillStroke(cr, steel, ink, 3);
      circle(cr, w / 2, top ? y + ph : y, post * 0.22);
      fillStroke(cr, electric, ink, 2.5);
      cairo_rectangle(cr, (w - post) / 2 + 4, y + ph * 0.35, post - 8, ph * 0.2);
      setColour(cr, yellow);
      cairo_fill(cr);
    };
    // The beam's ends lie just past the inner edges of the emitters. With w = 40 and h = 200, post
    // is 36 and ph is 24, so the beam runs from 27.6 to 172.4.
    double y0 = ph + post * 0.1, y1 = h - ph - post * 0.1;
    // a soft glow column, then two crackling bolts that change every frame
    cairo_rectangle(cr, w * 0.25, y0, w * 0.5, y1 - y0);
    setColour(cr, electric.withAlpha(0.25));
    cairo_fill(cr);
    // The number of kinks follows the length of the beam, about one per 18 units here and one per
    // 24 for the second bolt, so tall barriers do not get stretched zigzags. A beam of 144.8 gives
    // 8 and 6 steps.
    bolt(cr, w / 2, y0, w / 2, y1, int((y1 - y0) / 18), w * 0.22, 101 + frame * 7, 3);
    bolt(cr, w / 2, y0, w / 2, y1, int((y1 - y0) / 24), w * 0.3, 503 + frame * 13, 1.6);
    // The emitters come last so that their lamps hide the bolt ends. In the 40 x 200 example the
    // upper lamp is centred at y = 26 with a radius of about 8 and covers the start at 27.6.
    emitter(2, true);
    emitter(h - ph - 2, false);
  };
}

Painter torpedo(int frame, int frames) {
  return [=](cairo_t* cr, double w, double h) {
    double cy = h / 2, r = h * 0.3;
    // nose on the left: it travels leftwards
    cairo_move_to(cr, w * 0.08 + r, cy - r);
    cairo_line_to(cr, w * 0.82, cy - r);
    cairo_line_to(cr, w * 0.82, cy + r);
    cairo_line_to(cr, w * 0.08 + r, cy + r);
    // Cairo's angles grow from right towards down, so going from a quarter turn to three quarters
    // passes through the left side. The arc starts where the lower edge ended and gives the round
    // nose.
    cairo_arc(cr, w * 0.08 + r, cy, r, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
    fillStroke(cr, Colour::hex(0x50606e), ink, 3);
    cairo_rectangle(cr, w * 0.3, cy - r, w * 0.06, 2 * r);
    setColour(cr, red);
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.16, cy - r * 0.5, w * 0.6, r * 0.3);
    setColour(cr, white.withAlpha(0.3));
    cairo_fill(cr);
    // fins and the spinning screw at the tail
    cairo_move_to(cr, w * 0.72, cy - r);
    cairo_line_to(cr, w * 0.84, cy - r * 1.6);
    cairo_line_to(cr, w * 0.86, cy - r);
    cairo_close_path(cr);
    cairo_move_to(cr, w * 0.72, cy + r);
    cairo_line_to(cr, w * 0.84, cy + r * 1.6);
    cairo_line_to(cr, w * 0.86, cy + r);
    cairo_close_path(cr);
    fillStroke(cr, red, ink, 2.5);
    // A turning screw seen from the side changes in height. The absolute value lets half a turn
    // serve as the whole loop, and the floor of 0.25 keeps the screw visible when edge-on: four
    // frames give 1, 0.71, 0.25 and 0.71.
    double s = std::cos(frame * M_PI / frames);
    ellipse(cr, w * 0.9, cy, w * 0.03, r * 1.3 * std::max(0.25, std::fabs(s)));
    fillStroke(cr, gold, ink, 2);
    cairo_rectangle(cr, w * 0.82, cy - r * 0.25, w * 0.08, r * 0.5);
    fillStroke(cr, steel, ink, 2);
  };
}

Painter depthBomb() {
  return [=](cairo_t* cr, double w, double h) {
    roundedRect(cr, w * 0.12, h * 0.12, w * 0.76, h * 0.76, w * 0.18);
    fillStroke(cr, Colour::hex(0x3d4b59), ink, 3.5);
    // The bands are 8 units high whatever the box size and centred on 30% and 70% of the height,
    // leaving the middle free for the mark.
    for (double y : {0.3, 0.7}) {
      cairo_rectangle(cr, w * 0.1, h * y - 4, w * 0.8, 8);
      fillStroke(cr, yellow, ink, 2);
    }
    cairo_rectangle(cr, w * 0.4, h * 0.02, w * 0.2, h * 0.1);
    fillStroke(cr, steel, ink, 2.5);
    text(cr, "!", w / 2, h / 2, h * 0.3, red, ink, 3);
  };
}

Painter delayMine(int stage) {
  // stage 0 is the idle bomb; 3..8 light up the fuse towards the blast
  return [=](cairo_t* cr, double w, double h) {
    double r = std::min(w, h) * 0.36;
    // Heat runs from 1/6 at stage 3 to 1 at stage 8, and moves the body from dark blue-grey to
    // red. It is added straight to the colour channels, so stages above 8 would push red past its
    // range.
    double heat = stage == 0 ? 0 : (stage - 2) / 6.0;
    Colour body = Colour{0.24 + 0.7 * heat, 0.28 - 0.1 * heat, 0.34 - 0.15 * heat, 1};
    spikyBall(cr, w / 2, h / 2 + r * 0.1, r, body, 8);
    // Counts the lamps that are on: 1 at stage 3, 6 at stage 8. It must stay in step with the six
    // lamps of the loop below and with the heat above.
    int lit = stage == 0 ? 0 : stage - 2;
    for (int i = 0; i < 6; ++i) {
      // Spreads the lamps evenly around the upward direction: i - 2.5 goes from -2.5 to 2.5, which
      // is 0.8 radians to either side.
      double a = -M_PI / 2 + (i - 2.5) * 0.32;
      circle(cr, w / 2 + std::cos(a) * r * 0.6, h / 2 + r * 0.1 + std::sin(a) * r * 0.6, r * 0.09);
      setColour(cr, i < lit ? yellow : ink.withAlpha(0.6));
      cairo_fill(cr);
    }
    if (stage > 0) spark(cr, w / 2, h / 2 - r * 1.05, r * (0.3 + 0.05 * stage), yellow);
  };
}

// Gives one of two separate layers: the back is a translucent disc with a plain rim, the front a
// dashed ring with arrowheads and nothing in its middle.
Painter blastRing(bool front) {
  return [=](cairo_t* cr, double w, double h) {
    double r = std::min(w, h) / 2 - 4;
    if (!front) {
      circle(cr, w / 2, h / 2, r);
      setColour(cr, red.withAlpha(0.16));
      cairo_fill_preserve(cr);
      setColour(cr, red.withAlpha(0.55));
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      return;
    }
    double dashes[] = {26, 18};
    cairo_set_dash(cr, dashes, 2, 0);
    circle(cr, w / 2, h / 2, r - 3);
    setColour(cr, orange);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The dash pattern belongs to the drawing state and outlives the stroke, so without this reset
    // the outlines of the arrowheads would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < 4; ++i) {
      double a = i * M_PI / 2;
      cairo_save(cr);
      cairo_translate(cr, w / 2 + std::cos(a) * (r - 3), h / 2 + std::sin(a) * (r - 3));
      // The arrowhead is drawn pointing right; the extra quarter turn lays it along the ring. At a
      // = 0, the rightmost point, it points down, so the four of them run clockwise.
      cairo_rotate(cr, a + M_PI / 2);
      cairo_move_to(cr, -10, -8);
      cairo_line_to(cr, 10, 0);
      cairo_line_to(cr, -10, 8);
      cairo_close_path(cr);
      fillStroke(cr, yellow, ink, 2);
      cairo_restore(cr);
    }
  };
}

Painter tower(bool hanging) {
  return [=](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    if (hanging) {  // drawn upside down: it hangs from above and fires downwards
      // Maps y to h - y, so the drawing code below can be written for the standing tower alone.
      // With h = 200 the cannon's top at y = 2 ends up at 198.
      cairo_translate(cr, 0, h);
      cairo_scale(cr, 1, -1);
    }
    // a lighthouse-like gun tower standing on a rock
    cairo_move_to(cr, w * 0.05, h - 2);
    cairo_curve_to(cr, w * 0.1, h * 0.84, w * 0.9, h * 0.84, w * 0.95, h - 2);
    cairo_close_path(cr);
    fillStroke(cr, Colour::hex(0x7b6a58), ink, 3);
    cairo_move_to(cr, w * 0.22, h * 0.88);
    cairo_line_to(cr, w * 0.32, h * 0.25);
    cairo_line_to(cr, w * 0.68, h * 0.25);
    cairo_line_to(cr, w * 0.78, h * 0.88);
    cairo_close_path(cr);
    fillStroke(cr, white, ink, 3);
    for (double y : {0.4, 0.62}) {
      cairo_move_to(cr, w * (0.3 - (y - 0.25) * 0.15), h * y);
      cairo_line_to(cr, w * (0.7 + (y - 0.25) * 0.15), h * y);
      cairo_line_to(cr, w * (0.71 + (y - 0.25) * 0.15), h * (y + 0.09));
      cairo_line_to(cr, w * (0.29 - (y - 0.25) * 0.15), h * (y + 0.09));
      cairo_close_path(cr);
      setColour(cr, red);
      cairo_fill(cr);
    }
    roundedRect(cr, w * 0.18, h * 0.13, w * 0.64, h * 0.13, 6);
    fillStroke(cr, steel, ink, 3);
    // the cannon pointing up
    roundedRect(cr, w * 0.4, h * 0.01, w * 0.2, h * 0.14, 4);
    fillStroke(cr, Colour::hex(0x39434d), ink, 3);
    circle(cr, w * 0.5, h * 0.19, w * 0.09);
    fillStroke(cr, yellow, ink, 2);
    cairo_restore(cr);
  };
}

// The kind is compared in two places, for the ring colour and for the symbol, and a new kind needs
// both. A name that matches none gets the deep sky ring and the shield.
Painter item(const std::string& kind) {
  return [=](cairo_t* cr, double w, double h) {
    double r = std::min(w, h) / 2 - 3, cx = w / 2, cy = h / 2;
    Colour ring = kind == "magnet"    ? red
                  : kind == "double"  ? gold
                  : kind == "speedup" ? green
                  : kind == "recover" ? orange
                                      : skyDeep;
    circle(cr, cx, cy, r);
    // The stroke that follows outlines this same circle, so it relies on the path still being
    // current after the gradient fill.
    fillVertical(cr, 0, h, white, ring.shade(0.55));
    setColour(cr, ink);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    circle(cr, cx, cy, r - 6);
    setColour(cr, ring);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (kind == "magnet") {
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, cy - r * 0.05, r * 0.42, M_PI, 2 * M_PI);
      cairo_line_to(cr, cx + r * 0.42, cy + r * 0.45);
      cairo_line_to(cr, cx + r * 0.16, cy + r * 0.45);
      cairo_line_to(cr, cx + r * 0.16, cy - r * 0.05);
      // The inner arch must run backwards over the top, from the right leg to the left. cairo_arc
      // with the same angles would go through the bottom and close the gap between the legs.
      cairo_arc_negative(cr, cx, cy - r * 0.05, r * 0.16, 0, M_PI);
      cairo_line_to(cr, cx - r * 0.16, cy + r * 0.45);
      cairo_line_to(cr, cx - r * 0.42, cy + r * 0.45);
      cairo_close_path(cr);
      fillStroke(cr, red, ink, 3);
      cairo_rectangle(cr, cx - r * 0.42, cy + r * 0.25, r * 0.26, r * 0.2);
      cairo_rectangle(cr, cx + r * 0.16, cy + r * 0.25, r * 0.26, r * 0.2);
      fillStroke(cr, silver, ink, 2);
    } else if (kind == "double") {
      text(cr, "x2", cx, cy, r * 1.05, gold, ink, r * 0.16);
    } else if (kind == "speedup") {
      cairo_move_to(cr, cx + r * 0.15, cy - r * 0.7);
      cairo_line_to(cr, cx - r * 0.4, cy + r * 0.1);
      cairo_line_to(cr, cx - r * 0.02, cy + r * 0.1);
      cairo_line_to(cr, cx - r * 0.18, cy + r * 0.72);
      cairo_line_to(cr, cx + r * 0.42, cy - r * 0.12);
      cairo_line_to(cr, cx + r * 0.04, cy - r * 0.12);
      cairo_close_path(cr);
      fillStroke(cr, yellow, ink, 3);
    } else if (kind == "recover") {
      for (int i = 0; i < 3; ++i) {
        double x = cx - r * 0.36 + i * r * 0.36;
        roundedRect(cr, x - r * 0.11, cy - r * 0.45, r * 0.22, r * 0.8, r * 0.11);
        fillStroke(cr, gold, ink, 2.5);
        cairo_rectangle(cr, x - r * 0.11, cy + r * 0.2, r * 0.22, r * 0.15);
        setColour(cr, goldDark);
        cairo_fill(cr);
      }
    } else {  // shield
      cairo_move_to(cr, cx, cy - r * 0.65);
      cairo_curve_to(cr, cx + r * 0.35, cy - r * 0.45, cx + r * 0.55, cy - r * 0.5, cx + r * 0.55, cy - r * 0.5);
      cairo_curve_to(cr, cx + r * 0.6, cy + r * 0.15, cx + r * 0.3, cy + r * 0.5, cx, cy + r * 0.7);
      cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.5, cx - r * 0.6, cy + r * 0.15, cx - r * 0.55, cy - r * 0.5);
      cairo_curve_to(cr, cx - r * 0.55, cy - r * 0.5, cx - r * 0.35, cy - r * 0.45, cx, cy - r * 0.65);
      cairo_close_path(cr);
      fillStroke(cr, sky, ink, 3);
      star(cr, cx, cy, r * 0.28, r * 0.12, 5);
      setColour(cr, white);
      cairo_fill(cr);
    }
    ellipse(cr, cx - r * 0.35, cy - r * 0.55, r * 0.25, r * 0.12);
    setColour(cr, white.withAlpha(0.8));
    cairo_fill(cr);
  };
}

// Twelve rays, each 0.24 radians wide, and a disc of 0.55 r share one path and one fill, so the
// light is not laid down twice where they meet. The gradient sets its own alpha, 0.9 in the middle
// to 0 at the rim; the alpha of the colour passed in is not used.
Painter glow(Colour colour) {
  return [=](cairo_t* cr, double w, double h) {
    double r = std::min(w, h) / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    for (int i = 0; i < 12; ++i) {
      double a = i * tau / 12;
      cairo_move_to(cr, w / 2, h / 2);
      cairo_arc(cr, w / 2, h / 2, r, a - 0.12, a + 0.12);
      cairo_close_path(cr);
    }
    circle(cr, w / 2, h / 2, r * 0.55);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // Cairo's context holds its own reference to the source, so this gives up ours; without it a
    // pattern would leak on each run.
    cairo_pattern_destroy(p);
  };
}

Painter warningSign(int frame) {
  return [=](cairo_t* cr, double w, double h) {
    // The sign shrinks by 12% of its full size per frame: 1, 0.88, 0.76 for frames 0, 1 and 2. The
    // text and the triangle are both sized from s and so shrink together.
    double pulse = 1 - 0.12 * frame;
    double s = std::min(w, h) * pulse;
    double cx = w / 2, cy = h / 2 + s * 0.04;
    cairo_move_to(cr, cx, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.5, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.42);
    cairo_close_path(cr);
    fillStroke(cr, frame == 1 ? orange : yellow, ink, 5);
    text(cr, "!", cx, cy + s * 0.1, s * 0.5, ink, ink, 0);
  };
}

Painter rain(int frame) {
  return [=](cairo_t* cr, double w, double h) {
    // The fixed seed gives the same drops in each frame, so that they appear to fall instead of
    // flickering. The loop has to take the same number of draws per drop whatever the frame.
    Noise n(4242);
    for (int i = 0; i < 140; ++i) {
      // Drops lean left by 0.3 of their height on the way down, so the starting range is wider by
      // 0.3 h; otherwise the lower right corner would stay dry.
      double x = n.range(0, w + h * 0.3), y0 = n.range(0, h), len = n.range(8, 15);
      // Moves a drop down a fifth of the height per frame and wraps it to the top, so the
      // animation repeats after five frames. With h = 100, a drop starting at 70 is at 110 - 100 =
      // 10 in frame 2.
      double y = std::fmod(y0 + frame * h / 5, h);
      cairo_move_to(cr, x - y * 0.3, y);
      cairo_line_to(cr, x - (y + len) * 0.3, y + len);
      setColour(cr, Colour::hex(0xdcefff, n.range(0.5, 0.85)));
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
    }
  };
}

Painter lightning(int frame) {
  return [=](cairo_t* cr, double w, double h) {
    // frame 1 a full flash with a bolt, 2 a weaker flash, 3 a fading after-image
    static const double flash[] = {0.55, 0.3, 0.1};
    cairo_rectangle(cr, 0, 0, w, h);
    // The frame indexes a table of three, so it must be 1, 2 or 3.
    setColour(cr, Colour::hex(0xeaf6ff, flash[frame - 1]));
    cairo_fill(cr);
    double x = w * (0.35 + 0.15 * frame);
    // The bolt thins out as the flash fades: for w = 568 the widths are 6, 4 and 2. The floor of 1
    // keeps it visible on small pictures.
    double width = std::max(1.0, w / 284 * (4 - frame));
    bolt(cr, x, 0, x - w * 0.08, h * 0.85, 14, w * 0.035, 77 + frame, width);
    bolt(cr, x - w * 0.03, h * 0.35, x + w * 0.09, h * 0.62, 6, w * 0.02, 91 + frame, width * 0.6);
  };
}

Painter tutorialTarget() {
  return [=](cairo_t* cr, double w, double h) {
    double r = std::min(w, h) / 2 - 4;
    static const Colour rings[] = {red, white, red, white};
    for (int i = 0; i < 4; ++i) {
      // Goes from the largest disc to the smallest, with radii of 1, 0.78, 0.56 and 0.34 r, as a
      // later disc covers the middle of the one before and leaves a ring.
      circle(cr, w / 2, h / 2, r * (1 - i * 0.22));
      fillStroke(cr, rings[i], ink, 3);
    }
    star(cr, w / 2, h / 2 + r * 0.03, r * 0.3, r * 0.13, 5);
    fillStroke(cr, yellow, ink, 2.5);
  };
}

Painter targetGlow() { return glow(yellow); }

Painter steeringBase() {
  return [=](cairo_t* cr, double w, double h) {
    // The corner radius is half the inner width, which turns the ends into half circles as long as
    // the box is at least as high as it is wide.
    roundedRect(cr, 4, 4, w - 8, h - 8, w / 2 - 4);
    setColour(cr, ink.withAlpha(0.35));
    cairo_fill_preserve(cr);
    setColour(cr, white.withAlpha(0.7));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 1; i < 8; ++i) {
      double y = h * i / 8;
      cairo_move_to(cr, w * 0.3, y);
      cairo_line_to(cr, w * 0.7, y);
      setColour(cr, white.withAlpha(0.35));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    for (int s = -1; s <= 1; s += 2) {
      // s is the direction an arrowhead points in. For s = -1 the tip is at 12 and the base at 26,
      // pointing up; for s = 1 they mirror this at the bottom edge.
      double y = s < 0 ? 16 : h - 16;
      cairo_move_to(cr, w / 2, y + s * 4);
      cairo_line_to(cr, w / 2 - 12, y - s * 10);
      cairo_line_to(cr, w / 2 + 12, y - s * 10);
      cairo_close_path(cr);
      setColour(cr, white.withAlpha(0.8));
      cairo_fill(cr);
    }
  };
}

Painter steeringKnob() {
  return [=](cairo_t* cr, double w, double h) {
    double r = std::min(w, h) / 2 - 3;
    circle(cr, w / 2, h / 2, r);
    fillVertical(cr, 0, h, yellow, orange);
    setColour(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    drawPlaneGlyph(cr, w / 2, h / 2, r * 1.3, white);
  };
}

Painter stickHint(int frame) {
  return [=](cairo_t* cr, double w, double h) {
    // an arrow pointing up that climbs as the frames go on
    double shift = (frame - 1) * h * 0.08;
    for (int k = 0; k < 2; ++k) {
      // The first chevron starts at 0.22 h in frame 1 and climbs 0.08 h per frame, to 0.06 h in
      // frame 3; a fourth frame would cross the top edge. The second follows 0.28 h lower and
      // paler, while the stem below stays still.
      double top = h * 0.1 + k * h * 0.28 - shift + h * 0.12;
      cairo_move_to(cr, w / 2, top);
      cairo_line_to(cr, w * 0.92, top + w * 0.42);
      cairo_line_to(cr, w * 0.66, top + w * 0.42);
      cairo_line_to(cr, w * 0.5, top + w * 0.26);
      cairo_line_to(cr, w * 0.34, top + w * 0.42);
      cairo_line_to(cr, w * 0.08, top + w * 0.42);
      cairo_close_path(cr);
      fillStroke(cr, yellow.withAlpha(1 - 0.25 * k), ink, 3);
    }
    roundedRect(cr, w * 0.4, h * 0.62, w * 0.2, h * 0.36, 6);
    fillStroke(cr, yellow, ink, 3);
  };
}

Painter pointingHand() {
  return [=](cairo_t* cr, double w, double h) {
    // the finger tip sits at the top-left corner
    cairo_save(cr);
    cairo_translate(cr, 4, 4);
    // Turns the hand about the finger tip, so the tip stays near the corner while the palm swings
    // down and to the right, into the box.
    cairo_rotate(cr, -0.55);
    roundedRect(cr, -9, 0, 18, h * 0.5, 9);
    fillStroke(cr, cream, ink, 3);
    roundedRect(cr, -14, h * 0.35, w * 0.55, h * 0.5, 16);
    fillStroke(cr, cream, ink, 3);
    cairo_restore(cr);
  };
}

Painter tiltPrompt(bool up) {
  return [=](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, up ? -0.35 : 0.35);
    roundedRect(cr, -w * 0.38, -h * 0.22, w * 0.76, h * 0.44, 18);
    fillStroke(cr, ink.shade(0.2), ink, 4);
    roundedRect(cr, -w * 0.32, -h * 0.16, w * 0.64, h * 0.32, 8);
    setColour(cr, sky);
    cairo_fill(cr);
    drawPlaneGlyph(cr, 0, 0, h * 0.3, red);
    cairo_restore(cr);
    // The arrow is drawn after the restore, so it stays upright beside the tilted device.
    double y0 = up ? h * 0.9 : h * 0.1, y1 = up ? h * 0.12 : h * 0.88;
    cairo_move_to(cr, w * 0.9, y0);
    cairo_line_to(cr, w * 0.9, y1);
    setColour(cr, ink);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    // The line is laid out again because the stroke above cleared the path. The 6-wide yellow over
    // the 12-wide ink leaves a 3-wide border on both sides.
    cairo_move_to(cr, w * 0.9, y0);
    cairo_line_to(cr, w * 0.9, y1);
    setColour(cr, yellow);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    double d = up ? -1 : 1;
    // d is the pointing direction. With h = 200 the upward arrow has y1 = 24, its tip at 12 and
    // its base at 36.
    cairo_move_to(cr, w * 0.9, y1 + d * 12);
    cairo_line_to(cr, w * 0.9 - 16, y1 - d * 12);
    cairo_line_to(cr, w * 0.9 + 16, y1 - d * 12);
    cairo_close_path(cr);
    fillStroke(cr, yellow, ink, 3);
  };
}

// Composes the help picture from the other painters. They draw into a box at the origin, so each
// is moved into place first, and the save and restore around it keeps the offsets from adding up.
// The board goes first because it lies under everything else.
Painter controlHelp(bool tilt) {
  return [=](cairo_t* cr, double w, double h) {
    board(cream, sky, true)(cr, w, h);
    if (tilt) {
      cairo_save(cr);
      cairo_translate(cr, w * 0.1, h * 0.25);
      tiltPrompt(true)(cr, w * 0.8, h * 0.3);
      cairo_restore(cr);
      cairo_save(cr);
      cairo_translate(cr, w * 0.1, h * 0.6);
      tiltPrompt(false)(cr, w * 0.8, h * 0.3);
      cairo_restore(cr);
    } else {
      cairo_save(cr);
      cairo_translate(cr, w * 0.12, h * 0.2);
      steeringBase()(cr, w * 0.2, h * 0.7);
      cairo_restore(cr);
      cairo_save(cr);
      cairo_translate(cr, w * 0.12, h * 0.4);
      // The width is passed for both sides to give the knob a square box, centred across the base,
      // which has the same width.
      steeringKnob()(cr, w * 0.2, w * 0.2);
      cairo_restore(cr);
      cairo_save(cr);
      cairo_translate(cr, w * 0.24, h * 0.47);
      pointingHand()(cr, w * 0.3, h * 0.2);
      cairo_restore(cr);
      drawPlaneGlyph(cr, w * 0.66, h * 0.3, w * 0.4, red);
      cairo_move_to(cr, w * 0.66, h * 0.4);
      cairo_curve_to(cr, w * 0.8, h * 0.5, w * 0.8, h * 0.6, w * 0.66, h * 0.72);
      setColour(cr, ink);
      cairo_set_line_width(cr, 6);
      double dash[] = {14, 10};
      cairo_set_dash(cr, dash, 2, 0);
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
    }
  };
}

Painter dashOffer() {
  return [=](cairo_t* cr, double w, double h) {
    panel(cr, 2, 2, w - 4, h - 4, 24, orange, 5);
    drawIcon(cr, Icon::Rocket, w * 0.5, h * 0.32, h * 0.45, red);
    // The coin's centre at 0.75 h is the middle of this bar, which spans 0.6 h to 0.9 h. The coin
    // sits at its left end and the rest of the bar is left clear.
    roundedRect(cr, w * 0.12, h * 0.6, w * 0.76, h * 0.3, h * 0.15);
    setColour(cr, ink.withAlpha(0.45));
    cairo_fill(cr);
    coin(cr, w * 0.24, h * 0.75, h * 0.11, 1, true);
  };
}

Painter pauseButton() { return roundButton(skyDeep, Icon::Pause); }

Painter shootButton(bool pressed) {
  return [=](cairo_t* cr, double w, double h) {
    double r = std::min(w, h) / 2 - 4;
    circle(cr, w / 2, h / 2, r);
    setColour(cr, (pressed ? orange : red).withAlpha(0.85));
    cairo_fill_preserve(cr);
    setColour(cr, ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    circle(cr, w / 2, h / 2, r * 0.72);
    setColour(cr, white.withAlpha(pressed ? 0.9 : 0.6));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
      double a = i * M_PI / 2;
      cairo_move_to(cr, w / 2 + std::cos(a) * r * 0.45, h / 2 + std::sin(a) * r * 0.45);
      cairo_line_to(cr, w / 2 + std::cos(a) * r * 0.9, h / 2 + std::sin(a) * r * 0.9);
      // Sets no colour of its own: the cross lines use the white chosen for the inner ring, so
      // they brighten with it when pressed. A colour change between the two would affect both.
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    }
    circle(cr, w / 2, h / 2, r * 0.16);
    setColour(cr, yellow);
    cairo_fill(cr);
  };
}

// The pointed left end is the trail, fading in from transparent to solid at 60% of the width, and
// the round right end is the nose. The height must not exceed about 1.1 times the width, or the
// straight upper edge would run backwards.
Painter bullet() {
  return [=](cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 2, h / 2);
    cairo_line_to(cr, w * 0.45, 2);
    cairo_line_to(cr, w - h / 2, 2);
    cairo_arc(cr, w - h / 2, h / 2, h / 2 - 2, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, w * 0.45, h - 2);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.85, 0.2, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.9, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
}

Painter ammoIcon() {
  return [=](cairo_t* cr, double w, double h) {
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, w / 2 - 1.5);
    fillStroke(cr, gold, ink, 2);
    cairo_rectangle(cr, 2, h * 0.7, w - 4, h * 0.12);
    setColour(cr, goldDark);
    cairo_fill(cr);
  };
}

// A kind other than "coin" or "silver" gives the flag. The coins are drawn with a turn value of 1,
// the same as frame 0 of the spinning coins.
Painter hudIcon(const std::string& kind) {
  return [=](cairo_t* cr, double w, double h) {
    if (kind == "coin")
      coin(cr, w / 2, h / 2, std::min(w, h) / 2 - 2, 1, true);
    else if (kind == "silver")
      coin(cr, w / 2, h / 2, std::min(w, h) / 2 - 6, 1, false);
    else
      drawIcon(cr, Icon::Flag, w / 2, h / 2, std::min(w, h) - 4, green);
  };
}

Painter fillerStrip() {
  return [=](cairo_t* cr, double w, double h) {
    // The strip above the play band on taller screens. Its top is clear, so the backdrop's
    // sky goes on behind it; below lies the upper part of the cloud ceiling, in the
    // ceiling's own colours. Its underside is a row of close puffs that reach the bottom
    // edge: over the ceiling's clouds they join them, over a gap between two of them they
    // end as a cloud does, never in a straight line.
    const Colour body = Colour::hex(0xe3f3fd);
    const double base = h * 0.55;
    Noise n(23);
    for (int i = 0; i < 9; ++i) {  // a few thin cloudlets drifting higher up
      double x = n.range(0, w), y = n.range(h * 0.12, h * 0.34), r = n.range(h * 0.05, h * 0.1);
      for (int k = -1; k <= 1; ++k) circle(cr, x + k * r * 1.3, y + (k ? r * 0.3 : 0), k ? r * 0.8 : r);
      setColour(cr, white.withAlpha(0.55));
      cairo_fill(cr);
    }
    // Also fixes the height of the filling rectangle below: with h = 100 it spans 55 to 70 and
    // joins the upper puffs to those of the underside.
    const double under = h * 0.3;  // the underside puffs' radius
    // From here on the shapes pile up in one path that is filled once at the end, so the cloud
    // shows no seams. The start left of 0 and the limit beyond w keep both side edges covered.
    for (double x = -h * 0.1; x < w + h * 0.3; x += h * n.range(0.28, 0.4))
      circle(cr, x, base + n.range(-4, 8), h * n.range(0.16, 0.26));
    cairo_rectangle(cr, 0, base, w, h - under - base);
    bool low = true;  // big puffs that reach the edge, between smaller ones that stop short of it
    for (double x = 0; x < w + under; x += under * n.range(0.9, 1.2), low = !low) {
      double r = under * (low ? n.range(1.0, 1.25) : n.range(0.6, 0.8));
      // Places the centre so that the puff ends a chosen gap above the bottom edge: with h = 100,
      // r = 30 and a gap of 2, the centre is at 68 and the lowest point at 98.
      circle(cr, x, h - r - (low ? n.range(0.5, 3) : n.range(6, 14)), r);
    }
    fillVertical(cr, base - h * 0.26, h, white, body, false);
  };
}

Painter groundTile(int n) {
  return [=](cairo_t* cr, double w, double h) {
    // The tile number seeds the pebbles, so tiles with different numbers differ in these and share
    // their shape.
    Noise noise(n * 7 + 3);
    roundedRect(cr, 2, h * 0.25, w - 4, h * 0.75 - 2, 14);
    fillStroke(cr, Colour::hex(0xb5835a), ink, 3);
    // The grass spans 0.2 h to 0.42 h and the soil starts at 0.25 h, so it has to be drawn second
    // to cover the soil's upper edge.
    roundedRect(cr, 2, h * 0.2, w - 4, h * 0.22, 10);
    fillStroke(cr, green, ink, 3);
    for (int i = 0; i < 6; ++i) {
      // Centres keep 12 from the sides and radii stay at 9 or less, so pebbles do not cross the
      // tile's side edges. The tile must be wider than 24 for the range to hold.
      circle(cr, noise.range(12, w - 12), noise.range(h * 0.55, h * 0.9), noise.range(4, 9));
      setColour(cr, Colour::hex(0x8d6240));
      cairo_fill(cr);
    }
  };
}

}  // namespace art
