/*
 * Builds flat shapes, panels, coins and outlined text on a cairo context. roundedRect, circle,
 * ellipse and star only add to the current path, which a later fill or stroke consumes, while
 * panel, coin and text build their paths and paint them. The font is opened at the first text call
 * and kept in file-level state, so setFontFile has to run before any text is drawn or measured.
 */
#include "Paint.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>

namespace art {

Colour Colour::hex(std::uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Scales the channels towards 0, or closes that share of their gap to 1, and leaves alpha alone. A
// channel of 0.5 becomes 0.36 at -0.28 and 0.725 at 0.45. Amounts from -1 to 1 keep channels in
// range.
Colour Colour::shade(double amount) const {
  if (amount < 0) {
    double k = 1 + amount;
    return {r * k, g * k, b * k, a};
  }
  return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
}

Colour Colour::withAlpha(double alpha) const { return {r, g, b, alpha}; }

void setColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Corners larger than half the shorter side would cross, so a radius of 28 on a 100x40 box
  // becomes 20.
  double r = std::min(radius, std::min(w, h) / 2);
  // Without a new sub-path, the first arc would be joined by a line to the current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void fillStroke(cairo_t* cr, const Colour& fill, const Colour& line, double lineWidth) {
  setColour(cr, fill);
  if (lineWidth > 0) {
    // The path must survive the fill for the stroke to follow it; a line width of 0 skips the
    // outline.
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

void fillVertical(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom, bool preserve) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  if (preserve)
    cairo_fill_preserve(cr);
  else
    cairo_fill(cr);
  // The context holds its own reference to the pattern, so this one can be dropped.
  cairo_pattern_destroy(p);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double radius, const Colour& body, double lineWidth) {
  // A stroke is centred on its path, so moving in by half its width keeps the outline inside the
  // box.
  double in = lineWidth / 2;
  x += in, y += in, w -= lineWidth, h -= lineWidth;
  // lower lip
  roundedRect(cr, x, y, w, h, radius);
  setColour(cr, body.shade(-0.28));
  cairo_fill(cr);
  // body
  double lip = std::max(3.0, std::min(10.0, h * 0.08));
  // Stops short of the bottom by 3 to 10 pixels, leaving the darker shape showing as the lip; a
  // height of 100 gives 8.
  roundedRect(cr, x, y, w, h - lip, radius);
  setColour(cr, body);
  cairo_fill(cr);
  // top band
  cairo_save(cr);
  roundedRect(cr, x, y, w, h - lip, radius);
  // Keeps the band within the body's rounded corners; the restore lifts the clip before the
  // outline is stroked.
  cairo_clip(cr);
  roundedRect(cr, x + radius * 0.4 + 3, y + 3, w - radius * 0.8 - 6, std::max(3.0, (h - lip) * 0.22), radius * 0.6);
  setColour(cr, body.shade(0.45).withAlpha(0.7));
  cairo_fill(cr);
  cairo_restore(cr);
  if (lineWidth > 0) {
    roundedRect(cr, x, y, w, h, radius);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
  }
}

void buttonFace(cairo_t* cr, double x, double y, double w, double h, const Colour& body) {
  // Line and radius follow the height within limits: a button 60 high gets a 3.6 line and a radius
  // of 22.8.
  double lw = std::max(3.0, std::min(5.0, h * 0.06));
  panel(cr, x, y, w, h, std::min(h * 0.38, 28.0), body, lw);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A scale of 0 would put the context into an error state, so tiny radii add nothing to the path.
  if (rx < 0.01 || ry < 0.01) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Restoring undoes the scale but keeps the path, so a later stroke has an even width all round.
  cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Five points make ten vertices 36 degrees apart, alternating outer and inner; -90 puts the
    // first at the top, as y grows downwards.
    double a = (rotationDeg + i * 180.0 / points) * M_PI / 180;
    double r = (i % 2 == 0) ? outer : inner;
    double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

void coin(cairo_t* cr, double cx, double cy, double r, double widthFactor, bool gold) {
  Colour face = gold ? palette::gold : palette::silver;
  Colour rim = gold ? palette::goldDark : palette::silverDark;
  // The sign is dropped, and the floor keeps an edge-on coin visible as a thin sliver.
  double wf = std::max(0.12, std::fabs(widthFactor));
  double lw = std::max(1.5, r * 0.12);
  ellipse(cr, cx, cy, r * wf, r);
  fillStroke(cr, rim, palette::ink, lw);
  ellipse(cr, cx, cy, r * wf * 0.74, r * 0.74);
  setColour(cr, face);
  cairo_fill(cr);
  // The star is squeezed along with the coin and left out once the coin is too narrow.
  if (wf > 0.35) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, wf, 1);
    star(cr, 0, 0, r * 0.45, r * 0.2, 5);
    setColour(cr, face.shade(gold ? -0.2 : -0.15));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  ellipse(cr, cx - r * wf * 0.3, cy - r * 0.42, r * wf * 0.22, r * 0.14);
  setColour(cr, palette::white.withAlpha(0.8));
  cairo_fill(cr);
}

namespace {
std::string g_fontFile;
FT_Library g_ft = nullptr;
cairo_font_face_t* g_face = nullptr;

// Opens the font once and returns the same face from then on, so a path set later has no effect.
// The FreeType library and face stay open because the cairo face goes on using them.
cairo_font_face_t* fontFace() {
  if (g_face) return g_face;
  if (g_fontFile.empty()) throw std::runtime_error("art: no font file set");
  if (FT_Init_FreeType(&g_ft)) throw std::runtime_error("art: FreeType did not start");
  FT_Face face;
  if (FT_New_Face(g_ft, g_fontFile.c_str(), 0, &face)) throw std::runtime_error("art: cannot open font " + g_fontFile);
  g_face = cairo_ft_font_face_create_for_ft_face(face, 0);
  return g_face;
}

void useFont(cairo_t* cr, double size) {
  cairo_set_font_face(cr, fontFace());
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  // With hinting off, shapes and advances scale evenly with the size instead of snapping to
  // pixels.
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}
}  // namespace

void setFontFile(const std::string& path) { g_fontFile = path; }

double textWidth(cairo_t* cr, const std::string& utf8, double size) {
  cairo_save(cr);
  useFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  cairo_restore(cr);
  return e.x_advance;
}

void text(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, const Colour& fill,
          const Colour& outline, double outlineWidth) {
  cairo_save(cr);
  useFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  // Centres the inked box, not the advance: with x_bearing 2 and width 20, the origin lands at cx
  // - 12.
  cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
  cairo_text_path(cr, utf8.c_str());
  if (outlineWidth > 0) {
    setColour(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked before the fill, so an opaque fill covers the inner half and about half of
    // outlineWidth shows around the letters.
    cairo_stroke_preserve(cr);
  }
  setColour(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Advances the state, then maps its low 24 bits to a fraction below 1: a state of 1 becomes
// 270369, which gives about 0.016. A state of 0 would stay 0 forever, hence the constructor's
// replacement.
double Noise::next() {
  // xorshift32: small, fast and the same on every machine
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return (state_ & 0xffffff) / double(0x1000000);
}

// Takes one draw from the sequence, so adding or reordering calls changes what later ones receive.
double Noise::range(double lo, double hi) { return lo + (hi - lo) * next(); }

}  // namespace art
