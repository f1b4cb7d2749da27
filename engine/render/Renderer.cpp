#include "engine/render/Renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "engine/render/Desaturation.hpp"
#include "engine/render/DirectCopy.hpp"
#include "engine/render/PlainCopy.hpp"

namespace engine {

namespace {
/// The box a flat copy's filled rectangle covers in the direct target.
SDL_Rect flatBox(const auto& c) {
  return {static_cast<int>(c.x), static_cast<int>(c.y), std::max(1, static_cast<int>(c.w)),
          std::max(1, static_cast<int>(c.h))};
}
Uint8 channel(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }
SDL_Color sdlColor(const Color& c, double alpha) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, Display& display, std::shared_ptr<Fonts> fonts)
    : sdl_(sdl),
      display_(display),
      fonts_(std::move(fonts)),
      decoder_(std::make_unique<PictureDecoder>()),
      inPlace_(readsInPlace(sdl)) {}

Renderer::~Renderer() {
  // No decode may still be writing into a texture.
  decoder_.reset();
  for (auto& [path, into] : decodingInto_) {
    into.pixels.reset();
    SDL_DestroyTexture(into.texture);
  }
  for (auto& [key, region] : regions_) release(region);
  regionBytes_ = 0;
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

size_t Renderer::RegionHash::operator()(const RegionKey& k) const {
  size_t h = std::hash<const void*>{}(k.texture);
  for (int v : {k.x, k.y, k.w, k.h, k.shownW, k.shownH}) h = h * 1000003u ^ static_cast<size_t>(v);
  return h;
}

SDL_Texture* Renderer::texture(const std::string& file) {
  if (auto it = textures_.find(file); it != textures_.end()) return it->second;
  // The frame's other pictures not here yet start decoding now, side by side with this one.
  if (!aheadAsked_) {
    aheadAsked_ = true;
    prefetchMissing();
  }
  const std::string path = display_.resources().resolve(file);
  const bool warmed = prefetched_.erase(path) > 0;
  // Not yet given to the decoder: decoded now, into its texture.
  if (inPlace_ && (stopWaiting(path) || !warmed)) decoder_->prefetch(path, true, decodeTarget(path));
  SDL_Texture* tex = nullptr;
  SDL_Surface* pixels = decoder_->take(path);
  if (auto into = decodingInto_.find(path); into != decodingInto_.end()) {
    // Decoded straight into its texture.
    SDL_Texture* made = into->second.texture;
    const bool filled = pixels && pixels == into->second.pixels->surface();
    decodingInto_.erase(into);
    if (filled) {
      tex = made;
      pixels = nullptr;
    } else {
      SDL_DestroyTexture(made);
    }
  }
  // Otherwise the decoded pixels go once the texture is made: what is asked of a region later
  // (its look, a scaled copy) is read from the texture.
  if (pixels) tex = textureFrom(sdl_, pixels);
  int w = 0, h = 0;
  if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) == 0) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    files_[tex] = FileTexture{file, w, h, frame_, display_.sceneChanges(), warmed};
  }
  textures_[file] = tex;
  return tex;
}

SDL_Surface* Renderer::decodeTarget(const std::string& path) {
  int w = 0, h = 0;
  if (!inPlace_ || !PictureDecoder::pictureSize(path, w, h)) return nullptr;
  SDL_Texture* tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!tex) return nullptr;
  auto pixels = std::make_unique<TexturePixels>(sdl_, tex);
  if (!pixels->surface()) {
    pixels.reset();
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  SDL_Surface* into = pixels->surface();
  decodingInto_[path] = DecodingInto{tex, std::move(pixels)};
  return into;
}

void Renderer::prefetch(const std::string& file, bool now) {
  // Until the first picture is on screen, decoding is for what it shows: the rest waits.
  if (!now && frame_ == 0) {
    heldUntilFirstFrame_.push_back(file);
    return;
  }
  if (auto it = textures_.find(file); it != textures_.end()) {
    // Already here: it stays until it has been drawn again.
    if (auto held = files_.find(it->second); held != files_.end()) held->second.warmed = true;
    return;
  }
  const std::string path = display_.resources().resolve(file);
  // A software renderer's picture is decoded straight into its texture: the decoded pixels and
  // the texture made of them are never both whole at once. Making a texture clears its pixels,
  // so the textures of pictures readied for later are made a few a frame.
  const bool asked = !prefetched_.try_emplace(path, file).second;
  if (inPlace_ && !now) {
    if (!asked) toDecode_.push_back(path);
    return;
  }
  const bool waiting = stopWaiting(path);
  decoder_->prefetch(path, now, asked && !waiting ? nullptr : decodeTarget(path));
}

bool Renderer::stopWaiting(const std::string& path) {
  auto it = std::find(toDecode_.begin(), toDecode_.end(), path);
  if (it == toDecode_.end()) return false;
  toDecode_.erase(it);
  return true;
}

void Renderer::startWaitingDecodes() {
  // About a large sheet's worth of pixels a frame, and at least one picture.
  constexpr size_t kBytesPerFrame = size_t{4} << 20;
  for (size_t bytes = 0; !toDecode_.empty() && bytes < kBytesPerFrame;) {
    const std::string path = std::move(toDecode_.front());
    toDecode_.pop_front();
    SDL_Surface* into = decodeTarget(path);
    bytes += into ? static_cast<size_t>(into->pitch) * static_cast<size_t>(into->h) : kBytesPerFrame;
    decoder_->prefetch(path, false, into);
  }
}

void Renderer::prefetchMissing() {
  for (const Item& item : items_) {
    if (item.node->kind() != NodeKind::Image && item.node->kind() != NodeKind::Sprite) continue;
    const auto& image = static_cast<const Image&>(*item.node);
    if (!image.loaded()) continue;
    const std::string& file = image.sheet() ? image.sheet()->texture() : image.file();
    if (!textures_.count(file)) prefetch(file, true);
  }
}

void Renderer::uploadOneReady() {
  if (prefetched_.empty()) return;
  const std::string path = decoder_->anyReady();
  if (auto it = prefetched_.find(path); it != prefetched_.end()) texture(std::string(it->second));
}

void Renderer::adoptTexture(const std::string& file, SDL_Texture* tex) {
  if (auto it = textures_.find(file); it != textures_.end() && it->second && it->second != tex) releaseFile(it->second);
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

  items_.clear();
  aheadAsked_ = false;
  const Affine toPixels{scaleX_, 0, 0, scaleY_, 0, 0};
  for (size_t l = 0; l < kLayerCount; ++l) collect(display_.layer(static_cast<Layer>(l)), toPixels, 1, false);

  // Work out every copy, then leave out what would not show: off the output, outside its mask,
  // or under opaque pictures drawn later.
  std::vector<Copy> copies(items_.size());
  std::vector<char> isCopy(items_.size(), 0);
  const Box output{0, 0, static_cast<double>(outputW), static_cast<double>(outputH)};
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    const Node& node = *item.node;
    bool made = false;
    if (node.kind() == NodeKind::Image || node.kind() == NodeKind::Sprite) {
      made = imageCopy(static_cast<const Image&>(node), item, copies[i]);
      if (!made) item.skip = true;
    } else if (node.kind() == NodeKind::Text) {
      made = textCopy(static_cast<const Text&>(node), item, copies[i]);
      if (!made) item.skip = true;
    }
    isCopy[i] = made;
    if (!made || !shortcuts_) continue;
    Box visible = output;
    if (item.clipped) {
      if (auto clip = node.contentClip())
        visible = visible.intersected(
            {clip->left * scaleX_, clip->top * scaleY_, clip->right * scaleX_, clip->bottom * scaleY_});
    }
    const Box r = reach(copies[i]);
    if (r.right <= visible.left || r.left >= visible.right || r.bottom <= visible.top || r.top >= visible.bottom ||
        visible.width() <= 0 || visible.height() <= 0)
      item.skip = true;
  }
  const bool covered = shortcuts_ && hideCovered(copies, isCopy);
  const bool exactly = shortcuts_ && hiddenExactly_ && hideExactly(copies, isCopy);

  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  if (exactly) {
    clearUncovered();
  } else if (!covered) {
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
  }
  copies_ = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (item.skip) continue;
    if (item.clipped || clipping_) applyClip(*item.node);
    if (isCopy[i]) {
      drawing_ = &item;
      if (copies[i].desaturation > 0) {
        issueDesaturated(copies[i]);
      } else {
        issue(copies[i]);
      }
      drawing_ = nullptr;
      continue;
    }
    const double alpha = item.alpha;
    switch (item.node->kind()) {
      case NodeKind::Rect: drawRect(static_cast<const Rect&>(*item.node), alpha); break;
      case NodeKind::Circle: drawCircle(static_cast<const Circle&>(*item.node), alpha); break;
      case NodeKind::Line: drawLine(static_cast<const Line&>(*item.node), alpha); break;
      default: break;
    }
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
  clipping_ = false;
  dropUnusedTexts();
  trimRegions();
  releaseUnusedFiles();
  for (const std::string& file : std::exchange(heldUntilFirstFrame_, {})) prefetch(file);
  uploadOneReady();
  startWaitingDecodes();
}

void Renderer::collect(const Node& node, const Affine& parent, double alpha, bool clipped) {
  if (!node.isVisible) return;
  alpha *= node.alpha;
  if (alpha <= 0) return;
  const Affine m = parent * node.localTransform();
  clipped = clipped || node.mask.has_value();
  switch (node.kind()) {
    case NodeKind::Group:
    case NodeKind::ImageStack:
      for (auto& child : static_cast<const Group&>(node).children()) collect(*child, m, alpha, clipped);
      return;
    default: items_.push_back({&node, m, alpha, clipped});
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

void Renderer::snapToPixels(Copy& c) {
  // SDL cuts a box's corner and size to whole pixels apart, so two pictures that meet at a
  // fraction of a pixel (the pieces of a stretched panel) could leave a pixel between them.
  // Each box starts at the pixel its edge falls in and is rounded up in size: pieces that meet
  // overlap by at most a pixel, never part, and a moving picture keeps its size.
  constexpr double kNoise = 1e-4;  // what a scale's rounding leaves on a whole size
  c.x = static_cast<float>(std::floor(c.x + kNoise));
  c.y = static_cast<float>(std::floor(c.y + kNoise));
  c.w = static_cast<float>(std::ceil(c.w - kNoise));
  c.h = static_cast<float>(std::ceil(c.h - kNoise));
}

bool Renderer::place(SDL_Texture* tex, const int* src, const Affine& m, const Box& local, double alpha, Copy& out) {
  const double sx = std::hypot(m.a, m.b);
  if (sx == 0) return false;
  const double sy = m.determinant() / sx;
  out.texture = tex;
  out.angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
  const Point centre = m.apply({local.centerX(), local.centerY()});
  const double w = local.width() * sx, h = local.height() * std::fabs(sy);
  // The float values SDL receives, so what is measured here is what it draws.
  out.x = static_cast<float>(centre.x - w / 2);
  out.y = static_cast<float>(centre.y - h / 2);
  out.w = static_cast<float>(w);
  out.h = static_cast<float>(h);
  if (m.b == 0 && m.c == 0) snapToPixels(out);
  out.whole = src == nullptr;
  if (src) out.src = {src[0], src[1], src[2], src[3]};
  out.flip = sy < 0;
  out.alpha = channel(alpha);
  return true;
}

bool Renderer::imageCopy(const Image& image, const Item& item, Copy& out) {
  if (!image.loaded() || image.width == 0 || image.height == 0) return false;
  const Box box = image.localBox();
  if (const SheetFrame* f = image.frame()) {
    SDL_Texture* tex = texture(image.sheet()->texture());
    if (!tex || f->width == 0 || f->height == 0 || f->sourceWidth == 0 || f->sourceHeight == 0) return false;
    // A trimmed frame sits at its offset inside the untrimmed box the node shows.
    const double kx = image.width / f->sourceWidth, ky = image.height / f->sourceHeight;
    const Box part{box.left + f->sourceX * kx, box.top + f->sourceY * ky, box.left + (f->sourceX + f->width) * kx,
                   box.top + (f->sourceY + f->height) * ky};
    const int src[4] = {f->x, f->y, f->width, f->height};
    if (!place(tex, src, item.m, part, item.alpha, out)) return false;
  } else {
    SDL_Texture* tex = texture(image.file());
    if (!tex || !place(tex, nullptr, item.m, box, item.alpha, out)) return false;
  }
  noteDrawn(out.texture);
  const RegionLook& look = regionLook(out.texture, out.whole ? SDL_Rect{0, 0, 0, 0} : out.src);
  out.opaque = look.opaque;
  out.flat = look.flat;
  out.flatColour[0] = look.r;
  out.flatColour[1] = look.g;
  out.flatColour[2] = look.b;
  out.flatColour[3] = look.a;
  out.desaturation = std::min(image.desaturation, 1.0);
  out.nodeAlpha = item.alpha;
  if (out.desaturation > 0) out.opaque = out.flat = false;  // drawn as two blended copies
  return true;
}

bool Renderer::textCopy(const Text& text, const Item& item, Copy& out) {
  TextTexture* t = textTexture(text);
  if (!t || !t->texture) return false;
  if (!place(t->texture, nullptr, item.m, text.localBox(), item.alpha * text.color.a, out)) return false;
  const Color color = desaturated(text.color, text.desaturation);
  out.tinted = true;
  out.tint[0] = channel(color.r);
  out.tint[1] = channel(color.g);
  out.tint[2] = channel(color.b);
  return true;
}

Box Renderer::reach(const Copy& c) {
  if (c.angle == 0) return {c.x, c.y, c.x + c.w, c.y + c.h};
  // Rotated about its centre: the circle around the box holds it.
  const double cx = c.x + c.w / 2, cy = c.y + c.h / 2, r = std::hypot(c.w, c.h) / 2;
  return {cx - r, cy - r, cx + r, cy + r};
}

bool Renderer::hideCovered(std::vector<Copy>& copies, std::vector<char>& isCopy) {
  if (outputW_ <= 0 || outputH_ <= 0) return false;
  // A coarse grid of at most 64 columns, one bit a cell: a cell is set once an opaque picture
  // drawn later covers all of it.
  const int cell = std::max(8, (outputW_ + 63) / 64);
  const int columns = (outputW_ + cell - 1) / cell, rows = (outputH_ + cell - 1) / cell;
  const uint64_t full = columns >= 64 ? ~uint64_t{0} : (uint64_t{1} << columns) - 1;
  std::vector<uint64_t> grid(static_cast<size_t>(rows), 0);
  auto span = [](int from, int to) {  // bits from..to inclusive
    const uint64_t upTo = to >= 63 ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1;
    return upTo & ~((uint64_t{1} << from) - 1);
  };
  size_t fullRows = 0;
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    if (item.skip || !isCopy[i]) continue;
    const Copy& c = copies[i];
    const Box r = reach(c);
    // Every cell the copy touches must be covered for it to be hidden.
    const int c0 = std::clamp(static_cast<int>(std::floor(r.left)) / cell, 0, columns - 1);
    const int c1 = std::clamp(static_cast<int>(std::ceil(r.right)) / cell, 0, columns - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor(r.top)) / cell, 0, rows - 1);
    const int r1 = std::clamp(static_cast<int>(std::ceil(r.bottom)) / cell, 0, rows - 1);
    const uint64_t touched = span(c0, c1);
    bool hidden = true;
    for (int y = r0; y <= r1 && hidden; ++y) hidden = (grid[static_cast<size_t>(y)] & touched) == touched;
    if (hidden) {
      item.skip = true;
      continue;
    }
    if (!c.opaque || c.alpha != 255 || c.angle != 0 || item.clipped) continue;
    // The pixels SDL fills: it truncates the box's corner and size.
    const int tx = static_cast<int>(c.x), ty = static_cast<int>(c.y);
    const int x0 = std::max(0, tx), y0 = std::max(0, ty);
    const int x1 = std::min(outputW_, tx + static_cast<int>(c.w)), y1 = std::min(outputH_, ty + static_cast<int>(c.h));
    if (x0 >= x1 || y0 >= y1) continue;
    // The cells wholly inside; the last column and row are narrower and end at the edge.
    const int fc0 = (x0 + cell - 1) / cell, fr0 = (y0 + cell - 1) / cell;
    const int fc1 = x1 >= outputW_ ? columns - 1 : x1 / cell - 1;
    const int fr1 = y1 >= outputH_ ? rows - 1 : y1 / cell - 1;
    if (fc0 > fc1 || fr0 > fr1) continue;
    const uint64_t bits = span(fc0, fc1);
    for (int y = fr0; y <= fr1; ++y) {
      uint64_t& row = grid[static_cast<size_t>(y)];
      const bool was = row == full;
      row |= bits;
      if (!was && row == full) ++fullRows;
    }
  }
  return fullRows == static_cast<size_t>(rows);
}

Renderer::Region* Renderer::drawnHere(const Copy& c, SDL_Rect& placed) {
  if (!directTarget_ || c.flat || c.angle != 0 || c.tinted || c.flip || c.desaturation > 0) return nullptr;
  if (c.opaque && c.alpha != 255) return nullptr;  // SDL blends a faded opaque region
  Shown shown;
  if (!shownAt(c, shown)) return nullptr;
  auto it = regions_.find(RegionKey{c.texture, shown.src.x, shown.src.y, shown.src.w, shown.src.h, shown.w, shown.h});
  if (it == regions_.end() || (!it->second.pixels && !it->second.coverage)) return nullptr;
  placed = SDL_Rect{static_cast<int>(c.x), static_cast<int>(c.y), shown.w, shown.h};
  return &it->second;
}

bool Renderer::hideExactly(const std::vector<Copy>& copies, const std::vector<char>& isCopy) {
  SDL_Surface* target = directTarget_ ? directTarget_() : nullptr;
  if (!canBlendInto(target) || target->w != outputW_ || target->h != outputH_) return false;
  covered_.reset(outputW_, outputH_);
  parts_.clear();
  const SDL_Rect output{0, 0, outputW_, outputH_};
  // From the top down: each copy draws what is not yet covered, then covers what it sets
  // whatever lies under it (an opaque pixel at full alpha).
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    if (item.skip || !isCopy[i]) continue;
    const Copy& c = copies[i];
    SDL_Rect placed{};
    Region* region = drawnHere(c, placed);
    const bool blendedFlat = c.flat && c.angle == 0 && c.flatColour[3] * c.alpha / 255 < 255;
    if (region || blendedFlat) {
      // Drawn here, it can be drawn in parts.
      if (blendedFlat) placed = flatBox(c);
      covered_.uncovered(placed, scratch_);
      if (scratch_.empty()) {
        item.skip = true;
        continue;
      }
      SDL_Rect whole;
      SDL_IntersectRect(&placed, &output, &whole);
      if (scratch_.size() > 1 || !SDL_RectEquals(&scratch_[0], &whole)) {
        item.firstPart = static_cast<uint32_t>(parts_.size());
        item.parts = static_cast<uint32_t>(scratch_.size());
        parts_.insert(parts_.end(), scratch_.begin(), scratch_.end());
      }
    } else {
      // SDL draws it whole: left out only when all it may touch is covered.
      const Box r = reach(c);
      const int left = static_cast<int>(std::floor(r.left)), top = static_cast<int>(std::floor(r.top));
      covered_.uncovered(
          {left, top, static_cast<int>(std::ceil(r.right)) - left, static_cast<int>(std::ceil(r.bottom)) - top},
          scratch_);
      if (scratch_.empty()) {
        item.skip = true;
        continue;
      }
    }
    // Only unturned, unflipped copies at full alpha are known to set every pixel they cover.
    if (item.clipped || c.alpha != 255 || c.angle != 0 || c.flat || c.flip) continue;
    if (c.opaque) {
      // The pixels SDL fills: it truncates the box's corner and size.
      covered_.cover(
          SDL_Rect{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w), static_cast<int>(c.h)});
    } else if (region && region->pixels && region->runs.fit(placed.h)) {
      coverOpaqueRuns(*region, placed);
    }
  }
  return true;
}

void Renderer::coverOpaqueRuns(Region& region, const SDL_Rect& placed) {
  // A see-through picture's opaque stretches replace what is under them. They are covered in
  // blocks of rows that end on the output's multiples of kCoverRows, each block where all its
  // rows are opaque: a little less than all, but in bands tall enough that what lies under is
  // drawn in few parts. A picture that stays where it is works them out once.
  const int phase = ((placed.y % kCoverRows) + kCoverRows) % kCoverRows;
  if (!(region.coversFound & (1u << phase))) findCovers(region, phase);
  for (const SDL_Rect& r : region.covers[static_cast<size_t>(phase)])
    covered_.cover(SDL_Rect{placed.x + r.x, placed.y + r.y, r.w, r.h});
}

void Renderer::findCovers(Region& region, int phase) {
  const PictureRuns& runs = region.runs;
  const int height = static_cast<int>(runs.rowEnd.size());
  int width = 0;
  for (const auto& run : runs.runs) width = std::max<int>(width, run.end);
  auto& covers = region.covers[static_cast<size_t>(phase)];
  covers.clear();
  region.coversFound = static_cast<uint8_t>(region.coversFound | (1u << phase));
  auto& common = coverBlock_;
  auto& next = coverNext_;
  for (int y = 0; y < height;) {
    const int blockEnd = std::min(height, y + kCoverRows - (phase + y) % kCoverRows);
    // Most often each row has one opaque stretch: what the block shares is where they overlap.
    int left = 0, right = width, row = y;
    for (; row < blockEnd && left < right; ++row) {
      const uint32_t first = row ? runs.rowEnd[static_cast<size_t>(row) - 1] : 0;
      const uint32_t end = runs.rowEnd[static_cast<size_t>(row)];
      const PictureRuns::Run* only = nullptr;
      int opaque = 0;
      for (uint32_t r = first; r < end; ++r) {
        if (runs.runs[r].opaque && ++opaque == 1) only = &runs.runs[r];
      }
      if (opaque != 1) break;
      left = std::max<int>(left, only->begin);
      right = std::min<int>(right, only->end);
    }
    if (row == blockEnd || left >= right) {
      if (left < right) covers.push_back(SDL_Rect{left, y, right - left, blockEnd - y});
      y = blockEnd;
      continue;
    }
    common.clear();
    for (row = y; row < blockEnd; ++row) {
      const uint32_t first = row ? runs.rowEnd[static_cast<size_t>(row) - 1] : 0;
      const uint32_t end = runs.rowEnd[static_cast<size_t>(row)];
      next.clear();
      for (uint32_t r = first; r < end; ++r) {
        const auto& run = runs.runs[r];
        if (!run.opaque) continue;
        if (row == y) {
          next.emplace_back(run.begin, run.end);
          continue;
        }
        // What this run shares with the stretches common to the rows above.
        for (const auto& [b, e] : common) {
          const int from = std::max<int>(b, run.begin), to = std::min<int>(e, run.end);
          if (from < to) next.emplace_back(from, to);
        }
      }
      common.swap(next);
      if (common.empty()) break;
    }
    for (const auto& [b, e] : common) covers.push_back(SDL_Rect{b, y, e - b, blockEnd - y});
    y = blockEnd;
  }
}

void Renderer::clearUncovered() {
  covered_.uncovered(SDL_Rect{0, 0, outputW_, outputH_}, scratch_);
  if (scratch_.empty()) return;
  // A clear by parts: the same pixel value the clear writes.
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderFillRects(sdl_, scratch_.data(), static_cast<int>(scratch_.size()));
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

const RegionLook& Renderer::regionLook(SDL_Texture* tex, const SDL_Rect& src) {
  const auto key = std::make_tuple(tex, src.x, src.y, src.w, src.h);
  if (auto it = looks_.find(key); it != looks_.end()) return it->second;
  RegionLook look;
  if (auto source = files_.find(tex); source != files_.end()) {
    const SDL_Rect whole{0, 0, source->second.width, source->second.height};
    SDL_Rect region = src.w > 0 ? src : whole;
    if (SDL_IntersectRect(&region, &whole, &region)) {
      if (const TexturePixels own(sdl_, tex); own.surface()) {
        look = lookAt(own.surface(), region);
      } else if (SDL_Surface* pixels = readBack(sdl_, tex, &region, region.w, region.h, SDL_PIXELFORMAT_ARGB8888)) {
        look = lookAt(pixels, SDL_Rect{0, 0, 0, 0});
        SDL_FreeSurface(pixels);
      }
    }
  }
  return looks_[key] = look;
}

bool Renderer::shownAt(const Copy& c, Shown& out) const {
  auto source = files_.find(c.texture);
  if (source == files_.end()) return false;
  out.src = c.whole ? SDL_Rect{0, 0, source->second.width, source->second.height} : c.src;
  out.w = static_cast<int>(static_cast<float>(c.w));
  out.h = static_cast<int>(static_cast<float>(c.h));
  return out.w > 0 && out.h > 0;
}

Renderer::Region& Renderer::useRegion(const Copy& c, const Shown& shown) {
  Region& region = regions_[RegionKey{c.texture, shown.src.x, shown.src.y, shown.src.w, shown.src.h, shown.w, shown.h}];
  if (region.lastUsed < frame_ - 1) region.since = frame_;
  region.lastUsed = frame_;
  return region;
}

SDL_Texture* Renderer::shownSize(Copy& c) {
  Shown at;
  if (!shownAt(c, at)) return nullptr;
  const SDL_Rect& src = at.src;
  const int shownW = at.w, shownH = at.h;
  const bool scaled = shownW != src.w || shownH != src.h;
  // Unscaled see-through regions are copied from their texture as they are.
  if (!scaled && !c.opaque) return nullptr;
  Region& region = useRegion(c, at);
  if (!region.texture) {
    // Only a size kept from one frame to the next is worth a texture (a scale being tweened
    // changes it every frame).
    if (region.since == frame_) return nullptr;
    // Opaque regions carry no alpha channel: faded, SDL blends them by a fast path.
    SDL_Surface* shown =
        scaledPixels(c.texture, src, shownW, shownH, c.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
    if (!shown) return nullptr;
    region.texture = SDL_CreateTextureFromSurface(sdl_, shown);
    SDL_FreeSurface(shown);
    if (!region.texture) return nullptr;
    region.blend = -1;
    holdRegion(region, shownW, shownH);
  }
  c.w = shownW;
  c.h = shownH;
  c.whole = true;
  const int blend = c.opaque && c.alpha == 255 && c.angle == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (region.blend != blend) {
    SDL_SetTextureBlendMode(region.texture, static_cast<SDL_BlendMode>(blend));
    region.blend = blend;
  }
  return region.texture;
}

SDL_Surface* Renderer::scaledPixels(SDL_Texture* tex, const SDL_Rect& src, int w, int h, uint32_t format) {
  if (!files_.count(tex)) return nullptr;
  return readBack(sdl_, tex, &src, w, h, format);
}

SDL_Surface* Renderer::directTarget() {
  if (!directTarget_) return nullptr;
  SDL_Surface* target = directTarget_();
  if (!canBlendInto(target) || target->w != outputW_ || target->h != outputH_) return nullptr;
  SDL_RenderFlush(sdl_);  // what SDL has queued lies under what is blended here
  return target;
}

SDL_Rect Renderer::visibleArea() const {
  SDL_Rect visible{0, 0, outputW_, outputH_};
  if (clipping_) SDL_RenderGetClipRect(sdl_, &visible);
  return visible;
}

bool Renderer::copyHere(const Copy& c) {
  if (!directTarget_ || !c.opaque || c.alpha != 255 || c.angle != 0 || c.tinted || c.flip) return false;
  Shown shown;
  if (!shownAt(c, shown)) return false;
  SDL_Surface* target = directTarget();
  // Only into a target of the opaque regions' own format is a copy of the bytes what SDL draws.
  if (!target || target->format->format != SDL_PIXELFORMAT_RGB888) return false;
  Region& region = useRegion(c, shown);
  if (!region.pixels) {
    if (region.since == frame_) return false;  // a size kept for a frame, as for textures
    region.pixels = scaledPixels(c.texture, shown.src, shown.w, shown.h, SDL_PIXELFORMAT_RGB888);
    if (!region.pixels) return false;
    holdRegion(region, shown.w, shown.h);
  }
  // SDL truncates the box's corner; only what is inside the output and the clip shows.
  const SDL_Rect placed{static_cast<int>(c.x), static_cast<int>(c.y), shown.w, shown.h};
  for (const SDL_Rect& part : showing(placed))
    copyOpaque(target, part, region.pixels, part.x - placed.x, part.y - placed.y);
  ++copies_;
  return true;
}

bool Renderer::blendHere(const Copy& c) {
  // SDL blends a see-through picture faded as a whole by a slow per-pixel path, and one at full
  // alpha at about twice the cost of the blend here; turned ones take another path anyway.
  if (!directTarget_ || c.opaque || c.angle != 0 || c.tinted || c.flip) return false;
  Shown shown;
  if (!shownAt(c, shown)) return false;
  const int shownW = shown.w, shownH = shown.h;
  Region& region = useRegion(c, shown);
  if (!region.pixels && !region.coverage) {
    if (region.since == frame_) return false;  // a size kept for a frame, as for textures
    SDL_Surface* pixels = scaledPixels(c.texture, shown.src, shownW, shownH, SDL_PIXELFORMAT_ARGB8888);
    if (!pixels) return false;
    region.runs = runsOf(pixels);
    region.coverage = coverageOf(pixels);
    if (region.coverage) {
      SDL_FreeSurface(pixels);
      holdRegion(region, shownW, shownH, 1);
    } else {
      region.pixels = pixels;
      holdRegion(region, shownW, shownH);
    }
  }
  if (region.pixels && c.alpha < 255) {
    region.fades = true;
    if (region.premultiplied) {  // its own colours again, from the texture
      SDL_Surface* own = scaledPixels(c.texture, shown.src, shownW, shownH, SDL_PIXELFORMAT_ARGB8888);
      if (!own) return false;
      SDL_FreeSurface(region.pixels);
      region.pixels = own;
      region.premultiplied = false;
    }
  } else if (region.pixels && !region.fades && !region.premultiplied && ++region.wholeDraws >= 2) {
    premultiply(region.pixels);
    region.premultiplied = true;
  }
  SDL_Surface* target = directTarget();
  if (!target) return false;
  // SDL truncates the box's corner; only what is inside the output and the clip shows.
  const SDL_Rect placed{static_cast<int>(c.x), static_cast<int>(c.y), shownW, shownH};
  for (const SDL_Rect& part : showing(placed)) {
    const int fromX = part.x - placed.x, fromY = part.y - placed.y;
    if (region.coverage) {
      blendCoverage(target, part, *region.coverage, fromX, fromY, c.alpha, &region.runs);
    } else if (region.premultiplied) {
      blendPremultiplied(target, part, region.pixels, fromX, fromY, &region.runs);
    } else {
      blendFaded(target, part, region.pixels, fromX, fromY, c.alpha, &region.runs);
    }
  }
  ++copies_;
  return true;
}

const std::vector<SDL_Rect>& Renderer::showing(const SDL_Rect& placed) {
  showing_.clear();
  const SDL_Rect visible = visibleArea();
  SDL_Rect shows;
  if (drawing_ && drawing_->parts > 0) {
    for (uint32_t p = drawing_->firstPart; p < drawing_->firstPart + drawing_->parts; ++p) {
      if (SDL_IntersectRect(&parts_[p], &visible, &shows)) showing_.push_back(shows);
    }
  } else if (SDL_IntersectRect(&placed, &visible, &shows)) {
    showing_.push_back(shows);
  }
  return showing_;
}

void Renderer::release(const Region& region) {
  if (region.texture) SDL_DestroyTexture(region.texture);
  if (region.pixels) SDL_FreeSurface(region.pixels);
}

void Renderer::fillFlat(const Copy& c) {
  // The blend SDL applies to a copy of these pixels at this alpha, as one filled rectangle.
  const auto alpha = static_cast<uint8_t>(c.flatColour[3] * c.alpha / 255);
  ++copies_;
  if (alpha == 0) return;
  if (alpha < 255) {
    if (SDL_Surface* target = directTarget()) {
      for (const SDL_Rect& part : showing(flatBox(c)))
        blendFlat(target, part, c.flatColour[0], c.flatColour[1], c.flatColour[2], alpha);
      return;
    }
  }
  SDL_SetRenderDrawBlendMode(sdl_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl_, c.flatColour[0], c.flatColour[1], c.flatColour[2], alpha);
  const SDL_FRect dst{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                      static_cast<float>(c.h)};
  SDL_RenderFillRectF(sdl_, &dst);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::issue(Copy c) {
  if (shortcuts_ && c.flat && c.angle == 0) {
    fillFlat(c);
    return;
  }
  if (shortcuts_ && (copyHere(c) || blendHere(c))) return;
  if (!shortcuts_) {
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  } else if (SDL_Texture* shown = shownSize(c)) {
    c.texture = shown;
  }
  if (c.tinted) SDL_SetTextureColorMod(c.texture, c.tint[0], c.tint[1], c.tint[2]);
  SDL_SetTextureAlphaMod(c.texture, c.alpha);
  const SDL_FRect dst{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                      static_cast<float>(c.h)};
  SDL_RenderCopyExF(sdl_, c.texture, c.whole ? nullptr : &c.src, &dst, c.angle, nullptr,
                    c.flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  ++copies_;
}

void Renderer::issueDesaturated(const Copy& c) {
  SDL_Texture* grey = greyCopy(c.texture);
  if (!grey) {
    issue(c);
    return;
  }
  // The grey copy first, then the picture over it, with alphas chosen so that an opaque pixel
  // shows (1 - amount) x its colour + amount x its grey at the node's alpha.
  const double amount = c.desaturation, alpha = std::min(c.nodeAlpha, 1.0);
  Copy greyPart = c;
  greyPart.texture = grey;
  greyPart.alpha = channel(amount * alpha / (1 - alpha + amount * alpha));
  SDL_SetTextureBlendMode(grey, SDL_BLENDMODE_BLEND);
  issue(greyPart);
  if (amount >= 1) return;
  Copy colour = c;
  colour.alpha = channel(alpha * (1 - amount));
  issue(colour);
}

void Renderer::holdRegion(Region& region, int w, int h, int bytesPerPixel) {
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(bytesPerPixel);
  region.bytes += bytes;
  regionBytes_ += bytes;
}

void Renderer::dropRegion(std::unordered_map<RegionKey, Region, RegionHash>::iterator it) {
  release(it->second);
  regionBytes_ -= it->second.bytes;
  regions_.erase(it);
}

void Renderer::trimRegions() {
  if (frame_ % 120 == 0) {
    // Sizes seen for a frame that never got pixels are only bookkeeping.
    for (auto it = regions_.begin(); it != regions_.end();) {
      auto next = std::next(it);
      if (it->second.bytes == 0 && it->second.lastUsed < frame_ - 1) regions_.erase(it);
      it = next;
    }
  }
  if (regionBytes_ <= regionBudget_) return;
  // Over budget: the least recently shown go first; none that this frame showed.
  std::vector<std::pair<long long, RegionKey>> byAge;
  for (auto& [key, region] : regions_) {
    if (region.bytes > 0 && region.lastUsed < frame_) byAge.emplace_back(region.lastUsed, key);
  }
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [age, key] : byAge) {
    if (regionBytes_ <= regionBudget_) break;
    dropRegion(regions_.find(key));
  }
}

void Renderer::noteDrawn(SDL_Texture* tex) {
  if (auto it = files_.find(tex); it != files_.end()) {
    it->second.lastUsed = frame_;
    it->second.scene = display_.sceneChanges();
    it->second.warmed = false;
  }
}

void Renderer::releaseUnusedFiles() {
  // Every two seconds or so, between the other sweeps.
  if (frame_ % 120 != 60 || files_.empty()) return;
  if (display_.sceneChanges() == 0) return;  // the first scene has not changed: nothing to let go
  std::unordered_set<std::string> inUse;
  std::vector<const Node*> stack;
  for (size_t l = 0; l < kLayerCount; ++l) stack.push_back(&display_.layer(static_cast<Layer>(l)));
  while (!stack.empty()) {
    const Node* node = stack.back();
    stack.pop_back();
    switch (node->kind()) {
      case NodeKind::Group:
      case NodeKind::ImageStack:
        for (auto& child : static_cast<const Group*>(node)->children()) stack.push_back(child.get());
        break;
      case NodeKind::Image:
      case NodeKind::Sprite: {
        const auto* image = static_cast<const Image*>(node);
        if (image->loaded()) inUse.insert(image->sheet() ? image->sheet()->texture() : image->file());
        break;
      }
      default: break;
    }
  }
  // What the scene shown now has drawn stays (pictures of effects come and go within a scene).
  std::vector<SDL_Texture*> unused;
  const uint64_t scene = display_.sceneChanges();
  for (auto& [tex, held] : files_) {
    if (!held.warmed && held.scene != scene && frame_ - held.lastUsed > kFileIdleFrames && !inUse.count(held.file))
      unused.push_back(tex);
  }
  for (SDL_Texture* tex : unused) releaseFile(tex);
}

void Renderer::releaseFile(SDL_Texture* tex) {
  if (auto it = files_.find(tex); it != files_.end()) {
    textures_.erase(it->second.file);
    files_.erase(it);
  }
  if (auto grey = greyCopies_.find(tex); grey != greyCopies_.end()) {
    if (grey->second) SDL_DestroyTexture(grey->second);
    greyCopies_.erase(grey);
  }
  for (auto it = regions_.begin(); it != regions_.end();) {
    auto next = std::next(it);
    if (it->first.texture == tex) dropRegion(it);
    it = next;
  }
  // The texture's address may be reused by the next one made.
  looks_.erase(looks_.lower_bound(std::make_tuple(tex, INT_MIN, INT_MIN, INT_MIN, INT_MIN)),
               looks_.upper_bound(std::make_tuple(tex, INT_MAX, INT_MAX, INT_MAX, INT_MAX)));
  SDL_DestroyTexture(tex);
}

Renderer::TextTexture* Renderer::textTexture(const Text& text) {
  if (text.text().empty() || !fonts_ || !fonts_->ok()) return nullptr;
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
        SDL_Surface* s =
            line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        rendered.push_back(s);
        if (s) widest = std::max(widest, s->w);
      }
      const int width = std::max(1, wrap > 0 ? wrap : widest);
      const int height =
          lines.size() == 1 ? std::max(TTF_FontHeight(font), 1) : lineSkip * static_cast<int>(lines.size());
      SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
      if (canvas) {
        SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
        for (size_t i = 0; i < rendered.size(); ++i) {
          SDL_Surface* s = rendered[i];
          if (!s) continue;
          int x = text.align == TextAlign::Left    ? 0
                  : text.align == TextAlign::Right ? width - s->w
                                                   : (width - s->w) / 2;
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
  return &it->second;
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
    strokePath(corners, true, rect.strokeWidth * std::min(scaleX_, scaleY_),
               desaturated(rect.stroke, rect.desaturation), alpha);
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
    strokePath(rim, true, circle.strokeWidth * std::min(scaleX_, scaleY_),
               desaturated(circle.stroke, circle.desaturation), alpha);
}

void Renderer::drawLine(const Line& line, double alpha) {
  const Affine m = toOutput(line);
  std::vector<Point> points;
  for (auto& p : line.points) points.push_back(m.apply(p));
  strokePath(points, false, std::max(1.0, line.strokeWidth * std::min(scaleX_, scaleY_)),
             desaturated(line.color, line.desaturation), alpha);
}

}  // namespace engine
