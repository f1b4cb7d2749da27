/*
 * Owns the node tree and runs each node's life from creation to a delayed free. Factories create a
 * node, give it a slot and generation, attach it to its parent and return a handle. Removal first
 * retires the whole subtree, telling listeners and releasing slots, then parks the detached node
 * until the frees are flushed. Sprites and image stacks are also tracked by handle, so the
 * animation step can drop those that have gone. Sheets and image sizes are cached, failed reads
 * included.
 */
#include "engine/display/Display.hpp"

#include <algorithm>

namespace engine {

const char* layerName(Layer layer) {
  switch (layer) {
    case Layer::Splash: return "splash";
    case Layer::Scene: return "scene";
    case Layer::Overlay: return "overlay";
    case Layer::Topbar: return "topbar";
    case Layer::Native: return "native";
  }
  return "";
}

Display::Display(Log& log, ResourcePaths resources)
    : log_(log),
      resources_(std::move(resources)),
      slots_(std::make_shared<detail::NodeSlots>()),
      metrics_(std::make_shared<EstimatedTextMetrics>()),
      imageSizeReader_(readImageSize) {
  // registerNode needs slots_, which the initializer list has already made. The live count stands
  // at 5 after this loop.
  for (auto& layer : layers_) {
    layer = std::make_unique<Group>(*this);
    registerNode(*layer);
  }
}

Display::~Display() {
  // Free children before the layer roots so no node outlives its parent's slot table use.
  graveyard_.clear();
  // Resetting the layers here, topmost first, runs the node destructors while the display's other
  // members still exist.
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) it->reset();
}

// Applies both sizes or neither: one zero or negative value leaves the old area untouched.
void Display::setContentSize(int width, int height) {
  if (width > 0 && height > 0) {
    contentWidth_ = width;
    contentHeight_ = height;
  }
}

std::optional<Layer> Display::layerOf(const Node& node) const {
  const Node* top = &node;
  while (top->parent()) top = top->parent();
  // A removed subtree ends at a node without a parent that is no layer root, so it falls through
  // to nothing.
  for (size_t i = 0; i < kLayerCount; ++i) {
    if (layers_[i].get() == top) return static_cast<Layer>(i);
  }
  return std::nullopt;
}

void Display::registerNode(Node& node) {
  node.slot_ = slots_->acquire(&node);
  node.generation_ = slots_->slots[node.slot_].generation;
  ++liveNodes_;
}

// The node gets its slot before it joins the parent, and it goes in at the end of the children,
// which is the top. Moving the unique_ptr does not move the node, so ref stays valid.
template <typename T>
T& Display::make(Group& parent) {
  auto node = std::make_unique<T>(*this);
  T& ref = *node;
  registerNode(ref);
  parent.attach(parent.numChildren(), std::move(node));
  return ref;
}

// Takes a node and everything below it out of the handle table without freeing memory. Listeners
// run before the slot is released, so handles to the node still resolve inside them. Parents go
// before children, and the lookup guard makes a second visit do nothing. Retiring a group with
// three plain children lowers the live count by 4.
void Display::retire(Node& node) {
  if (slots_->lookup(node.slot_, node.generation_) != &node) return;
  goneListeners_.dispatch([&](std::function<void(Node&)>& fn) {
    fn(node);
    return false;
  });
  node.touch_.clear();
  node.tap_.clear();
  slots_->release(node.slot_);
  --liveNodes_;
  if (auto* group = dynamic_cast<Group*>(&node)) {
    for (auto& child : group->children_) retire(*child);
  }
}

void Display::destroy(Node& node) {
  if (slots_->lookup(node.slot_, node.generation_) != &node) return;  // already gone
  // make attaches each node it creates, so a live node without a parent is a layer root.
  if (!node.parent_) {
    log_.line("display: a layer cannot be removed");
    return;
  }
  // Retiring comes before detaching, so listeners still see the node under its parent. The
  // children stay attached to it and are freed with it.
  retire(node);
  auto owned = node.parent_->detach(&node);
  node.parent_ = nullptr;
  if (owned) graveyard_.push_back(std::move(owned));
}

void Display::flushFrees() {
  // Freeing runs destructors only; nothing here calls game code, so a swap is enough.
  std::vector<std::unique_ptr<Node>> dead;
  // The nodes die when dead leaves scope, by which time graveyard_ is already empty.
  dead.swap(graveyard_);
}

Handle<Group> Display::newGroup(Group& parent) { return make<Group>(parent).handleAs<Group>(); }

// On failure the file name is kept but loaded_ is not set, so warmTextures passes the picture
// over.
void Display::loadImageFile(Image& image, const std::string& file) {
  image.file_ = file;
  if (auto size = imageSize(file)) {
    image.width = size->width;
    image.height = size->height;
    image.loaded_ = true;
  } else {
    log_.line("image not found: " + file);
  }
}

Handle<Image> Display::newImage(Group& parent, const std::string& file) {
  Image& image = make<Image>(parent);
  loadImageFile(image, file);
  return image.handleAs<Image>();
}

Handle<Image> Display::newImage(Group& parent, const std::string& file, double width, double height) {
  Image& image = make<Image>(parent);
  loadImageFile(image, file);
  // The requested size replaces the natural one, and it is set even when the file could not be
  // read.
  image.width = width;
  image.height = height;
  return image.handleAs<Image>();
}

Handle<Image> Display::newImage(Group& parent, const SheetRef& sheet, int frame) {
  Image& image = make<Image>(parent);
  // A null sheet and an unknown frame end the same way: a log line and an empty picture with a
  // usable handle.
  const SheetFrame* f = sheet ? sheet->frame(frame) : nullptr;
  if (!f) {
    log_.line("frame not found: " + std::to_string(frame) + (sheet ? " in " + sheet->texture() : ""));
    return image.handleAs<Image>();
  }
  image.sheet_ = sheet;
  image.frame_ = frame;
  image.width = f->sourceWidth;
  image.height = f->sourceHeight;
  image.loaded_ = true;
  return image.handleAs<Image>();
}

Handle<Image> Display::newImage(Group& parent, const SheetRef& sheet, const std::string& frameName) {
  int index = sheet ? sheet->frameIndex(frameName) : 0;
  // Frames count from 1, so index 0 means that the name was not found or there is no sheet.
  if (index == 0) {
    Image& image = make<Image>(parent);
    image.setName(frameName);
    log_.line("frame not found: " + frameName + (sheet ? " in " + sheet->texture() : ""));
    return image.handleAs<Image>();
  }
  return newImage(parent, sheet, index);
}

Handle<Sprite> Display::newSprite(Group& parent, const SheetRef& sheet, std::vector<SpriteSequence> sequences) {
  Sprite& sprite = make<Sprite>(parent);
  sprite.sheet_ = sheet;
  // Sequences without frames are dropped here, so each one the sprite starts with has a first
  // frame to show.
  std::erase_if(sequences, [](const SpriteSequence& s) { return s.frames.empty(); });
  sprite.sequences_ = std::move(sequences);
  sprite.loaded_ = sheet != nullptr;
  // The animation counts from the last animation step, not from the moment of this call.
  sprite.startTime_ = animationNow_;
  sprite.showSheetFrame();
  auto handle = sprite.handleAs<Sprite>();
  sprites_.push_back(handle);
  return handle;
}

Handle<Text> Display::newText(Group& parent, const TextOptions& options) {
  Text& text = make<Text>(parent);
  text.text_ = options.text;
  text.font_ = options.font;
  text.fontSize_ = options.fontSize;
  text.wrapWidth_ = options.width;
  text.align = options.align;
  text.color = options.color;
  text.x = options.x;
  text.y = options.y;
  return text.handleAs<Text>();
}

Handle<Rect> Display::newRect(Group& parent, double x, double y, double width, double height) {
  Rect& rect = make<Rect>(parent);
  rect.x = x;
  rect.y = y;
  rect.width = width;
  rect.height = height;
  return rect.handleAs<Rect>();
}

Handle<Circle> Display::newCircle(Group& parent, double x, double y, double radius) {
  Circle& circle = make<Circle>(parent);
  circle.x = x;
  circle.y = y;
  circle.radius = radius;
  return circle.handleAs<Circle>();
}

Handle<Line> Display::newLine(Group& parent, double x1, double y1, double x2, double y2) {
  Line& line = make<Line>(parent);
  line.x = x1;
  line.y = y1;
  // Points are relative to the line's own position: a line from (10, 20) to (30, 50) sits at (10,
  // 20) with points (0, 0) and (20, 30).
  line.points = {{0, 0}, {x2 - x1, y2 - y1}};
  return line.handleAs<Line>();
}

Handle<ImageStack> Display::newImageStack(Group& parent, const std::vector<std::string>& files) {
  ImageStack& stack = make<ImageStack>(parent);
  // A file that cannot be read still adds an empty picture, so frame numbers keep matching
  // positions in the list. The children must exist before frame 1 is chosen.
  for (auto& file : files) newImage(stack, file);
  stack.stopAtFrame(1);
  auto handle = stack.handleAs<ImageStack>();
  stacks_.push_back(handle);
  return handle;
}

SheetRef Display::sheet(const std::string& texturePath) {
  if (auto it = sheets_.find(texturePath); it != sheets_.end()) return it->second;
  const std::string tablePath = SpriteSheet::tablePathFor(texturePath);
  std::string text, error;
  SheetRef result;
  if (!resources_.read(tablePath, &text)) {
    log_.line("sheet not found: " + tablePath);
  } else if (auto parsed = SpriteSheet::fromJson(text, &error)) {
    parsed->setTexture(texturePath);
    result = std::make_shared<const SpriteSheet>(std::move(*parsed));
  } else {
    log_.line("sheet unreadable: " + tablePath + ": " + error);
  }
  // A null result is stored too, so a missing or malformed table is read and logged only once.
  sheets_[texturePath] = result;
  return result;
}

std::optional<ImageSize> Display::imageSize(const std::string& file) {
  if (auto it = imageSizes_.find(file); it != imageSizes_.end()) return it->second;
  // The cache is keyed by the path as given and also keeps failures. A reader set later therefore
  // does not change sizes already asked for.
  auto size = imageSizeReader_ ? imageSizeReader_(resources_.resolve(file)) : std::nullopt;
  imageSizes_[file] = size;
  return size;
}

std::optional<Mask> Display::maskFromImage(const std::string& file) {
  auto size = imageSize(file);
  if (!size) {
    log_.line("mask not found: " + file);
    return std::nullopt;
  }
  return Mask{static_cast<double>(size->width), static_cast<double>(size->height)};
}

void Display::advanceAnimations(double nowMs) {
  // The time is set before any callback runs, so a sprite made in one starts from this step.
  animationNow_ = nowMs;
  std::erase_if(sprites_, [](const Handle<Sprite>& h) { return !h.alive(); });
  std::erase_if(stacks_, [](const Handle<ImageStack>& h) { return !h.alive(); });
  // Copies: an ended callback may make or remove sprites.
  auto sprites = sprites_;
  // Sprites made during the loop wait for the next step, since the copy does not hold them; those
  // removed meanwhile give null from get().
  for (auto& handle : sprites) {
    if (Sprite* sprite = handle.get()) sprite->advance(nowMs);
  }
  // This copy is taken after the sprite loop, so stacks made by a sprite's callback already
  // advance in this step.
  auto stacks = stacks_;
  for (auto& handle : stacks) {
    if (ImageStack* stack = handle.get()) stack->advance();
  }
}

// Walks the subtree with its own stack instead of recursion. Pictures that did not load are left
// out, and a sheet picture counts as its sheet's texture.
void Display::warmTextures(const Node& root) {
  if (!textureWarmer_) return;
  std::vector<std::string> paths;
  std::vector<const Node*> stack{&root};
  while (!stack.empty()) {
    const Node* node = stack.back();
    stack.pop_back();
    if (auto* group = dynamic_cast<const Group*>(node)) {
      for (auto& child : group->children()) stack.push_back(child.get());
    } else if (auto* image = dynamic_cast<const Image*>(node); image && image->loaded()) {
      paths.push_back(image->sheet() ? image->sheet()->texture() : image->file());
    }
  }
  // std::unique removes only neighbouring duplicates, hence the sort. Ten pictures from one sheet
  // end as a single path.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  warmTextures(paths);
}

void Display::warmTextures(const std::vector<std::string>& texturePaths) {
  if (!textureWarmer_) return;
  for (auto& path : texturePaths) textureWarmer_(path);
}

void Display::setTextMetrics(std::shared_ptr<TextMetrics> metrics) {
  // A null argument is ignored, so textMetrics() can dereference the pointer set by the
  // constructor or a later call.
  if (metrics) metrics_ = std::move(metrics);
}

}  // namespace engine
