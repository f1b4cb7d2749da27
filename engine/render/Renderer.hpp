#pragma once
// Draws the display list with an SDL renderer (a window's or an offscreen software one): the
// content area stretched to the output size, layers bottom to top.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Display.hpp"
#include "engine/render/Fonts.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Renderer {
 public:
  Renderer(SDL_Renderer* sdl, Display& display, std::shared_ptr<Fonts> fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Clears to the background colour and draws every layer into outputW x outputH pixels.
  void draw(int outputW, int outputH);
  SDL_Renderer* sdl() const { return sdl_; }
  /// The texture of an image file (cached); nullptr when unreadable.
  SDL_Texture* texture(const std::string& file);
  /// Uses a ready texture for a path from now on (the renderer then owns it).
  void adoptTexture(const std::string& file, SDL_Texture* texture);
  /// How many grey copies of textures exist (each made once, at its first desaturated draw).
  size_t greyCopies() const { return greyCopies_.size(); }

 private:
  struct TextKey {
    std::string text, font;
    int pixels;
    int wrap;
    int align;
    bool operator<(const TextKey& o) const {
      return std::tie(text, font, pixels, wrap, align) < std::tie(o.text, o.font, o.pixels, o.wrap, o.align);
    }
  };
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long long lastUsed = 0;
  };
  void drawNode(const Node& node, double alpha);
  void drawImage(const Image& image, double alpha);
  void drawText(const Text& text, double alpha);
  void drawRect(const Rect& rect, double alpha);
  void drawCircle(const Circle& circle, double alpha);
  void drawLine(const Line& line, double alpha);
  void applyClip(const Node& node);
  void fillPolygon(const std::vector<Point>& points, const Color& color, double alpha);
  void strokePath(const std::vector<Point>& points, bool closed, double width, const Color& color, double alpha);
  /// Copies a texture region to a local box of a node, with its full transform.
  void copy(SDL_Texture* tex, const int* src, const Node& node, const Box& local, double alpha);
  /// The same, mixing in the texture's grey copy by the node's desaturation.
  void copyDesaturated(SDL_Texture* tex, const int* src, const Node& node, const Box& local, double alpha);
  SDL_Texture* greyCopy(SDL_Texture* tex);
  Affine toOutput(const Node& node) const;
  void dropUnusedTexts();

  SDL_Renderer* sdl_;
  Display& display_;
  std::shared_ptr<Fonts> fonts_;
  std::map<std::string, SDL_Texture*> textures_;
  std::map<TextKey, TextTexture> texts_;
  /// Grey copies by the texture they were made from (null: the texture could not be read).
  std::map<SDL_Texture*, SDL_Texture*> greyCopies_;
  double scaleX_ = 1, scaleY_ = 1;
  int outputW_ = 0, outputH_ = 0;
  bool clipping_ = false;
  long long frame_ = 0;
};

}  // namespace engine
