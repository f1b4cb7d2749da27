// Buttons, boards, plates and menu pictures.
#include "Icons.hpp"
#include "Painters.hpp"

#include <cmath>

namespace art {

using namespace palette;

// Like the other factories here, this draws nothing itself: it returns a painter that holds copies
// of the arguments and can run after the call has ended. The painter is told the frame's size when
// it runs, so one recipe serves buttons of different sizes.
Painter button(Colour body, Icon icon, bool iconCentred) {
  return [=](cairo_t* cr, double w, double h) {
    buttonFace(cr, 1, 1, w - 2, h - 2, body);
    if (icon == Icon::None) return;
    double s = std::min(h * 0.62, w * 0.5);
    // Off centre, the icon sits at the left with its middle at half the height, or further in on
    // low buttons. At 200 x 80, s is 49.6 and cx is max(36.8, 40) = 40; at a height of 40, s is
    // 24.8 and cx becomes 21.4, not 20.
    double cx = iconCentred ? w / 2 : std::max(s * 0.62 + 6, h * 0.5);
    drawIcon(cr, icon, cx, h * 0.46, s, white);
  };
}

// An arrow-shaped button pointing left, with its tip at half the height and two rounded corners on
// the right.
Painter backButton(Colour body) {
  return [=](cairo_t* cr, double w, double h) {
    double lw = 4, tip = h * 0.42;
    cairo_move_to(cr, lw, h / 2);
    cairo_line_to(cr, tip, lw);
    cairo_line_to(cr, w - 14, lw);
    // The centre lies 14 + 2 = 16 from both edges and the radius is 12, so the corner touches the
    // same inset of 4 as the straight sides.
    cairo_arc(cr, w - 14 - lw / 2, 14 + lw / 2, 12, -M_PI / 2, 0);
    cairo_line_to(cr, w - lw, h - 14);
    cairo_arc(cr, w - 14 - lw / 2, h - 14 - lw / 2, 12, 0, M_PI / 2);
    cairo_line_to(cr, tip, h - lw);
    cairo_close_path(cr);
    // The path has to survive this fill, because the stroke below outlines the same shape without
    // building it again.
    fillVertical(cr, 0, h, body.shade(0.2), body.shade(-0.2));
    setColour(cr, ink);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    roundedRect(cr, tip, 8, w - tip - 16, h * 0.18, 6);
    setColour(cr, white.withAlpha(0.35));
    cairo_fill(cr);
  };
}

// Built from two discs: a dark one moved down by 2, then a face 2 smaller in radius and moved up
// by 1. That leaves a dark lip of 5 pixels at the bottom and none at the top, which gives the
// button its depth.
Painter roundButton(Colour body, Icon icon, bool crossedOut) {
  return [=](cairo_t* cr, double w, double h) {
    double r = std::min(w, h) / 2 - 3;
    circle(cr, w / 2, h / 2 + 2, r);
    setColour(cr, body.shade(-0.35));
    cairo_fill(cr);
    circle(cr, w / 2, h / 2 - 1, r - 2);
    fillVertical(cr, 0, h, body.shade(0.25), body, false);
    ellipse(cr, w / 2, h / 2 - r * 0.55, r * 0.6, r * 0.25);
    setColour(cr, white.withAlpha(0.35));
    cairo_fill(cr);
    circle(cr, w / 2, h / 2, r);
    setColour(cr, ink);
    cairo_set_line_width(cr, std::max(3.0, r * 0.08));
    cairo_stroke(cr);
    drawIcon(cr, icon, w / 2, h / 2, r * 1.15, crossedOut ? grey.shade(0.5) : white);
    if (crossedOut) {
      cairo_move_to(cr, w / 2 - r * 0.6, h / 2 + r * 0.6);
      cairo_line_to(cr, w / 2 + r * 0.6, h / 2 - r * 0.6);
      setColour(cr, ink);
      cairo_set_line_width(cr, r * 0.26);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      // The slash is stroked twice along one path, ink at 0.26 r and red at 0.14 r, leaving an ink
      // rim of 0.06 r on both sides.
      cairo_stroke_preserve(cr);
      setColour(cr, red);
      cairo_set_line_width(cr, r * 0.14);
      cairo_stroke(cr);
    }
  };
}

// A pill with a darker groove for a figure and room for an icon at its left end. The width must
// exceed 1.2 times the height or the groove has no length: at 240 x 60 it runs from x = 54 to 222.
Painter plate(Colour body, Icon icon) {
  return [=](cairo_t* cr, double w, double h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, h * 0.45);
    fillStroke(cr, body, ink, 3);
    roundedRect(cr, h * 0.9, h * 0.2, w - h * 1.2, h * 0.6, h * 0.3);
    setColour(cr, body.shade(-0.3));
    cairo_fill(cr);
    if (icon != Icon::None) drawIcon(cr, icon, h * 0.55, h / 2, h * 0.82, gold);
  };
}

Painter board(Colour body, Colour header, bool withHeader, double headerHeight) {
  return [=](cairo_t* cr, double w, double h) {
    // The corner radius is 12 percent of the shorter side, capped at 36: a 400 x 200 board gets
    // 24, and the cap takes hold from a shorter side of 300.
    double r = std::min(36.0, std::min(w, h) * 0.12);
    roundedRect(cr, 6, 8, w - 10, h - 10, r);
    setColour(cr, ink.withAlpha(0.35));
    cairo_fill(cr);
    roundedRect(cr, 3, 3, w - 8, h - 9, r);
    fillVertical(cr, 0, h, body.shade(0.12), body.shade(-0.08));
    setColour(cr, ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, 14, 14, w - 30, h - 31, r * 0.7);
    setColour(cr, white.withAlpha(0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (withHeader) {
      // A headerHeight of 0 or less means choose one: 16 percent of the height, at most 70. A
      // board 300 high gets 48, one 500 high gets 70 instead of 80.
      double hh = headerHeight > 0 ? headerHeight : std::min(70.0, h * 0.16);
      cairo_save(cr);
      roundedRect(cr, 3, 3, w - 8, h - 9, r);
      // The header is a plain rectangle, so it is clipped to the board's outline to keep it out of
      // the rounded corners. The dividing line is drawn under the same clip, and the restore ends
      // it.
      cairo_clip(cr);
      cairo_rectangle(cr, 0, 0, w, hh + 3);
      fillVertical(cr, 0, hh, header.shade(0.2), header, false);
      cairo_move_to(cr, 0, hh + 3);
      cairo_line_to(cr, w, hh + 3);
      setColour(cr, ink);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  };
}

Painter iconOnly(Icon icon, Colour colour) {
  return [=](cairo_t* cr, double w, double h) { drawIcon(cr, icon, w / 2, h / 2, std::min(w, h) * 0.92, colour); };
}

// label comes in by reference, but the painter captures a copy of the string, so the caller's
// string may go away before the painter runs.
Painter stepButton(const std::string& label, Icon icon, Colour body) {
  return [=](cairo_t* cr, double w, double h) {
    buttonFace(cr, 1, 1, w - 2, h - 2, body);
    drawIcon(cr, icon, h * 0.5, h * 0.46, h * 0.56, icon == Icon::Flag ? red : gold);
    // Centres the label between 0.75 h, about where the icon ends, and the right edge: at 200 x 60
    // that is x = 122.5.
    text(cr, label, (w + h * 0.75) / 2, h * 0.45, h * 0.42, white, ink, 5);
  };
}

// The white face is nearly opaque, and everything else is in the one colour. The stars stand at
// 0.28 w from the middle, so the width should be above about 2.6 times the height to keep them
// clear of the mark.
Painter stamp(Icon mark, Colour colour) {
  return [=](cairo_t* cr, double w, double h) {
    // a rubber stamp that reads in any language: the outcome's mark between two stars
    roundedRect(cr, 6, 6, w - 12, h - 12, 16);
    setColour(cr, white.withAlpha(0.9));
    cairo_fill_preserve(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    roundedRect(cr, 16, 16, w - 32, h - 32, 10);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    drawIcon(cr, mark, w / 2, h / 2, h * 0.95, colour);
    // Runs twice, with side -1 and then 1, for the left and the right star.
    for (int side = -1; side <= 1; side += 2) {
      star(cr, w / 2 + side * w * 0.28, h / 2, h * 0.26, h * 0.11, 5);
      setColour(cr, colour);
      cairo_fill(cr);
    }
  };
}

// The painter keeps its own copy of marks. With no marks it draws just the ribbon, and without a
// ribbon either it draws nothing.
Painter banner(const std::vector<Icon>& marks, Colour ribbon, bool withRibbon, Colour markColour) {
  return [=](cairo_t* cr, double w, double h) {
    if (withRibbon) {
      double f = h * 0.3;
      for (int side = 0; side < 2; ++side) {
        double x0 = side ? w - f * 1.6 : 2, x1 = side ? w - 2 : f * 1.6;
        cairo_move_to(cr, x0, h * 0.3);
        cairo_line_to(cr, x1, h * 0.3);
        cairo_line_to(cr, x1, h * 0.95);
        cairo_line_to(cr, x0, h * 0.95);
        cairo_line_to(cr, side ? x0 + f * 0.7 : x1 - f * 0.7, h * 0.62);
        cairo_close_path(cr);
        fillStroke(cr, ribbon.shade(-0.3), ink, 3);
      }
      // The middle strip is painted over the two tails. It begins at f from the edge while the
      // tails reach 1.6 f inwards, so 0.6 f of each is tucked beneath it.
      roundedRect(cr, f, 3, w - 2 * f, h * 0.8, h * 0.12);
      fillVertical(cr, 0, h, ribbon.shade(0.2), ribbon.shade(-0.1));
      setColour(cr, ink);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
    }
    // pictograms in a row, so the banner reads in every language
    if (marks.empty()) return;
    // From here marks holds at least one entry, which the division by its size and the size() - 1
    // below rely on.
    double cy = withRibbon ? h * 0.42 : h / 2;
    double size = withRibbon ? h * 0.72 : h * 0.8;
    double span = (withRibbon ? w * 0.62 : w * 0.86) / marks.size();
    // Keeps neighbours apart when many marks share the row. On a 400 x 100 ribbon, three marks get
    // a span of 82.7 and stay at size 72; four get 62 and shrink to 55.8.
    size = std::min(size, span * 0.9);
    for (size_t i = 0; i < marks.size(); ++i) {
      // Spreads the marks evenly around the middle: three at a span of 82.7 stand at 117.3, 200
      // and 282.7.
      double cx = w / 2 + (double(i) - (marks.size() - 1) / 2.0) * span;
      // Stars are yellow whatever markColour is; the other marks take that colour.
      if (marks[i] == Icon::Star) {
        star(cr, cx, cy, size * 0.5, size * 0.22, 5);
        fillStroke(cr, yellow, ink, 3);
      } else {
        drawIcon(cr, marks[i], cx, cy, size, markColour);
      }
    }
  };
}

// coinsInStack is the number of stacks side by side, not the coins in one. The pressed state has a
// lighter body and an extra yellow frame inside the edge.
Painter stakeCard(Colour body, int coinsInStack, bool pressed) {
  return [=](cairo_t* cr, double w, double h) {
    Colour b = pressed ? body.shade(0.25) : body;
    panel(cr, 2, 2, w - 4, h - 4, 30, b, 5);
    // coin stack at the top, the label sits on the dark plate in the middle
    for (int i = 0; i < coinsInStack; ++i) {
      // Stacks are 34 apart and centred as a group, so three stand at -34, 0 and 34 from the
      // middle.
      double cx = w / 2 + (i - (coinsInStack - 1) / 2.0) * 34;
      // Stacks are alternately 3 and 4 coins high, so three stacks hold 3 + 4 + 3 coins. They are
      // painted from the bottom up, each coin 9 higher, so an upper coin covers the one below.
      for (int k = 0; k < 3 + i % 2; ++k) {
        ellipse(cr, cx, h * 0.3 - k * 9, 26, 11);
        fillStroke(cr, k % 2 ? gold : goldDark.shade(0.2), ink, 2.5);
      }
    }
    roundedRect(cr, w * 0.15, h * 0.42, w * 0.7, h * 0.18, 14);
    setColour(cr, ink.withAlpha(0.4));
    cairo_fill(cr);
    star(cr, w / 2, h * 0.78, h * 0.1, h * 0.045, 5);
    fillStroke(cr, yellow, ink, 3);
    if (pressed) {
      roundedRect(cr, 8, 8, w - 16, h - 16, 24);
      setColour(cr, yellow);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    }
  };
}

Painter levelPip(int part, bool lit) {
  return [=](cairo_t* cr, double w, double h) {
    // Part 0 has its left side rounded and part 2 its right, while other corners get a radius of
    // 3, so pips set in a row read as one bar with round ends.
    double rl = part == 0 ? h * 0.45 : 3, rr = part == 2 ? h * 0.45 : 3;
    double x = 1, y = 1, ww = w - 2, hh = h - 2;
    cairo_new_sub_path(cr);
    // The outline is built by hand because the left and right radii differ. The arcs go clockwise
    // from the top right, and cairo joins one to the next with a straight edge.
    cairo_arc(cr, x + ww - rr, y + rr, rr, -M_PI / 2, 0);
    cairo_arc(cr, x + ww - rr, y + hh - rr, rr, 0, M_PI / 2);
    cairo_arc(cr, x + rl, y + hh - rl, rl, M_PI / 2, M_PI);
    cairo_arc(cr, x + rl, y + rl, rl, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    fillStroke(cr, lit ? green : steel.shade(0.3), ink, 2.5);
    if (lit) {
      roundedRect(cr, 5, 4, w - 10, h * 0.28, 3);
      setColour(cr, white.withAlpha(0.5));
      cairo_fill(cr);
    }
  };
}

// Three layers of one bar: part 0 is the dark trough, part 1 the coloured filling, and other
// values the frame. The radius is half the height less the inset in each case, which makes the
// ends fully round and keeps the layers concentric.
Painter progressPart(int part) {
  return [=](cairo_t* cr, double w, double h) {
    if (part == 0) {
      roundedRect(cr, 3, 3, w - 6, h - 6, h / 2 - 3);
      setColour(cr, ink.withAlpha(0.55));
      cairo_fill(cr);
    } else if (part == 1) {
      roundedRect(cr, 5, 5, w - 10, h - 10, h / 2 - 5);
      fillVertical(cr, 5, h - 5, yellow, orange, false);
      roundedRect(cr, 10, 7, w - 20, (h - 10) * 0.3, 3);
      setColour(cr, white.withAlpha(0.55));
      cairo_fill(cr);
    } else {
      roundedRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
      setColour(cr, ink);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      roundedRect(cr, 5, 5, w - 10, h - 10, h / 2 - 5);
      setColour(cr, white.withAlpha(0.8));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  };
}

// Slot 0 is a translucent veil that lets what lies beneath show through. Slots from 1 up are row
// backgrounds, their tints repeating after four, so slot 5 has the tint of slot 1. slot must not
// be negative, as it would index before the table.
Painter missionRow(int slot) {
  return [=](cairo_t* cr, double w, double h) {
    if (slot == 0) {  // completed: a green veil with a big tick
      roundedRect(cr, 3, 3, w - 6, h - 6, 18);
      setColour(cr, green.withAlpha(0.72));
      cairo_fill_preserve(cr);
      setColour(cr, ink);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      drawIcon(cr, Icon::Check, w - h * 0.62, h / 2, h * 0.8, white);
      return;
    }
    static const Colour tints[] = {sky, yellow, pink, teal};
    Colour t = tints[(slot - 1) % 4];
    roundedRect(cr, 3, 3, w - 6, h - 6, 18);
    fillStroke(cr, cream, ink, 4);
    roundedRect(cr, 8, 8, h - 16, h - 16, 14);
    setColour(cr, t);
    cairo_fill(cr);
    if (slot == 4) return;  // the share row's Go button stands where the reward's badge would
    roundedRect(cr, w - 96, h * 0.22, 86, h * 0.56, h * 0.2);
    setColour(cr, t.shade(0.35));
    cairo_fill(cr);
    drawIcon(cr, Icon::Coin, w - 78, h / 2, h * 0.36, gold);
  };
}

// id starts at 1, and 0 would index before the tables. The two tables run in parallel with 11
// entries, so one cannot grow without the other and the 11 below.
Painter missionIcon(int id) {
  // what each mission measures: score, coins, kills, dashes, power-ups, metres
  static const Icon icons[] = {Icon::Star,   Icon::Coins, Icon::Cross, Icon::Star, Icon::Coins, Icon::Cross,
                               Icon::Rocket, Icon::Heart, Icon::Heart, Icon::Flag, Icon::Flag};
  static const Colour colours[] = {yellow, gold, red, orange, gold, pink, orange, green, teal, red, blue};
  int i = (id - 1) % 11;
  // Tests id itself, not the wrapped index. Ids 4, 5, 6, 9 and 11 get the blue disc and the rest
  // up to 11 the purple one; ids above 11 reuse the pictures but all get blue.
  bool accumulate = id >= 4 && id != 7 && id != 8 && id != 10;
  return [=](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, std::min(w, h) / 2 - 3);
    fillStroke(cr, accumulate ? skyDeep : purple, ink, 3);
    drawIcon(cr, icons[i], w / 2, h / 2, std::min(w, h) * 0.62, colours[i]);
  };
}

Painter skillIcon(int id) {
  // magnet, double coins, shield, speed-up, ammunition, gold, revive, distance, head-start
  return [=](cairo_t* cr, double w, double h) {
    roundedRect(cr, 3, 3, w - 6, h - 6, 18);
    fillVertical(cr, 0, h, sky.shade(0.2), skyDeep);
    setColour(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    double cx = w / 2, cy = h / 2, s = std::min(w, h) * 0.66;
    switch (id) {
      // item returns a painter, which is run at once over the full frame, on top of the background
      // just drawn. Ids 1 to 5 borrow the pick-up pictures this way, while the others use a
      // pictogram, the rocket standing for 9 and any unlisted id.
      case 1: item("magnet")(cr, w, h); break;
      case 2: item("double")(cr, w, h); break;
      case 3: item("invincible")(cr, w, h); break;
      case 4: item("speedup")(cr, w, h); break;
      case 5: item("recover")(cr, w, h); break;
      case 6: drawIcon(cr, Icon::Coins, cx, cy, s, gold); break;
      case 7: drawIcon(cr, Icon::Heart, cx, cy, s, red); break;
      case 8: drawIcon(cr, Icon::Flag, cx, cy, s, green); break;
      default: drawIcon(cr, Icon::Rocket, cx, cy, s, orange); break;
    }
  };
}

Painter portrait(int figure) {
  return [=](cairo_t* cr, double w, double h) {
    // the aircraft sits in the upper part of the card, clear of the price and the play
    // button that the card shows below its middle
    double r = std::min(w, h) * 0.29, cy = h * 0.27;
    circle(cr, w / 2, cy, r);
    fillVertical(cr, cy - r, cy + r, sky.shade(0.35), sky.shade(-0.1));
    setColour(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    double pw = w * 0.7, ph = pw * 0.6;
    // Moves the origin so that the aircraft's own box is centred on the disc. On a 200 x 300 card
    // the disc has radius 58 at y = 81, the box is 140 x 84 and the shift is (30, 39), so the box
    // is wider than the disc.
    cairo_translate(cr, (w - pw) / 2, cy - ph / 2);
    aircraft(figure, 1, false)(cr, pw, ph);
    cairo_restore(cr);
  };
}

// on picks the tick or the cross, and selected decides whether the button is coloured, green for
// on and orange for off, or plain steel with a dimmer mark.
Painter tutorialChoice(bool on, bool selected) {
  return [=](cairo_t* cr, double w, double h) {
    Colour body = selected ? (on ? green : orange) : steel.shade(0.25);
    buttonFace(cr, 1, 1, w - 2, h - 2, body);
    drawIcon(cr, Icon::Hand, h * 0.55, h * 0.46, h * 0.6, cream);
    drawIcon(cr, on ? Icon::Check : Icon::Cross, w - h * 0.6, h * 0.46, h * 0.55, selected ? white : grey.shade(0.4));
    drawIcon(cr, Icon::Scroll, w / 2 + 4, h * 0.46, h * 0.5, body.shade(-0.3));
  };
}

// Switched off, both kinds turn steel and are crossed out, so the icon alone tells music from
// sound.
Painter audioToggle(bool music, bool on) {
  return roundButton(on ? (music ? purple : teal) : steel, music ? Icon::Music : Icon::Sound, !on);
}

Painter topBar() {
  return [=](cairo_t* cr, double w, double h) {
    // the bar itself fills the upper part; the clear strip below gives the back button and
    // the figures, which stand relative to the frame's height, room to sit inside the bar
    double bar = h * 0.76;
    // The body ends at bar - 8, two pixels below the start of the dark edge at bar - 10, so no gap
    // can show between them. With h = 100 the body ends at 68, the edge covers 66 to 72 and the
    // shadow 72 to 76.
    cairo_rectangle(cr, 0, 0, w, bar - 8);
    fillVertical(cr, 0, bar, skyDeep.shade(0.1), skyDeep.shade(-0.25), false);
    cairo_rectangle(cr, 0, bar - 10, w, 6);
    setColour(cr, ink);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, bar - 4, w, 4);
    setColour(cr, ink.withAlpha(0.3));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 6, w, 6);
    setColour(cr, white.withAlpha(0.25));
    cairo_fill(cr);
  };
}

Painter moneyPlate() {
  return [=](cairo_t* cr, double w, double h) {
    roundedRect(cr, 3, 3, w - 6, h - 6, h / 2 - 3);
    fillStroke(cr, ink.withAlpha(0.55), ink, 3);
    coin(cr, h * 0.5, h / 2, h * 0.36, 1, true);
    coin(cr, w * 0.5 + 88, h / 2, h * 0.28, 1, false);
  };
}

Painter titleLogo() {
  return [=](cairo_t* cr, double w, double h) {
    drawPlaneGlyph(cr, w * 0.88, h * 0.2, h * 0.42, red);
    double size = h * 0.64;
    double tw = textWidth(cr, "VELMIDASH", size);
    // Text width grows in step with the size, so one correction is enough: on a width of 400, a
    // title 450 wide is scaled by 360 / 450 = 0.8.
    if (tw > w * 0.9) size *= w * 0.9 / tw;
    // Three layers from back to front: a shadow moved right and down, the outlined orange letters,
    // and yellow ones raised by 0.02 h without an outline, which leaves an orange edge below.
    text(cr, "VELMIDASH", w / 2 + 4, h * 0.55 + 6, size, ink, ink, size * 0.3);
    text(cr, "VELMIDASH", w / 2, h * 0.55, size, orange, ink, size * 0.22);
    text(cr, "VELMIDASH", w / 2, h * 0.53, size, yellow, ink, 0);
    cairo_move_to(cr, w * 0.16, h * 0.9);
    cairo_curve_to(cr, w * 0.4, h * 0.98, w * 0.6, h * 0.98, w * 0.84, h * 0.9);
    setColour(cr, ink);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, orange);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  };
}

Painter priceTag() {
  return [=](cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 3, h / 2);
    cairo_line_to(cr, h * 0.45, 3);
    cairo_line_to(cr, w - 3, 3);
    cairo_line_to(cr, w - 3, h - 3);
    cairo_line_to(cr, h * 0.45, h - 3);
    cairo_close_path(cr);
    fillStroke(cr, yellow, ink, 3);
    // The string hole is painted in ink rather than cut out, so the background does not show
    // through it.
    circle(cr, h * 0.42, h / 2, h * 0.12);
    setColour(cr, ink);
    cairo_fill(cr);
    coin(cr, w - h * 0.55, h / 2, h * 0.32, 1, true);
  };
}

Painter cardBackground() {
  return [=](cairo_t* cr, double w, double h) {
    panel(cr, 3, 3, w - 6, h - 6, 28, sky.shade(0.1), 5);
    for (int i = 0; i < 5; ++i) {
      // The ellipses are 0.24 w wide at steps of 0.18 w, so neighbours overlap, and the
      // translucent white is denser there. They span 0.03 w to 0.99 w.
      ellipse(cr, w * (0.15 + i * 0.18), h * 0.78, w * 0.12, h * 0.08);
      setColour(cr, white.withAlpha(0.35));
      cairo_fill(cr);
    }
  };
}

// 1 is green, 2 is yellow, and 3 or any other number is orange.
Painter countdownDigit(int d) {
  return [=](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, std::min(w, h) / 2 - 6);
    fillStroke(cr, d == 1 ? green : (d == 2 ? yellow : orange), ink, 8);
    text(cr, std::to_string(d), w / 2, h / 2, h * 0.62, white, ink, 12);
  };
}

// The three pictures stand at about 0.7 h, which keeps the upper half of the panel clear.
Painter reviveButton() {
  return [=](cairo_t* cr, double w, double h) {
    panel(cr, 2, 2, w - 4, h - 4, 36, green, 6);
    drawIcon(cr, Icon::Wrench, w * 0.18, h * 0.7, h * 0.36, silver);
    drawIcon(cr, Icon::Heart, w * 0.82, h * 0.7, h * 0.36, red);
    drawPlaneGlyph(cr, w / 2, h * 0.72, h * 0.42, white);
  };
}

Painter padlock() { return iconOnly(Icon::Lock, gold); }

// The radius is the smaller of what the width allows for n coins and half the height. With n = 4
// at 260 x 200 it is 260 / 5.2 = 50, the centres are at 55, 105, 155 and 205, and every second
// coin is raised by 17.5. The max(1, n - 1) avoids dividing by zero for a single coin, which then
// stands at the left.
Painter coinPile(int n) {
  return [=](cairo_t* cr, double w, double h) {
    double r = std::min(w / (n + 1.2), h * 0.5);
    for (int i = 0; i < n; ++i)
      coin(cr, r * 1.1 + i * (w - 2.2 * r) / std::max(1, n - 1), h - r * 1.05 - (i % 2) * r * 0.35, r, 1, true);
  };
}

}  // namespace art
