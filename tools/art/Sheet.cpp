/*
 * Turns painter functions into PNG files, either many frames on one texture or one picture alone.
 * For a sheet, buildSheet first draws each unshared frame on a surface of its own, then finds a
 * place for each, either from the sheet's fixed layout or from pack, and copies them onto the
 * texture. The texture goes out through writePng, and writeTable puts a JSON table beside it that
 * says where each frame lies. A frame that shares another's picture takes no room but still gets
 * its row. Frames, rendered surfaces and placements are matched by index throughout.
 */
#include "Sheet.hpp"

#include "Pack.hpp"
#include "engine/render/BandedPng.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace art {

namespace {

// The surface is owned here by hand: buildSheet destroys it once it is copied to the texture. An
// entry for a shared frame keeps the null surface.
struct Rendered {
  cairo_surface_t* surface = nullptr;  // full untrimmed box
  int tx = 0, ty = 0, tw = 1, th = 1;  // trimmed box inside it
};

Rendered render(const Frame& f, bool trim) {
  Rendered r;
  r.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f.width, f.height);
  // A new ARGB32 surface starts fully transparent, so an empty frame needs no drawing and still
  // goes through the trimming below.
  if (!f.empty && f.paint) {
    cairo_t* cr = cairo_create(r.surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    f.paint(cr, f.width, f.height);
    cairo_destroy(cr);
  }
  cairo_surface_flush(r.surface);
  if (!trim) {
    r.tw = f.width, r.th = f.height;
    return r;
  }
  const unsigned char* data = cairo_image_surface_get_data(r.surface);
  int stride = cairo_image_surface_get_stride(r.surface);
  int minX = f.width, minY = f.height, maxX = -1, maxY = -1;
  for (int y = 0; y < f.height; ++y) {
    // The stride is in bytes, so it is added before the cast. Cairo stores each pixel as one
    // native-endian word, so the top eight bits are alpha on any host.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < f.width; ++x)
      if ((row[x] >> 24) != 0) {
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
      }
  }
  if (maxX < 0) {  // nothing drawn: one transparent pixel in the middle
    r.tx = f.width / 2, r.ty = f.height / 2, r.tw = 1, r.th = 1;
  } else {
    // Both edges are inclusive, hence the + 1: paint in columns 3 to 10 gives tx 3 and tw 8.
    r.tx = minX, r.ty = minY, r.tw = maxX - minX + 1, r.th = maxY - minY + 1;
  }
  return r;
}

std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Needs one entry in placed for each of the sheet's frames, in the same order, since names come
// from one and boxes from the other.
void writeTable(const Sheet& sheet, int w, int h, const std::vector<Placed>& placed, const std::string& file) {
  std::ostringstream js;
  js << "{\"texture\":" << jsonString(sheet.texture) << ",\"width\":" << w << ",\"height\":" << h
     << ",\n \"frames\":[\n";
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    js << "  {\"name\":" << jsonString(sheet.frames[i].name) << ",\"x\":" << p.x << ",\"y\":" << p.y
       << ",\"width\":" << p.width << ",\"height\":" << p.height << ",\"sourceX\":" << p.sourceX
       << ",\"sourceY\":" << p.sourceY << ",\"sourceWidth\":" << p.sourceWidth << ",\"sourceHeight\":" << p.sourceHeight
       << "}" << (i + 1 < placed.size() ? "," : "") << "\n";
  }
  js << " ]}\n";
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file, std::ios::binary) << js.str();
}

// Only the last extension is replaced: "a/b.png" becomes "a/b.sheet.json".
std::string tablePath(const std::string& texture) {
  auto dot = texture.rfind('.');
  return texture.substr(0, dot) + ".sheet.json";
}

}  // namespace

void writePng(cairo_surface_t* surface, const std::string& file, std::optional<std::uint32_t> oneColour) {
  // Cairo's pixels are premultiplied; a PNG's are not. A picture with no see-through pixel is
  // written without alpha, as Cairo's own PNG writer does. A picture of one colour takes only
  // its alpha from Cairo: dividing faint pixels back gives them a colour a little off.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  bool seeThrough = false;
  for (int y = 0; y < h && hasAlpha && !seeThrough; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w && !seeThrough; ++x) seeThrough = (row[x] >> 24) != 0xff;
  }
  const int channels = seeThrough ? 4 : 3;
  std::vector<std::uint8_t> rows(static_cast<size_t>(w) * h * channels);
  std::uint8_t* out = rows.data();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      // Without an alpha format the top byte of a pixel is undefined, so it is not read.
      const unsigned a = hasAlpha ? p >> 24 : 0xff;
      if (oneColour) {
        // The colour is packed as 0xRRGGBB, so 0xf22626 is written as f2, 26, 26, even where the
        // pixel is fully transparent.
        for (int shift : {16, 8, 0}) *out++ = static_cast<std::uint8_t>(*oneColour >> shift);
      } else {
        const unsigned channel[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
        // Adding a / 2 rounds to nearest: c 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha
        // 0 is caught first, as it would divide by zero.
        for (unsigned c : channel) *out++ = static_cast<std::uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a);
      }
      if (seeThrough) *out++ = static_cast<std::uint8_t>(a);
    }
  }
  const std::vector<std::uint8_t> png = engine::banded_png::encode(w, h, seeThrough, rows.data());
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream stream(file, std::ios::binary);
  stream.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open is caught here too, as the stream then stays in its failed state through the
  // write.
  if (!stream) throw std::runtime_error("art: cannot write " + file);
}

void buildSheet(const Sheet& sheet, const std::string& outDir) {
  const bool fixed = !sheet.fixed.empty();
  if (fixed && sheet.fixed.size() != sheet.frames.size())
    throw std::runtime_error(sheet.texture + ": fixed layout does not match its frames");

  std::map<std::string, size_t> byName;
  std::vector<Rendered> rendered(sheet.frames.size());
  std::vector<PackItem> items;
  for (size_t i = 0; i < sheet.frames.size(); ++i) {
    const Frame& f = sheet.frames[i];
    if (!f.sameAs.empty()) {
      // byName holds only frames already drawn, so a shared frame must come after its source and
      // cannot point at another shared one.
      if (!byName.count(f.sameAs)) throw std::runtime_error(f.name + ": shares an unknown frame " + f.sameAs);
      continue;
    }
    byName[f.name] = i;
    // Fixed boxes are set by the layout, so those frames stay untrimmed with tx and ty at 0.
    rendered[i] = render(f, !fixed);
    items.push_back({i, rendered[i].tw, rendered[i].th});
  }

  int w = sheet.width, h = sheet.height;
  std::map<size_t, std::pair<int, int>> at;
  if (fixed) {
    for (size_t i = 0; i < sheet.frames.size(); ++i) at[i] = {sheet.fixed[i].x, sheet.fixed[i].y};
  } else if (!pack(items, sheet.padding, w, h, at)) {
    throw std::runtime_error(sheet.texture + ": frames do not fit on the texture");
  }

  cairo_surface_t* tex = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(tex);
  std::vector<Placed> placed(sheet.frames.size());
  for (size_t i = 0; i < sheet.frames.size(); ++i) {
    const Frame& f = sheet.frames[i];
    if (!f.sameAs.empty()) {
      // The source's placement is already filled in, because it stands earlier in the list.
      placed[i] = placed[byName[f.sameAs]];
      continue;
    }
    const Rendered& r = rendered[i];
    Placed p;
    p.x = at[i].first, p.y = at[i].second;
    if (fixed) {
      p.width = sheet.fixed[i].width, p.height = sheet.fixed[i].height;
      p.sourceWidth = f.width, p.sourceHeight = f.height;
    } else {
      p.width = r.tw, p.height = r.th;
      p.sourceX = r.tx, p.sourceY = r.ty, p.sourceWidth = f.width, p.sourceHeight = f.height;
    }
    cairo_save(cr);
    // The clip is essential: with the SOURCE operator, painting also writes transparency outside
    // the frame's surface, which would wipe the neighbours already copied.
    cairo_rectangle(cr, p.x, p.y, p.width, p.height);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Shifts the surface so its trimmed corner lands on the place: a corner at 10, 4 placed at
    // 100, 50 puts the surface's origin at 90, 46.
    cairo_set_source_surface(cr, r.surface, p.x - r.tx, p.y - r.ty);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(r.surface);
    placed[i] = p;
  }
  cairo_destroy(cr);
  writePng(tex, outDir + "/" + sheet.texture);
  cairo_surface_destroy(tex);
  writeTable(sheet, w, h, placed, outDir + "/" + tablePath(sheet.texture));
}

// Keeps the whole w by h box, untrimmed, and writes no table. The oneColour value, if given,
// replaces the painted colours and leaves only their alpha.
void buildImage(const std::string& path, int w, int h, const Painter& paint, const std::string& outDir,
                std::optional<std::uint32_t> oneColour) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  paint(cr, w, h);
  cairo_destroy(cr);
  writePng(s, outDir + "/" + path, oneColour);
  cairo_surface_destroy(s);
}

}  // namespace art
