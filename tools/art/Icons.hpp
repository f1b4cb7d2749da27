// Small pictograms used on buttons, plates and panels.
#pragma once

#include "Painters.hpp"

namespace art {

/// Draws the icon centred on (cx, cy) within a square of side `size`.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, const Colour& colour);

/// Draws the shape of a small aircraft seen from the side, nose to the right.
void drawPlaneGlyph(cairo_t* cr, double cx, double cy, double size, const Colour& colour);

}  // namespace art
