// A picture of one colour written with that colour exact in every pixel. Cairo keeps colour
// times alpha, so its own writer gives faint pixels a colour a little off (or another colour
// altogether); here only the alpha is taken from the drawing.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace art {

/// Writes the surface's alpha with `rgb` (0xRRGGBB) as every pixel's colour, as PNG.
void writeOneColourPng(cairo_surface_t* surface, std::uint32_t rgb, const std::string& file);

}  // namespace art
