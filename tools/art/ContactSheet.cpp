/*
 * Draws a numbered overview picture of a packed texture from the frame table that describes it.
 * The table names the texture, and its frames are cut down to the requested range before the
 * output size is worked out. Each chosen frame is then scaled into a fixed cell and pasted where
 * it sat in its untrimmed picture. An unreadable table or texture throws before any output surface
 * exists.
 */
#include "ContactSheet.hpp"

#include "Paint.hpp"
#include "Sheet.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace art {

void renderContactSheet(const std::string& tableFile, const std::string& resourceDir, const std::string& outFile,
                        int first, int count) {
  std::ifstream in(tableFile);
  if (!in) throw std::runtime_error("contact sheet: cannot read " + tableFile);
  nlohmann::json table = nlohmann::json::parse(in);
  std::string texturePath = resourceDir + "/" + table.at("texture").get<std::string>();
  // On failure cairo hands back an error surface rather than null, so the status has to be asked
  // for.
  cairo_surface_t* tex = cairo_image_surface_create_from_png(texturePath.c_str());
  if (cairo_surface_status(tex) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("contact sheet: cannot read " + texturePath);

  const auto& all = table.at("frames");
  // A first below 1 counts as 1. With 20 frames, first 5 and count 8 give from 4 and to 12, which
  // are frames 5 to 12.
  size_t from = size_t(std::max(1, first) - 1);
  size_t to = count > 0 ? std::min(all.size(), from + size_t(count)) : all.size();
  // Both ends are held to the table's size, so a first beyond the end gives an empty range and a
  // sheet with just its heading.
  std::vector<nlohmann::json> frames(all.begin() + std::min(from, all.size()), all.begin() + to);
  const int cell = 180, label = 34, cols = 8;
  // Rounds up: 17 frames give (17 + 7) / 8 = 3 rows.
  int rows = int((frames.size() + cols - 1) / cols);
  int W = cols * cell, H = rows * (cell + label) + 40;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(out);
  setColour(cr, Colour::hex(0x30343a));
  cairo_paint(cr);
  text(cr,
       table.at("texture").get<std::string>() + "  " + std::to_string(table.at("width").get<int>()) + " x " +
           std::to_string(table.at("height").get<int>()),
       W / 2.0, 20, 18, palette::white, palette::ink, 0);

  for (size_t i = 0; i < frames.size(); ++i) {
    const auto& f = frames[i];
    double cx = (i % cols) * cell, cy = 40 + (i / cols) * (cell + label);
    // checkerboard so that transparency and the untrimmed box both show
    for (int y = 0; y < cell; y += 12)
      for (int x = 0; x < cell; x += 12) {
        cairo_rectangle(cr, cx + x, cy + y, 12, 12);
        setColour(cr, ((x + y) / 12) % 2 ? Colour::hex(0x9aa3ad) : Colour::hex(0xc4cbd2));
        cairo_fill(cr);
      }
    double sw = f.at("sourceWidth"), sh = f.at("sourceHeight");
    // Leaves 6 pixels free on both sides and enlarges at most twice: 336 x 84 gets 0.5, 40 x 40
    // gets 2 instead of 4.2.
    double k = std::min({(cell - 12) / sw, (cell - 12) / sh, 2.0});
    double ox = cx + (cell - sw * k) / 2, oy = cy + (cell - sh * k) / 2;
    cairo_rectangle(cr, ox, oy, sw * k, sh * k);
    setColour(cr, Colour::hex(0xff00ff, 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, k, k);
    double fx = f.at("x"), fy = f.at("y"), fw = f.at("width"), fh = f.at("height");
    double sx = f.at("sourceX"), sy = f.at("sourceY");
    cairo_rectangle(cr, sx, sy, fw, fh);
    // The clip hides the neighbouring frames of the texture; the restore below lifts it before the
    // next cell.
    cairo_clip(cr);
    // Shifts the whole texture so that its pixel (fx, fy) lands on (sx, sy): with x 100 and
    // sourceX 5 the origin goes to -95.
    cairo_set_source_surface(cr, tex, sx - fx, sy - fy);
    cairo_paint(cr);
    cairo_restore(cr);
    // Counts within the whole table, so the printed number can be passed back as first.
    std::string name = std::to_string(from + i + 1) + " " + f.at("name").get<std::string>();
    text(cr, name, cx + cell / 2.0, cy + cell + 10, 13, palette::white, palette::ink, 0);
    text(cr, std::to_string(int(sw)) + "x" + std::to_string(int(sh)), cx + cell / 2.0, cy + cell + 26, 11,
         Colour::hex(0xb8c4d0), palette::ink, 0);
  }
  cairo_destroy(cr);
  writePng(out, outFile);
  cairo_surface_destroy(out);
  cairo_surface_destroy(tex);
}

}  // namespace art
