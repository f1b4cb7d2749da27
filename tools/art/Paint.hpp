// Drawing helpers shared by every painter of the art generator.
// All art is flat: solid fills, one dark outline, a light highlight band.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace art {

/// An RGBA colour with components in 0..1.
struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
  /// A colour from 0xRRGGBB and an opacity.
  static Colour hex(std::uint32_t rgb, double alpha = 1.0);
  /// The same colour mixed towards black (amount < 0) or white (amount > 0).
  Colour shade(double amount) const;
  Colour withAlpha(double alpha) const;
};

/// The game's palette, so that every sheet reads as one world.
namespace palette {
inline const Colour ink = Colour::hex(0x1d2b3a);  // outlines
inline const Colour white = Colour::hex(0xffffff);
inline const Colour sky = Colour::hex(0x6fd0f6);
inline const Colour skyDeep = Colour::hex(0x2b8fd6);
inline const Colour sea = Colour::hex(0x1f78b4);
inline const Colour seaDeep = Colour::hex(0x0d4a7a);
inline const Colour gold = Colour::hex(0xffc928);
inline const Colour goldDark = Colour::hex(0xe08a00);
inline const Colour silver = Colour::hex(0xdfe7ee);
inline const Colour silverDark = Colour::hex(0x8a9bab);
inline const Colour red = Colour::hex(0xf0524f);
inline const Colour orange = Colour::hex(0xff9a2e);
inline const Colour yellow = Colour::hex(0xffe14d);
inline const Colour green = Colour::hex(0x5cc663);
inline const Colour greenDark = Colour::hex(0x2f8f3c);
inline const Colour teal = Colour::hex(0x2ec4b6);
inline const Colour blue = Colour::hex(0x3d7bf0);
inline const Colour purple = Colour::hex(0x9b5de5);
inline const Colour pink = Colour::hex(0xff6fae);
inline const Colour grey = Colour::hex(0x8d99a6);
inline const Colour steel = Colour::hex(0x5b6b7b);
inline const Colour cream = Colour::hex(0xfff4d6);
inline const Colour wood = Colour::hex(0xa86b3c);
inline const Colour electric = Colour::hex(0x9ff3ff);
}  // namespace palette

void setColour(cairo_t* cr, const Colour& c);

/// Adds a rounded rectangle path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
/// Fills the current path and strokes it with the outline colour; keeps nothing.
void fillStroke(cairo_t* cr, const Colour& fill, const Colour& line, double lineWidth);
/// A vertical two-stop gradient fill of the current path (top colour, bottom colour).
void fillVertical(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom, bool preserve = true);

/// A flat panel: rounded body, darker lower lip, light top band, dark outline.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, const Colour& body,
           double lineWidth = 4);
/// A glossy button face filling the box (the game adds its own label).
void buttonFace(cairo_t* cr, double x, double y, double w, double h, const Colour& body);

void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// A star path with n points.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg = -90);

/// A gold (or silver) coin seen at a turning angle: width factor 1 = face on.
void coin(cairo_t* cr, double cx, double cy, double r, double widthFactor, bool gold);

/// Text drawn with the game's font, centred on (cx, cy), filled and outlined.
void text(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, const Colour& fill,
          const Colour& outline, double outlineWidth);
/// The advance width of a text at a size.
double textWidth(cairo_t* cr, const std::string& utf8, double size);
/// Picks the font file every text is drawn with (set once by the generator's main).
void setFontFile(const std::string& path);

/// A deterministic pseudo-random sequence for texture detail (same seed, same art).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  double next();                       // 0 <= x < 1
  double range(double lo, double hi);  // lo <= x < hi
 private:
  std::uint32_t state_;
};

}  // namespace art
