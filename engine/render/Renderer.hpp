#pragma once
// Draws the display list with an SDL renderer (a window's or an offscreen software one): the
// content area stretched to the output size, layers bottom to top.
//
// It pushes as few pixels as it can for the same picture: a picture region shown at the same
// size frame after frame is scaled once into a texture of that size (a software renderer
// stretches with a slow per-pixel path), regions without a see-through pixel are copied without
// blending, and whatever lies wholly off the output or wholly under opaque pictures drawn later
// is left out. See-through pictures being faded, and flat ones, take the cheap ways of
// Translucency.hpp.
//
// It keeps no decoded pictures: what is asked of a region later (whether it is opaque or flat,
// a scaled copy) is read back from its texture. Pre-scaled regions live within a byte budget,
// the least recently shown going first. A file texture that no live node uses, that the scene
// shown now has not drawn and that was not warmed since it was last drawn, is let go (a scene's
// pictures come back ahead with its warm-up).
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

#include "engine/display/Display.hpp"
#include "engine/render/CoveredPixels.hpp"
#include "engine/render/Fonts.hpp"
#include "engine/render/PictureDecoder.hpp"
#include "engine/render/PlainCopy.hpp"
#include "engine/render/Translucency.hpp"

struct SDL_Renderer;
struct SDL_Surface;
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
  /// Starts decoding an image file in the background; a later draw (or an idle frame's upload,
  /// one a frame) makes its texture without decoding it then. `now`: the frame being drawn needs
  /// it, so it goes before pictures readied for later.
  void prefetch(const std::string& file, bool now = false);
  /// Uses a ready texture for a path from now on (the renderer then owns it).
  void adoptTexture(const std::string& file, SDL_Texture* texture);
  /// How many grey copies of textures exist (each made once, at its first desaturated draw).
  size_t greyCopies() const { return greyCopies_.size(); }
  /// Copies made by the last draw (pictures and texts), for measuring.
  size_t lastCopies() const { return copies_; }
  /// Off: every visible item is copied from its own texture with blending, as drawn without the
  /// savings (for comparing pictures and costs).
  void setShortcuts(bool on) { shortcuts_ = on; }
  /// Off: copies drawn into the direct target are drawn whole even where later opaque pixels
  /// hide them (the rest of the savings stay), for comparing pictures.
  void setHiddenPartsLeftOut(bool on) { hiddenExactly_ = on; }
  /// For a software renderer: the surface it draws into (asked for at every use, as a window's
  /// surface changes with its size). Flat and faded see-through pictures are then blended into
  /// it directly, much faster than SDL blends them.
  void setDirectTarget(std::function<SDL_Surface*()> target) { directTarget_ = std::move(target); }
  /// The bytes pre-scaled regions may hold; past it the least recently shown ones go.
  void setRegionBudget(size_t bytes) { regionBudget_ = bytes; }
  // The screen shown and the last few: with less, a menu's regions are rebuilt each time it comes back.
  static constexpr size_t kDefaultRegionBudget = size_t{24} << 20;
  /// Bytes held by pre-scaled regions now.
  size_t regionBytes() const { return regionBytes_; }
  /// File textures held now.
  size_t fileTextures() const { return files_.size(); }
  /// A file texture unused for this many frames may go.
  static constexpr long long kFileIdleFrames = 120;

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
  /// A visible leaf in drawing order, with its transform to output pixels.
  struct Item {
    const Node* node;
    Affine m;
    double alpha;
    bool clipped;  // it or an ancestor has a mask
    bool skip = false;
    // Partly hidden: only these of the frame's parts show (parts_[firstPart] on).
    uint32_t firstPart = 0, parts = 0;
  };
  /// One texture copy worked out from an item.
  struct Copy {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};  // w == 0: the whole texture
    bool whole = true;
    double angle = 0;
    bool flip = false;
    double x = 0, y = 0, w = 0, h = 0;  // destination box before rotation
    uint8_t alpha = 255;
    bool opaque = false;  // every source pixel is opaque
    bool flat = false;    // every source pixel is `flatColour`: drawn as a filled rectangle
    uint8_t flatColour[4] = {0, 0, 0, 0};
    double desaturation = 0;  // pictures: how much of the grey copy shows
    double nodeAlpha = 1;
    bool tinted = false;  // texts: a colour mod
    uint8_t tint[3] = {255, 255, 255};
  };
  /// A picture region at one shown size.
  struct RegionKey {
    SDL_Texture* texture;
    int x, y, w, h, shownW, shownH;
    bool operator==(const RegionKey&) const = default;
  };
  struct RegionHash {
    size_t operator()(const RegionKey& k) const;
  };
  struct Region {
    SDL_Texture* texture = nullptr;  // null until the region has kept its size for a frame
    long long lastUsed = 0;
    long long since = 0;  // first frame of the present run of uses
    int blend = -1;       // the blend mode last set on the texture
    // A region drawn here (in place of a texture): its pixels, ARGB8888 when see-through and
    // blended, the target's format when opaque and copied; or, for a see-through region of one
    // colour, how much of it each pixel shows. And where its rows show, when see-through.
    SDL_Surface* pixels = nullptr;
    std::optional<Coverage> coverage;
    PictureRuns runs;
    // See-through pixels shown at full alpha for a while are kept times their alpha (half the
    // blending); once shown faded they keep their own colours for good.
    bool premultiplied = false, fades = false;
    int wholeDraws = 0;
    size_t bytes = 0;  // of its texture and pixels
    // What its opaque stretches cover, from its corner, when its top row is so many rows past
    // a multiple of the covering blocks' height; worked out at a phase's first use.
    std::array<std::vector<SDL_Rect>, 8> covers;
    uint8_t coversFound = 0;  // a bit a phase
  };
  void collect(const Node& node, const Affine& parent, double alpha, bool clipped);
  bool imageCopy(const Image& image, const Item& item, Copy& out);
  bool textCopy(const Text& text, const Item& item, Copy& out);
  /// The output-pixel box a copy covers (rotation included).
  static Box reach(const Copy& c);
  /// Whole-pixel corner and size for an unturned copy, so that pieces that meet leave no gap.
  static void snapToPixels(Copy& c);
  /// Marks the items wholly hidden by opaque pictures drawn after them; true when the opaque
  /// pictures cover the whole output.
  bool hideCovered(std::vector<Copy>& copies, std::vector<char>& isCopy);
  /// Where copies are drawn into the direct target, what each sets is known pixel for pixel:
  /// leaves out the copies, and the parts of copies, that opaque pixels drawn later hide. False
  /// when it could not look (no direct target).
  bool hideExactly(const std::vector<Copy>& copies, const std::vector<char>& isCopy);
  /// The region a copy is drawn from into the direct target at its shown size, and its box
  /// there; null when SDL draws it.
  Region* drawnHere(const Copy& c, SDL_Rect& placed);
  /// What of a box drawn into the direct target shows: within the output and the clip, and of
  /// a partly hidden copy's parts only those.
  const std::vector<SDL_Rect>& showing(const SDL_Rect& placed);
  /// Covers the opaque stretches of a see-through picture drawn at `placed`.
  void coverOpaqueRuns(Region& region, const SDL_Rect& placed);
  /// Works out the rectangles of a region's opaque stretches in blocks of rows starting `phase`
  /// rows past a block's edge.
  void findCovers(Region& region, int phase);
  /// Fills what no opaque picture covers with the background colour (nothing when all is covered).
  void clearUncovered();
  void issue(Copy c);
  /// Issues a picture's copy, mixing in its texture's grey copy by its desaturation.
  void issueDesaturated(const Copy& c);
  SDL_Texture* greyCopy(SDL_Texture* tex);
  const RegionLook& regionLook(SDL_Texture* tex, const SDL_Rect& src);
  /// The part of a file texture a copy shows, and the whole pixels it is shown at.
  struct Shown {
    SDL_Rect src{};
    int w = 0, h = 0;
  };
  /// False when the copy is not of a file texture or shows no pixel.
  bool shownAt(const Copy& c, Shown& out) const;
  /// The region of a copy at its shown size, its use this frame counted.
  Region& useRegion(const Copy& c, const Shown& shown);
  SDL_Texture* shownSize(Copy& c);
  /// Copies an opaque copy at full alpha straight into the direct target; false to leave it to SDL.
  bool copyHere(const Copy& c);
  /// The picture region scaled to a size, in a pixel format; null when it cannot be made.
  SDL_Surface* scaledPixels(SDL_Texture* tex, const SDL_Rect& src, int w, int h, uint32_t format);
  /// Blends a see-through copy into the direct target; false to leave it to SDL.
  bool blendHere(const Copy& c);
  static void release(const Region& region);
  void fillFlat(const Copy& c);
  /// The direct target's surface, with SDL's queued drawing done; null when there is none.
  SDL_Surface* directTarget();
  /// Where the next drawing may show: the output within the clip.
  SDL_Rect visibleArea() const;
  /// Counts a region's new texture or pixels of w x h in its budget.
  void holdRegion(Region& region, int w, int h, int bytesPerPixel = 4);
  /// Keeps the regions within their budget; forgets the sizes that never got pixels.
  void trimRegions();
  void dropRegion(std::unordered_map<RegionKey, Region, RegionHash>::iterator it);
  /// Lets go of the file textures no live node uses, not drawn nor warmed for a while.
  void releaseUnusedFiles();
  /// Frees a file texture and everything made from it.
  void releaseFile(SDL_Texture* tex);
  /// A file texture was drawn this frame.
  void noteDrawn(SDL_Texture* tex);
  void drawText(const Text& text, double alpha);
  void drawRect(const Rect& rect, double alpha);
  void drawCircle(const Circle& circle, double alpha);
  void drawLine(const Line& line, double alpha);
  void applyClip(const Node& node);
  void fillPolygon(const std::vector<Point>& points, const Color& color, double alpha);
  void strokePath(const std::vector<Point>& points, bool closed, double width, const Color& color, double alpha);
  /// Works out the copy of a texture region to a local box under a transform.
  static bool place(SDL_Texture* tex, const int* src, const Affine& m, const Box& local, double alpha, Copy& out);
  Affine toOutput(const Node& node) const;
  void dropUnusedTexts();
  TextTexture* textTexture(const Text& text);
  /// Starts decoding the pictures of this frame's items that have no texture yet.
  void prefetchMissing();
  bool aheadAsked_ = false;  // this frame has asked for its missing pictures
  /// Makes the texture of one picture whose background decode has finished, if any.
  void uploadOneReady();

  SDL_Renderer* sdl_;
  Display& display_;
  std::shared_ptr<Fonts> fonts_;
  std::map<std::string, SDL_Texture*> textures_;
  std::unique_ptr<PictureDecoder> decoder_;
  bool inPlace_ = false;  // file textures' pixels are reached in place (PlainCopy.hpp)
  /// Textures being decoded into in the background, by resolved path, until taken.
  struct DecodingInto {
    SDL_Texture* texture = nullptr;
    std::unique_ptr<TexturePixels> pixels;  // held locked meanwhile
  };
  std::map<std::string, DecodingInto> decodingInto_;
  /// Pictures readied for later whose textures are not made yet, in the order asked.
  std::deque<std::string> toDecode_;
  /// Takes a picture off `toDecode_`; false when it was not there.
  bool stopWaiting(const std::string& path);
  /// Makes the textures of the next pictures waiting and starts decoding them.
  void startWaitingDecodes();
  /// A texture for a picture to be decoded into, and the surface of its pixels; null when the
  /// picture is decoded apart (its texture made at its first use).
  SDL_Surface* decodeTarget(const std::string& path);
  std::map<std::string, std::string> prefetched_;  // resolved path -> file, until uploaded
  std::vector<std::string> heldUntilFirstFrame_;   // pictures readied for later before anything is drawn
  std::map<TextKey, TextTexture> texts_;
  /// Grey copies by the texture they were made from (null: the texture could not be read).
  std::map<SDL_Texture*, SDL_Texture*> greyCopies_;
  /// What is kept of a file texture's picture, and when it was last wanted.
  struct FileTexture {
    std::string file;
    int width = 0, height = 0;
    long long lastUsed = 0;  // the last frame that drew it
    uint64_t scene = 0;      // the scene change it was last drawn after (Display::sceneChanges)
    bool warmed = false;     // warmed ahead since it was last drawn
  };
  std::unordered_map<SDL_Texture*, FileTexture> files_;
  std::map<std::tuple<SDL_Texture*, int, int, int, int>, RegionLook> looks_;
  std::unordered_map<RegionKey, Region, RegionHash> regions_;
  size_t regionBytes_ = 0;
  size_t regionBudget_ = kDefaultRegionBudget;
  std::vector<Item> items_;
  CoveredPixels covered_;
  std::vector<SDL_Rect> parts_, scratch_, showing_;
  std::vector<std::pair<int, int>> coverBlock_, coverNext_;
  static constexpr int kCoverRows = 8;  // the size of Region::covers
  const Item* drawing_ = nullptr;       // the item being drawn
  bool hiddenExactly_ = true;           // off: hidden parts are drawn (for comparing pictures)
  size_t copies_ = 0;
  bool shortcuts_ = true;
  std::function<SDL_Surface*()> directTarget_;
  double scaleX_ = 1, scaleY_ = 1;
  int outputW_ = 0, outputH_ = 0;
  bool clipping_ = false;
  long long frame_ = 0;
};

}  // namespace engine
