#include "engine/render/Renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/render/Desaturation.hpp"

namespace engine {

namespace {
Uint8 channel(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }
SDL_Color sdlColor(const Color& c, double alpha) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, Display& display, std::shared_ptr<Fonts> fonts)
    : sdl_(sdl), display_(display), fonts_(std::move(fonts)) {}

Renderer::~Renderer() {
  for (auto& [path, tex] : textures_) {
    if (tex) SDL_DestroyTexture(tex);
  }
  for (auto& [key, t] : texts_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
  }
  for (auto& [source, grey] : greyCopies_) {
    if (grey) SDL_DestroyTexture(grey);
  }
}

SDL_Texture* Renderer::texture(const std::string& file) {
  if (auto it = textures_.find(file); it != textures_.end()) return it->second;
  SDL_Texture* tex = IMG_LoadTexture(sdl_, display_.resources().resolve(file).c_str());
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  textures_[file] = tex;
  return tex;
}

void Renderer::adoptTexture(const std::string& file, SDL_Texture* tex) {
  if (auto it = textures_.find(file); it != textures_.end() && it->second && it->second != tex) {
    if (auto grey = greyCopies_.find(it->second); grey != greyCopies_.end()) {
      if (grey->second) SDL_DestroyTexture(grey->second);
      greyCopies_.erase(grey);
    }
    SDL_DestroyTexture(it->second);
  }
  textures_[file] = tex;
}

SDL_Texture* Renderer::greyCopy(SDL_Texture* tex) {
  auto it = greyCopies_.find(tex);
  if (it == greyCopies_.end()) it = greyCopies_.emplace(tex, makeGreyCopy(sdl_, tex)).first;
  return it->second;
}

void Renderer::draw(int outputW, int outputH) {
  ++frame_;
  outputW_ = outputW;
  outputH_ = outputH;
  scaleX_ = static_cast<double>(outputW) / display_.contentWidth();
  scaleY_ = static_cast<double>(outputH) / display_.contentHeight();
  SDL_RenderSetClipRect(sdl_, nullptr);
  clipping_ = false;
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  for (size_t l = 0; l < kLayerCount; ++l) drawNode(display_.layer(static_cast<Layer>(l)), 1);
  SDL_RenderSetClipRect(sdl_, nullptr);
  clipping_ = false;
  dropUnusedTexts();
}

void Renderer::drawNode(const Node& node, double alpha) {
  if (!node.isVisible) return;
  alpha *= node.alpha;
  if (alpha <= 0) return;
  switch (node.kind()) {
    case NodeKind::Group:
    case NodeKind::ImageStack:
      for (auto& child : static_cast<const Group&>(node).children()) drawNode(*child, alpha);
      return;
    case NodeKind::Image:
    case NodeKind::Sprite: applyClip(node); drawImage(static_cast<const Image&>(node), alpha); return;
    case NodeKind::Text: applyClip(node); drawText(static_cast<const Text&>(node), alpha); return;
    case NodeKind::Rect: applyClip(node); drawRect(static_cast<const Rect&>(node), alpha); return;
    case NodeKind::Circle: applyClip(node); drawCircle(static_cast<const Circle&>(node), alpha); return;
    case NodeKind::Line: applyClip(node); drawLine(static_cast<const Line&>(node), alpha); return;
  }
}

void Renderer::applyClip(const Node& node) {
  auto clip = node.contentClip();
  if (!clip) {
    if (clipping_) SDL_RenderSetClipRect(sdl_, nullptr);
    clipping_ = false;
    return;
  }
  SDL_Rect r;
  r.x = static_cast<int>(std::floor(clip->left * scaleX_));
  r.y = static_cast<int>(std::floor(clip->top * scaleY_));
  r.w = std::max(0, static_cast<int>(std::ceil(clip->right * scaleX_)) - r.x);
  r.h = std::max(0, static_cast<int>(std::ceil(clip->bottom * scaleY_)) - r.y);
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};  // nothing shows through an empty mask
  SDL_RenderSetClipRect(sdl_, &r);
  clipping_ = true;
}

Affine Renderer::toOutput(const Node& node) const {
  return Affine{scaleX_, 0, 0, scaleY_, 0, 0} * node.contentTransform();
}

void Renderer::copy(SDL_Texture* tex, const int* src, const Node& node, const Box& local, double alpha) {
  const Affine m = toOutput(node);
  const double sx = std::hypot(m.a, m.b);
  if (sx == 0) return;
  const double sy = m.determinant() / sx;
  const double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
  const Point centre = m.apply({local.centerX(), local.centerY()});
  const double w = local.width() * sx, h = local.height() * std::fabs(sy);
  SDL_FRect dst{static_cast<float>(centre.x - w / 2), static_cast<float>(centre.y - h / 2), static_cast<float>(w),
                static_cast<float>(h)};
  SDL_Rect srcRect;
  if (src) srcRect = {src[0], src[1], src[2], src[3]};
  SDL_SetTextureAlphaMod(tex, channel(alpha));
  SDL_RenderCopyExF(sdl_, tex, src ? &srcRect : nullptr, &dst, angle, nullptr,
                    sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Renderer::copyDesaturated(SDL_Texture* tex, const int* src, const Node& node, const Box& local, double alpha) {
  const double amount = std::min(node.desaturation, 1.0);
  SDL_Texture* grey = amount > 0 ? greyCopy(tex) : nullptr;
  if (!grey) {
    copy(tex, src, node, local, alpha);
    return;
  }
  // The grey copy first, then the picture over it, with alphas chosen so that an opaque pixel
  // shows (1 - amount) x its colour + amount x its grey at the node's alpha.
  alpha = std::min(alpha, 1.0);
  copy(grey, src, node, local, amount * alpha / (1 - alpha + amount * alpha));
  if (amount < 1) copy(tex, src, node, local, alpha * (1 - amount));
}

void Renderer::drawImage(const Image& image, double alpha) {
  if (!image.loaded() || image.width == 0 || image.height == 0) return;
  const Box box = image.localBox();
  if (const SheetFrame* f = image.frame()) {
    SDL_Texture* tex = texture(image.sheet()->texture());
    if (!tex || f->width == 0 || f->height == 0 || f->sourceWidth == 0 || f->sourceHeight == 0) return;
    // A trimmed frame sits at its offset inside the untrimmed box the node shows.
    const double kx = image.width / f->sourceWidth, ky = image.height / f->sourceHeight;
    const Box part{box.left + f->sourceX * kx, box.top + f->sourceY * ky, box.left + (f->sourceX + f->width) * kx,
                   box.top + (f->sourceY + f->height) * ky};
    const int src[4] = {f->x, f->y, f->width, f->height};
    copyDesaturated(tex, src, image, part, alpha);
    return;
  }
  if (SDL_Texture* tex = texture(image.file())) copyDesaturated(tex, nullptr, image, box, alpha);
}

void Renderer::drawText(const Text& text, double alpha) {
  if (text.text().empty() || !fonts_ || !fonts_->ok()) return;
  const double scale = std::max(scaleX_, scaleY_);
  const int pixels = std::max(1, static_cast<int>(std::lround(text.fontSize() * scale)));
  const int wrap = text.wrapWidth() > 0 ? static_cast<int>(std::floor(text.wrapWidth() * scale)) : 0;
  TextKey key{text.text(), text.font(), pixels, wrap, static_cast<int>(text.align)};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TextTexture made;
    if (TTF_Font* font = fonts_->font(text.font(), pixels)) {
      // White glyphs: the node's colour is applied as a colour mod, so recolouring is free.
      auto lines = layoutLines(font, text.text(), wrap);
      const int lineSkip = std::max(TTF_FontLineSkip(font), static_cast<int>(std::ceil(pixels * 1.2)));
      int widest = 0;
      std::vector<SDL_Surface*> rendered;
      for (auto& line : lines) {
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        rendered.push_back(s);
        if (s) widest = std::max(widest, s->w);
      }
      const int width = std::max(1, wrap > 0 ? wrap : widest);
      const int height = lines.size() == 1 ? std::max(TTF_FontHeight(font), 1) : lineSkip * static_cast<int>(lines.size());
      SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
      if (canvas) {
        SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
        for (size_t i = 0; i < rendered.size(); ++i) {
          SDL_Surface* s = rendered[i];
          if (!s) continue;
          int x = text.align == TextAlign::Left ? 0 : text.align == TextAlign::Right ? width - s->w : (width - s->w) / 2;
          SDL_Rect at{x, static_cast<int>(i) * lineSkip, s->w, s->h};
          SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
          SDL_BlitSurface(s, nullptr, canvas, &at);
        }
        made.texture = SDL_CreateTextureFromSurface(sdl_, canvas);
        made.w = width;
        made.h = height;
        SDL_FreeSurface(canvas);
      }
      for (SDL_Surface* s : rendered) {
        if (s) SDL_FreeSurface(s);
      }
      if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    }
    it = texts_.emplace(key, made).first;
  }
  it->second.lastUsed = frame_;
  if (!it->second.texture) return;
  const Color color = desaturated(text.color, text.desaturation);
  SDL_SetTextureColorMod(it->second.texture, channel(color.r), channel(color.g), channel(color.b));
  copy(it->second.texture, nullptr, text, text.localBox(), alpha * text.color.a);
}

void Renderer::dropUnusedTexts() {
  // Texts not drawn for a while give their textures back.
  if (frame_ % 120 != 0) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > 120) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::fillPolygon(const std::vector<Point>& points, const Color& color, double alpha) {
  if (points.size() < 3) return;
  const SDL_Color c = sdlColor(color, alpha);
  if (c.a == 0) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve((points.size() - 2) * 3);
  auto vertex = [&](Point p) { return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {0, 0}}; };
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    vertices.push_back(vertex(points[0]));
    vertices.push_back(vertex(points[i]));
    vertices.push_back(vertex(points[i + 1]));
  }
  SDL_RenderGeometry(sdl_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void Renderer::strokePath(const std::vector<Point>& points, bool closed, double width, const Color& color,
                          double alpha) {
  if (points.size() < 2 || width <= 0) return;
  const size_t segments = closed ? points.size() : points.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    Point a = points[i], b = points[(i + 1) % points.size()];
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len == 0) continue;
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    fillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, color, alpha);
  }
}

void Renderer::drawRect(const Rect& rect, double alpha) {
  const Affine m = toOutput(rect);
  const Box b = rect.localBox();
  std::vector<Point> corners = {m.apply({b.left, b.top}), m.apply({b.right, b.top}), m.apply({b.right, b.bottom}),
                                m.apply({b.left, b.bottom})};
  fillPolygon(corners, desaturated(rect.fill, rect.desaturation), alpha);
  if (rect.strokeWidth > 0)
    strokePath(corners, true, rect.strokeWidth * std::min(scaleX_, scaleY_), desaturated(rect.stroke, rect.desaturation),
               alpha);
}

void Renderer::drawCircle(const Circle& circle, double alpha) {
  const Affine m = toOutput(circle);
  const Box b = circle.localBox();
  const double r = circle.radius;
  const int steps = std::clamp(static_cast<int>(r * std::max(scaleX_, scaleY_) * 0.7), 16, 96);
  std::vector<Point> rim;
  rim.reserve(static_cast<size_t>(steps));
  for (int i = 0; i < steps; ++i) {
    const double t = 2 * M_PI * i / steps;
    rim.push_back(m.apply({b.centerX() + r * std::cos(t), b.centerY() + r * std::sin(t)}));
  }
  fillPolygon(rim, desaturated(circle.fill, circle.desaturation), alpha);
  if (circle.strokeWidth > 0)
    strokePath(rim, true, circle.strokeWidth * std::min(scaleX_, scaleY_), desaturated(circle.stroke, circle.desaturation),
               alpha);
}

void Renderer::drawLine(const Line& line, double alpha) {
  const Affine m = toOutput(line);
  std::vector<Point> points;
  for (auto& p : line.points) points.push_back(m.apply(p));
  strokePath(points, false, std::max(1.0, line.strokeWidth * std::min(scaleX_, scaleY_)),
             desaturated(line.color, line.desaturation), alpha);
}

}  // namespace engine
