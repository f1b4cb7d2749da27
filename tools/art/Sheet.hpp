// A sprite sheet as the generator sees it: frames in frame-number order, each with the size it is
// shown at and the painter that draws it. Building renders, trims, packs and writes the texture
// and its frame table ("X.png" beside "X.sheet.json").
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace art {

/// Draws one frame into a box of w x h at the origin.
using Painter = std::function<void(cairo_t*, double w, double h)>;

struct Frame {
  std::string name;
  int width = 0, height = 0;  // the untrimmed (displayed) size
  Painter paint;
  std::string sameAs;  // shares the rectangle of that earlier frame
  bool empty = false;  // a deliberately empty frame: a 1 x 1 transparent rectangle
};

/// Frames placed at fixed rectangles (the layout is given, nothing is packed or trimmed).
struct FixedRect {
  int x, y, width, height;
};

struct Sheet {
  std::string texture;        // resource path, e.g. "Player/wall.png"
  int width = 0, height = 0;  // 0: the smallest power-of-two size that fits
  std::vector<Frame> frames;
  std::vector<FixedRect> fixed;  // when not empty: one per frame, in order
  int padding = 2;
};

/// A frame as placed on the texture.
struct Placed {
  int x = 0, y = 0, width = 0, height = 0;
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
};

/// Renders, trims and packs the sheet, then writes texture and table under outDir.
/// Throws std::runtime_error when the frames do not fit.
void buildSheet(const Sheet& sheet, const std::string& outDir);

/// Renders one stand-alone image of w x h to outDir/path. With `oneColour` (0xRRGGBB) every
/// pixel is written in that colour exactly, showing as much as the painter covered it.
void buildImage(const std::string& path, int w, int h, const Painter& paint, const std::string& outDir,
                std::optional<std::uint32_t> oneColour = std::nullopt);

/// Writes a surface as PNG, making folders as needed; with `oneColour` (0xRRGGBB), every pixel in
/// that colour exactly, with the surface's alpha.
void writePng(cairo_surface_t* surface, const std::string& file, std::optional<std::uint32_t> oneColour = std::nullopt);

}  // namespace art
