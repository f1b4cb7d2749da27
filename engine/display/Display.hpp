#pragma once
// The display list: five layers of nodes, the factories that make nodes, the handle table, the
// sheet cache and the deferred frees. Layers, bottom to top: splash, scene, overlay, topbar,
// native.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ListenerList.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResourcePaths.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ImageHeader.hpp"
#include "engine/display/ImageStack.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/SpriteSheet.hpp"
#include "engine/display/Text.hpp"
#include "engine/display/TextMetrics.hpp"

namespace engine {

enum class Layer { Splash, Scene, Overlay, Topbar, Native };
constexpr size_t kLayerCount = 5;
/// "splash", "scene", "overlay", "topbar", "native".
const char* layerName(Layer layer);

class Display {
 public:
  /// Reads an image file's pixel size (full path); nothing when unreadable.
  using ImageSizeReader = std::function<std::optional<ImageSize>(const std::string& fullPath)>;

  Display(Log& log, ResourcePaths resources);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Content area, in content units.
  int contentWidth() const { return contentWidth_; }
  int contentHeight() const { return contentHeight_; }
  void setContentSize(int width, int height);

  /// The root group of a layer.
  Group& layer(Layer layer) { return *layers_[static_cast<size_t>(layer)]; }
  const Group& layer(Layer layer) const { return *layers_[static_cast<size_t>(layer)]; }
  /// Which layer a node lies in (nothing for a node outside the layers).
  std::optional<Layer> layerOf(const Node& node) const;

  // Factories: each makes a node on top of the given parent and returns its handle.
  Handle<Group> newGroup(Group& parent);
  /// A picture from a file at its natural size. An unreadable file logs "image not found: PATH"
  /// and gives an empty picture (0 x 0, draws nothing) so callers never hold a null object.
  Handle<Image> newImage(Group& parent, const std::string& file);
  /// A picture from a file shown at width x height.
  Handle<Image> newImage(Group& parent, const std::string& file, double width, double height);
  /// A picture of a sheet frame (1 first) at its untrimmed size.
  Handle<Image> newImage(Group& parent, const SheetRef& sheet, int frame);
  Handle<Image> newImage(Group& parent, const SheetRef& sheet, const std::string& frameName);
  /// An animated sprite, resting on the first frame of its first sequence.
  Handle<Sprite> newSprite(Group& parent, const SheetRef& sheet, std::vector<SpriteSequence> sequences);
  Handle<Text> newText(Group& parent, const TextOptions& options);
  /// A rectangle centred on (x, y).
  Handle<Rect> newRect(Group& parent, double x, double y, double width, double height);
  Handle<Circle> newCircle(Group& parent, double x, double y, double radius);
  /// A line from (x1, y1) to (x2, y2); Line::append adds points.
  Handle<Line> newLine(Group& parent, double x1, double y1, double x2, double y2);
  /// Pictures from files, one shown at a time (the first).
  Handle<ImageStack> newImageStack(Group& parent, const std::vector<std::string>& files);

  /// The sheet of a texture, read once from its frame table beside it and then cached;
  /// null (and a log line) when the table is missing or malformed.
  SheetRef sheet(const std::string& texturePath);
  /// The natural size of an image file (cached); nothing when it cannot be read.
  std::optional<ImageSize> imageSize(const std::string& file);
  /// A mask the size of an image file; nothing when the file cannot be read.
  std::optional<Mask> maskFromImage(const std::string& file);

  /// Moves sprites and playing image stacks to the application time.
  void advanceAnimations(double nowMs);
  /// The application time of the last animation step.
  double animationNow() const { return animationNow_; }
  /// Frees the nodes removed since the last call (the end of a frame).
  void flushFrees();
  size_t pendingFrees() const { return graveyard_.size(); }
  /// Number of live nodes (layer roots included).
  size_t liveNodes() const { return liveNodes_; }
  /// Counts the changes of scene (the scene manager tells), so a renderer can keep the pictures
  /// the scene shown now has drawn and let the others go.
  void noteSceneChange() { ++sceneChanges_; }
  uint64_t sceneChanges() const { return sceneChanges_; }

  /// Called for every node that goes, before it is freed (owners' timers end here).
  ListenerId onNodeGone(std::function<void(Node&)> listener) { return goneListeners_.add(std::move(listener)); }

  void setTextMetrics(std::shared_ptr<TextMetrics> metrics);
  const TextMetrics& textMetrics() const { return *metrics_; }
  void setImageSizeReader(ImageSizeReader reader) { imageSizeReader_ = std::move(reader); }
  /// Loads a texture ahead of its first draw, at once or in the background (set by a backend
  /// that draws).
  using TextureWarmer = std::function<void(const std::string& texturePath)>;
  void setTextureWarmer(TextureWarmer warmer) { textureWarmer_ = std::move(warmer); }
  /// Loads the textures of every picture under the node ahead, so their first draw does not.
  void warmTextures(const Node& root);
  /// Loads the textures of the files ahead (a scene's pictures before it is made).
  void warmTextures(const std::vector<std::string>& texturePaths);
  const ResourcePaths& resources() const { return resources_; }
  Log& log() { return log_; }

  /// The handle table (for handles made by nodes).
  const std::shared_ptr<detail::NodeSlots>& slots() const { return slots_; }

 private:
  friend class Node;
  template <typename T>
  T& make(Group& parent);
  void registerNode(Node& node);
  void destroy(Node& node);
  void retire(Node& node);
  void loadImageFile(Image& image, const std::string& file);

  Log& log_;
  ResourcePaths resources_;
  std::shared_ptr<detail::NodeSlots> slots_;
  std::array<std::unique_ptr<Group>, kLayerCount> layers_;
  std::vector<std::unique_ptr<Node>> graveyard_;
  ListenerList<std::function<void(Node&)>> goneListeners_;
  std::map<std::string, SheetRef> sheets_;
  std::map<std::string, std::optional<ImageSize>> imageSizes_;
  std::vector<Handle<Sprite>> sprites_;
  std::vector<Handle<ImageStack>> stacks_;
  std::shared_ptr<TextMetrics> metrics_;
  ImageSizeReader imageSizeReader_;
  TextureWarmer textureWarmer_;
  int contentWidth_ = 960;
  int contentHeight_ = 640;
  size_t liveNodes_ = 0;
  uint64_t sceneChanges_ = 0;
  double animationNow_ = 0;
};

template <typename T>
Handle<T> Node::handleAs() const {
  if (!T::accepts(kind_)) return {};
  return Handle<T>(display_.slots(), slot_, generation_);
}

/// A handle of a more specific type, empty when the node is not of that type or is gone.
template <typename T>
Handle<T> handleCast(const Handle<Node>& handle) {
  Node* node = handle.get();
  return node ? node->handleAs<T>() : Handle<T>();
}

}  // namespace engine
