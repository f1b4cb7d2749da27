/*
 * Draws the pictograms as cairo vector paths, so they come out at whatever size the caller asks
 * for. drawIcon picks a shape by its Icon value and places its points as fractions of r, half the
 * icon's side, around the centre. Most shapes are filled with the caller's colour and outlined in
 * ink, while some parts keep fixed palette colours whatever the caller passes. Later parts of an
 * icon are painted over earlier ones, so the order of the calls decides what hides what. drawIcon
 * and drawPlaneGlyph wrap their work in a cairo save and restore, which returns line width, caps,
 * joins, transform and source to the caller unchanged.
 */
#include "Icons.hpp"

#include <cmath>

namespace art {

using namespace palette;

namespace {

// Leaves round caps set on the context, so later strokes of the same icon have them too until
// drawIcon restores the state.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const Colour& c) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColour(cr, c);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void gear(cairo_t* cr, double cx, double cy, double r, const Colour& c) {
  cairo_new_sub_path(cr);
  const int teeth = 8;
  for (int i = 0; i < teeth * 4; ++i) {
    double a = i * M_PI * 2 / (teeth * 4);
    double rr = (i % 4 < 2) ? r : r * 0.78;
    double px = cx + rr * std::cos(a), py = cy + rr * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
  circle(cr, cx, cy, r * 0.34);
  // A point in the hole lies inside both outlines, so even-odd leaves it unfilled. The rule is set
  // back to winding afterwards, because shapes with overlapping parts would otherwise get holes as
  // well.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fillStroke(cr, c, ink, std::max(1.5, r * 0.1));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

// The points are laid out in a box of about 100 units around the origin and scaled by s / 100, so
// the outline shrinks along with the shape: its 5 units become 2.5 pixels at s = 50. s must not be
// 0, since cairo rejects a scale of 0 and stops drawing on that context. The body comes first,
// then the wing and the tail fin in a darker shade over it.
void drawPlaneGlyph(cairo_t* cr, double cx, double cy, double s, const Colour& c) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s / 100, s / 100);
  cairo_move_to(cr, -45, -4);
  cairo_curve_to(cr, -20, -16, 30, -16, 46, -2);
  cairo_curve_to(cr, 30, 12, -20, 12, -45, 6);
  cairo_close_path(cr);
  fillStroke(cr, c, ink, 5);
  cairo_move_to(cr, -5, 0);
  cairo_line_to(cr, 18, 0);
  cairo_line_to(cr, -8, 30);
  cairo_line_to(cr, -22, 30);
  cairo_close_path(cr);
  fillStroke(cr, c.shade(-0.2), ink, 5);
  cairo_move_to(cr, -38, -2);
  cairo_line_to(cr, -48, -28);
  cairo_line_to(cr, -36, -28);
  cairo_line_to(cr, -24, -6);
  cairo_close_path(cr);
  fillStroke(cr, c.shade(-0.2), ink, 5);
  cairo_restore(cr);
}

// r is half the side, and the points below are multiples of it, with y growing downwards.
// Icon::None draws nothing, and there is no default case, so a new Icon value stays invisible
// until it gets a case here. Coin and Coins ignore c.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, const Colour& c) {
  double r = size / 2;
  // The outline is 7 percent of the size but at least 2, so small icons keep a visible edge: size
  // 100 gives 7, size 20 gives 2 rather than 1.4.
  double lw = std::max(2.0, size * 0.07);
  cairo_save(cr);
  switch (icon) {
    case Icon::None: break;
    case Icon::Play:
      cairo_move_to(cr, cx - r * 0.55, cy - r * 0.7);
      cairo_line_to(cr, cx + r * 0.75, cy);
      cairo_line_to(cr, cx - r * 0.55, cy + r * 0.7);
      cairo_close_path(cr);
      fillStroke(cr, c, ink, lw);
      break;
    case Icon::Coin: coin(cr, cx, cy, r * 0.85, 1, true); break;
    case Icon::Coins:
      coin(cr, cx - r * 0.3, cy + r * 0.2, r * 0.6, 1, true);
      coin(cr, cx + r * 0.3, cy + r * 0.25, r * 0.55, 1, true);
      // Painted last so that the upper coin lies over the two below it.
      coin(cr, cx, cy - r * 0.25, r * 0.6, 1, true);
      break;
    case Icon::Flag:
      line(cr, cx - r * 0.5, cy - r * 0.85, cx - r * 0.5, cy + r * 0.85, lw * 1.2, ink);
      // The cloth starts slightly right of the pole's centre line and is painted after it, so no
      // gap shows between them.
      cairo_move_to(cr, cx - r * 0.45, cy - r * 0.8);
      cairo_line_to(cr, cx + r * 0.75, cy - r * 0.5);
      cairo_line_to(cr, cx - r * 0.45, cy - r * 0.05);
      cairo_close_path(cr);
      fillStroke(cr, c, ink, lw);
      break;
    case Icon::Star:
      star(cr, cx, cy + r * 0.08, r * 0.92, r * 0.42, 5);
      fillStroke(cr, c, ink, lw);
      break;
    case Icon::Figure: drawPlaneGlyph(cr, cx, cy, size * 0.95, c); break;
    case Icon::Gear: gear(cr, cx, cy, r * 0.85, c); break;
    case Icon::Globe:
      circle(cr, cx, cy, r * 0.82);
      fillStroke(cr, c, ink, lw);
      ellipse(cr, cx, cy, r * 0.35, r * 0.82);
      setColour(cr, ink);
      cairo_set_line_width(cr, lw * 0.7);
      cairo_stroke(cr);
      line(cr, cx - r * 0.82, cy, cx + r * 0.82, cy, lw * 0.7, ink);
      // At a height of 0.42 r the globe's rim is sqrt(0.82² - 0.42²) r, about 0.70 r, from the
      // middle line, so these two lines end on the rim.
      line(cr, cx - r * 0.7, cy - r * 0.42, cx + r * 0.7, cy - r * 0.42, lw * 0.6, ink);
      line(cr, cx - r * 0.7, cy + r * 0.42, cx + r * 0.7, cy + r * 0.42, lw * 0.6, ink);
      break;
    case Icon::Music:
      circle(cr, cx - r * 0.35, cy + r * 0.5, r * 0.28);
      circle(cr, cx + r * 0.45, cy + r * 0.35, r * 0.28);
      fillStroke(cr, c, ink, lw);
      // An open path of stem, beam and stem. The stems run just inside the right edges of the
      // heads: the left head ends at -0.35 + 0.28 = -0.07 r and its stem stands at -0.1 r.
      cairo_move_to(cr, cx - r * 0.1, cy + r * 0.5);
      cairo_line_to(cr, cx - r * 0.1, cy - r * 0.65);
      cairo_line_to(cr, cx + r * 0.7, cy - r * 0.8);
      cairo_line_to(cr, cx + r * 0.7, cy + r * 0.35);
      setColour(cr, ink);
      cairo_set_line_width(cr, lw * 1.3);
      cairo_stroke(cr);
      break;
    case Icon::Sound:
      cairo_move_to(cr, cx - r * 0.75, cy - r * 0.28);
      cairo_line_to(cr, cx - r * 0.35, cy - r * 0.28);
      cairo_line_to(cr, cx + r * 0.1, cy - r * 0.7);
      cairo_line_to(cr, cx + r * 0.1, cy + r * 0.7);
      cairo_line_to(cr, cx - r * 0.35, cy + r * 0.28);
      cairo_line_to(cr, cx - r * 0.75, cy + r * 0.28);
      cairo_close_path(cr);
      fillStroke(cr, c, ink, lw);
      for (int i = 1; i <= 2; ++i) {
        cairo_new_sub_path(cr);
        // The two waves have radii 0.58 r and 0.86 r and open about 46 degrees up and down. The
        // outer one reaches 0.1 + 0.86 = 0.96 r, which keeps its centre line within the icon's
        // square.
        cairo_arc(cr, cx + r * 0.1, cy, r * (0.3 + 0.28 * i), -0.8, 0.8);
        setColour(cr, ink);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
      }
      break;
    case Icon::Trophy:
      cairo_move_to(cr, cx - r * 0.6, cy - r * 0.75);
      cairo_line_to(cr, cx + r * 0.6, cy - r * 0.75);
      cairo_curve_to(cr, cx + r * 0.6, cy + r * 0.1, cx + r * 0.2, cy + r * 0.25, cx, cy + r * 0.25);
      cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.25, cx - r * 0.6, cy + r * 0.1, cx - r * 0.6, cy - r * 0.75);
      cairo_close_path(cr);
      fillStroke(cr, c, ink, lw);
      cairo_rectangle(cr, cx - r * 0.12, cy + r * 0.25, r * 0.24, r * 0.35);
      fillStroke(cr, c.shade(-0.2), ink, lw);
      // The foot starts at 0.58 r, just above the stem's lower end at 0.60 r, so the two overlap
      // and leave no gap.
      roundedRect(cr, cx - r * 0.45, cy + r * 0.58, r * 0.9, r * 0.28, r * 0.08);
      fillStroke(cr, c.shade(-0.2), ink, lw);
      break;
    // The braces are needed because C++ does not let the later case labels jump past the
    // initialisation of w.
    case Icon::Podium: {
      double w = r * 0.55;
      // The three steps stand side by side, each w wide, and share a bottom edge at 0.8 r: 0 +
      // 0.8, -0.45 + 1.25 and 0.25 + 0.55. Changing a top therefore means changing the height with
      // it. Their colours are fixed, and c goes to the star alone.
      cairo_rectangle(cr, cx - w * 1.5, cy, w, r * 0.8);
      fillStroke(cr, silver, ink, lw);
      cairo_rectangle(cr, cx - w * 0.5, cy - r * 0.45, w, r * 1.25);
      fillStroke(cr, gold, ink, lw);
      cairo_rectangle(cr, cx + w * 0.5, cy + r * 0.25, w, r * 0.55);
      fillStroke(cr, orange, ink, lw);
      star(cr, cx, cy - r * 0.72, r * 0.26, r * 0.12, 5);
      fillStroke(cr, c, ink, lw * 0.6);
      break;
    }
    case Icon::Plus:
      // Both bars are drawn in ink before either is drawn in colour; otherwise the second ink bar
      // would cut across the first coloured one. The rim left over is (2.6 - 1.4) / 2 = 0.6 line
      // widths.
      line(cr, cx - r * 0.6, cy, cx + r * 0.6, cy, lw * 2.6, ink);
      line(cr, cx, cy - r * 0.6, cx, cy + r * 0.6, lw * 2.6, ink);
      line(cr, cx - r * 0.6, cy, cx + r * 0.6, cy, lw * 1.4, c);
      line(cr, cx, cy - r * 0.6, cx, cy + r * 0.6, lw * 1.4, c);
      break;
    case Icon::Check:
      cairo_move_to(cr, cx - r * 0.65, cy + r * 0.02);
      cairo_line_to(cr, cx - r * 0.15, cy + r * 0.55);
      cairo_line_to(cr, cx + r * 0.7, cy - r * 0.55);
      setColour(cr, ink);
      cairo_set_line_width(cr, lw * 3);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      // Keeps the path, so the same tick can be stroked again narrower and the wider ink stroke
      // remains as its rim.
      cairo_stroke_preserve(cr);
      setColour(cr, c);
      cairo_set_line_width(cr, lw * 1.6);
      cairo_stroke(cr);
      break;
    case Icon::Cross:
      // As with the plus, both ink strokes have to come before the coloured ones to keep the
      // crossing clean.
      line(cr, cx - r * 0.55, cy - r * 0.55, cx + r * 0.55, cy + r * 0.55, lw * 3, ink);
      line(cr, cx + r * 0.55, cy - r * 0.55, cx - r * 0.55, cy + r * 0.55, lw * 3, ink);
      line(cr, cx - r * 0.55, cy - r * 0.55, cx + r * 0.55, cy + r * 0.55, lw * 1.6, c);
      line(cr, cx + r * 0.55, cy - r * 0.55, cx - r * 0.55, cy + r * 0.55, lw * 1.6, c);
      break;
    case Icon::Back:
      cairo_move_to(cr, cx - r * 0.75, cy);
      cairo_line_to(cr, cx, cy - r * 0.7);
      cairo_line_to(cr, cx, cy - r * 0.3);
      cairo_line_to(cr, cx + r * 0.7, cy - r * 0.3);
      cairo_line_to(cr, cx + r * 0.7, cy + r * 0.3);
      cairo_line_to(cr, cx, cy + r * 0.3);
      cairo_line_to(cr, cx, cy + r * 0.7);
      cairo_close_path(cr);
      fillStroke(cr, c, ink, lw);
      break;
    case Icon::Restart:
      cairo_new_sub_path(cr);
      // Runs clockwise on screen from -27 to 279 degrees and so leaves a gap of 54 degrees at the
      // upper right. The arrowhead drawn afterwards covers the arc's starting end, at about (0.53
      // r, -0.27 r).
      cairo_arc(cr, cx, cy, r * 0.6, -M_PI * 0.15, M_PI * 1.55);
      setColour(cr, ink);
      cairo_set_line_width(cr, lw * 3);
      cairo_stroke_preserve(cr);
      setColour(cr, c);
      cairo_set_line_width(cr, lw * 1.6);
      cairo_stroke(cr);
      cairo_move_to(cr, cx + r * 0.95, cy - r * 0.45);
      cairo_line_to(cr, cx + r * 0.3, cy - r * 0.5);
      cairo_line_to(cr, cx + r * 0.7, cy + r * 0.05);
      cairo_close_path(cr);
      fillStroke(cr, c, ink, lw);
      break;
    case Icon::Home:
      cairo_move_to(cr, cx - r * 0.8, cy - r * 0.05);
      cairo_line_to(cr, cx, cy - r * 0.8);
      cairo_line_to(cr, cx + r * 0.8, cy - r * 0.05);
      cairo_line_to(cr, cx + r * 0.55, cy - r * 0.05);
      cairo_line_to(cr, cx + r * 0.55, cy + r * 0.75);
      cairo_line_to(cr, cx - r * 0.55, cy + r * 0.75);
      cairo_line_to(cr, cx - r * 0.55, cy - r * 0.05);
      cairo_close_path(cr);
      fillStroke(cr, c, ink, lw);
      // The door ends at 0.25 + 0.5 = 0.75 r, level with the bottom of the walls.
      cairo_rectangle(cr, cx - r * 0.18, cy + r * 0.25, r * 0.36, r * 0.5);
      fillStroke(cr, c.shade(-0.35), ink, lw * 0.7);
      break;
    case Icon::Scroll:
      // The paper is cream whatever c is; the caller's colour shows in the three lines of writing.
      roundedRect(cr, cx - r * 0.55, cy - r * 0.75, r * 1.1, r * 1.5, r * 0.15);
      fillStroke(cr, cream, ink, lw);
      for (int i = 0; i < 3; ++i)
        line(cr, cx - r * 0.3, cy - r * 0.35 + i * r * 0.35, cx + r * 0.3, cy - r * 0.35 + i * r * 0.35, lw, c);
      break;
    case Icon::Hand:
      roundedRect(cr, cx - r * 0.15, cy - r * 0.85, r * 0.3, r * 0.9, r * 0.15);
      fillStroke(cr, c, ink, lw);
      // The palm is painted over the lower end of the finger, which reaches down to 0.05 r while
      // the palm begins at -0.15 r.
      roundedRect(cr, cx - r * 0.5, cy - r * 0.15, r * 1.0, r * 0.9, r * 0.3);
      fillStroke(cr, c, ink, lw);
      break;
    case Icon::Lock:
      cairo_new_sub_path(cr);
      // The upper half circle is centred on the top edge of the body, so the body painted next
      // covers the open ends of the shackle.
      cairo_arc(cr, cx, cy - r * 0.2, r * 0.42, M_PI, 2 * M_PI);
      setColour(cr, ink);
      cairo_set_line_width(cr, lw * 2.6);
      cairo_stroke_preserve(cr);
      setColour(cr, silver);
      cairo_set_line_width(cr, lw * 1.3);
      cairo_stroke(cr);
      roundedRect(cr, cx - r * 0.65, cy - r * 0.2, r * 1.3, r * 1.0, r * 0.15);
      fillStroke(cr, c, ink, lw);
      circle(cr, cx, cy + r * 0.25, r * 0.13);
      setColour(cr, ink);
      cairo_fill(cr);
      break;
    case Icon::Crown:
      cairo_move_to(cr, cx - r * 0.85, cy - r * 0.5);
      cairo_line_to(cr, cx - r * 0.45, cy + r * 0.0);
      cairo_line_to(cr, cx, cy - r * 0.75);
      cairo_line_to(cr, cx + r * 0.45, cy + r * 0.0);
      cairo_line_to(cr, cx + r * 0.85, cy - r * 0.5);
      cairo_line_to(cr, cx + r * 0.7, cy + r * 0.6);
      cairo_line_to(cr, cx - r * 0.7, cy + r * 0.6);
      cairo_close_path(cr);
      fillStroke(cr, c, ink, lw);
      for (double dx : {-0.85, 0.0, 0.85}) {
        // The balls sit on the three points of the crown, the middle one higher than the others.
        // Comparing dx with 0 is exact here because the values are literals from the list above.
        circle(cr, cx + r * dx, cy + (dx == 0 ? -r * 0.75 : -r * 0.5), r * 0.12);
        fillStroke(cr, red, ink, lw * 0.6);
      }
      break;
    case Icon::Percent:
      circle(cr, cx - r * 0.4, cy - r * 0.4, r * 0.22);
      circle(cr, cx + r * 0.4, cy + r * 0.4, r * 0.22);
      fillStroke(cr, c, ink, lw);
      line(cr, cx + r * 0.55, cy - r * 0.7, cx - r * 0.55, cy + r * 0.7, lw * 2.4, ink);
      line(cr, cx + r * 0.55, cy - r * 0.7, cx - r * 0.55, cy + r * 0.7, lw * 1.1, c);
      break;
    case Icon::Bag:
      cairo_move_to(cr, cx - r * 0.25, cy - r * 0.65);
      cairo_line_to(cr, cx + r * 0.25, cy - r * 0.65);
      cairo_line_to(cr, cx + r * 0.12, cy - r * 0.4);
      cairo_curve_to(cr, cx + r * 0.95, cy - r * 0.1, cx + r * 0.85, cy + r * 0.8, cx, cy + r * 0.8);
      cairo_curve_to(cr, cx - r * 0.85, cy + r * 0.8, cx - r * 0.95, cy - r * 0.1, cx - r * 0.12, cy - r * 0.4);
      cairo_close_path(cr);
      fillStroke(cr, c, ink, lw);
      // The coin lies on the front of the bag and keeps its own colours.
      coin(cr, cx, cy + r * 0.2, r * 0.33, 1, true);
      break;
    case Icon::Heart:
      cairo_move_to(cr, cx, cy + r * 0.75);
      cairo_curve_to(cr, cx - r * 1.1, cy, cx - r * 0.6, cy - r * 0.95, cx, cy - r * 0.4);
      cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.95, cx + r * 1.1, cy, cx, cy + r * 0.75);
      cairo_close_path(cr);
      fillStroke(cr, c, ink, lw);
      break;
    case Icon::Share:
      circle(cr, cx - r * 0.5, cy, r * 0.25);
      circle(cr, cx + r * 0.5, cy - r * 0.5, r * 0.25);
      circle(cr, cx + r * 0.5, cy + r * 0.5, r * 0.25);
      line(cr, cx - r * 0.5, cy, cx + r * 0.5, cy - r * 0.5, lw * 1.4, ink);
      line(cr, cx - r * 0.5, cy, cx + r * 0.5, cy + r * 0.5, lw * 1.4, ink);
      // The three discs are laid down again after the links, so that their fill covers the ends of
      // the lines.
      circle(cr, cx - r * 0.5, cy, r * 0.25);
      circle(cr, cx + r * 0.5, cy - r * 0.5, r * 0.25);
      circle(cr, cx + r * 0.5, cy + r * 0.5, r * 0.25);
      fillStroke(cr, c, ink, lw);
      break;
    case Icon::Pause:
      roundedRect(cr, cx - r * 0.5, cy - r * 0.6, r * 0.35, r * 1.2, r * 0.1);
      roundedRect(cr, cx + r * 0.15, cy - r * 0.6, r * 0.35, r * 1.2, r * 0.1);
      fillStroke(cr, c, ink, lw);
      break;
    case Icon::Shoot:
      for (int i = 0; i < 2; ++i) {
        double y = cy - r * 0.3 + i * r * 0.6;
        roundedRect(cr, cx - r * 0.6, y - r * 0.14, r * 1.1, r * 0.28, r * 0.14);
        fillStroke(cr, c, ink, lw);
      }
      break;
    case Icon::Wrench:
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      // Turned by 45 degrees, the handle points to the lower right and the head to the upper left.
      cairo_rotate(cr, -M_PI / 4);
      roundedRect(cr, -r * 0.14, -r * 0.2, r * 0.28, r * 1.0, r * 0.12);
      fillStroke(cr, c, ink, lw);
      circle(cr, 0, -r * 0.45, r * 0.38);
      fillStroke(cr, c, ink, lw);
      cairo_rectangle(cr, -r * 0.12, -r * 0.95, r * 0.24, r * 0.45);
      setColour(cr, Colour{0, 0, 0, 0});
      // The clear operator makes the slot of the jaw transparent, whatever source colour is set.
      // The inner restore puts the normal operator back; without it later drawing would erase as
      // well.
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    case Icon::Grid:
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          // Squares of 0.42 r at steps of 0.52 r leave gaps of 0.1 r, and the grid runs from -0.75
          // r to 0.71 r.
          roundedRect(cr, cx - r * 0.75 + i * r * 0.52, cy - r * 0.75 + j * r * 0.52, r * 0.42, r * 0.42, r * 0.1);
          fillStroke(cr, c, ink, lw * 0.7);
        }
      break;
    case Icon::Rocket:
      // a rocket climbing to the upper right
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, -M_PI / 4);
      // The rocket is built with its nose along the x axis and turned by the rotation above. The
      // fins come first so that the hull covers their roots, and the flame goes on last, behind
      // the tail.
      cairo_move_to(cr, -r * 0.45, -r * 0.5);
      cairo_line_to(cr, -r * 0.8, -r * 0.62);
      cairo_line_to(cr, -r * 0.62, -r * 0.18);
      cairo_close_path(cr);
      cairo_move_to(cr, -r * 0.45, r * 0.5);
      cairo_line_to(cr, -r * 0.8, r * 0.62);
      cairo_line_to(cr, -r * 0.62, r * 0.18);
      cairo_close_path(cr);
      fillStroke(cr, red, ink, lw);
      cairo_move_to(cr, r * 0.95, 0);
      cairo_curve_to(cr, r * 0.6, -r * 0.42, -r * 0.2, -r * 0.38, -r * 0.6, -r * 0.3);
      cairo_line_to(cr, -r * 0.6, r * 0.3);
      cairo_curve_to(cr, -r * 0.2, r * 0.38, r * 0.6, r * 0.42, r * 0.95, 0);
      cairo_close_path(cr);
      fillStroke(cr, c, ink, lw);
      circle(cr, r * 0.25, 0, r * 0.16);
      fillStroke(cr, sky, ink, lw * 0.6);
      cairo_move_to(cr, -r * 0.62, -r * 0.2);
      cairo_line_to(cr, -r * 1.0, 0);
      cairo_line_to(cr, -r * 0.62, r * 0.2);
      cairo_close_path(cr);
      fillStroke(cr, yellow, ink, lw * 0.6);
      cairo_restore(cr);
      break;
  }
  cairo_restore(cr);
}

}  // namespace art
