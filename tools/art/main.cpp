// artgen: draws the game's pictures into the resource folder.
//   artgen --font FILE --out DIR sheet NAME     one sprite sheet and its frame table
//   artgen --font FILE --out DIR images GROUP   a group of stand-alone pictures
//   artgen --font FILE --out DIR all            everything
//   artgen --font FILE --out DIR scaled PICTURE W H FILE
//                                               one stand-alone picture drawn at W x H into DIR/FILE
//   artgen --font FILE contact TABLE RESOURCES OUT.png [FIRST COUNT]
//                                               a contact sheet of a frame table (or a part)
#include "Catalogue.hpp"
#include "ContactSheet.hpp"
#include "Paint.hpp"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: artgen --font FILE --out DIR (sheet NAME | images GROUP | all)\n"
               "       artgen --font FILE --out DIR scaled PICTURE W H FILE\n"
               "       artgen --font FILE contact TABLE RESOURCES OUT.png [FIRST COUNT]\n");
  return 2;
}

bool buildSheetNamed(const std::string& name, const std::string& out) {
  for (auto& [key, sheet] : art::sheets())
    if (key == name) {
      art::buildSheet(sheet, out);
      return true;
    }
  return false;
}

bool buildGroupNamed(const std::string& name, const std::string& out) {
  for (auto& [key, images] : art::imageGroups())
    if (key == name) {
      for (const art::Image& im : images) art::buildImage(im.path, im.width, im.height, im.paint, out, im.oneColour);
      return true;
    }
  return false;
}

// The painters draw in their picture's own box; scaling the context redraws the same vector art
// crisply at any size (the desktop icons are the game's icon at the theme's sizes).
bool buildScaled(const std::string& picture, int w, int h, const std::string& file, const std::string& out) {
  for (auto& [key, images] : art::imageGroups())
    for (const art::Image& im : images)
      if (im.path == picture) {
        art::Painter scaled = [&im](cairo_t* cr, double sw, double sh) {
          cairo_scale(cr, sw / im.width, sh / im.height);
          im.paint(cr, im.width, im.height);
        };
        art::buildImage(file, w, h, scaled, out, im.oneColour);
        return true;
      }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string font, out;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--font" && i + 1 < args.size())
      font = args[++i];
    else if (args[i] == "--out" && i + 1 < args.size())
      out = args[++i];
    else
      rest.push_back(args[i]);
  }
  if (font.empty() || rest.empty()) return usage();
  art::setFontFile(font);
  try {
    if (rest[0] == "contact" && (rest.size() == 4 || rest.size() == 6)) {
      int first = rest.size() == 6 ? std::stoi(rest[4]) : 1;
      int count = rest.size() == 6 ? std::stoi(rest[5]) : 0;
      art::renderContactSheet(rest[1], rest[2], rest[3], first, count);
      return 0;
    }
    if (out.empty()) return usage();
    if (rest[0] == "sheet" && rest.size() == 2) {
      if (!buildSheetNamed(rest[1], out)) {
        std::fprintf(stderr, "artgen: no sheet named %s\n", rest[1].c_str());
        return 2;
      }
      return 0;
    }
    if (rest[0] == "images" && rest.size() == 2) {
      if (!buildGroupNamed(rest[1], out)) {
        std::fprintf(stderr, "artgen: no picture group named %s\n", rest[1].c_str());
        return 2;
      }
      return 0;
    }
    if (rest[0] == "scaled" && rest.size() == 5) {
      if (!buildScaled(rest[1], std::stoi(rest[2]), std::stoi(rest[3]), rest[4], out)) {
        std::fprintf(stderr, "artgen: no stand-alone picture %s\n", rest[1].c_str());
        return 2;
      }
      return 0;
    }
    if (rest[0] == "all") {
      for (auto& [key, sheet] : art::sheets()) art::buildSheet(sheet, out);
      for (auto& [key, images] : art::imageGroups())
        for (const art::Image& im : images) art::buildImage(im.path, im.width, im.height, im.paint, out, im.oneColour);
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return usage();
}
