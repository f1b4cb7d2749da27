#pragma once
// The UI kit `G_plugin/ui`: buttons, two-state pictures, nine-slice panels and labels. It plays
// no sound and requests no ad; screens do that in their handlers.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/device/DeviceProfile.hpp"
#include "game/shell/ui/Button.hpp"
#include "game/shell/ui/NumberBoard.hpp"
#include "game/shell/ui/ScoreBar.hpp"
#include "game/shell/ui/ScrollView.hpp"
#include "game/shell/ui/SpriteSheets.hpp"

namespace game {

struct ButtonOptions {
  /// The default picture (`defaultSrc`, alias `default`); a file is loaded at its natural size,
  /// or at defaultW x defaultH when both are given.
  Picture defaultSrc;
  std::optional<double> defaultW, defaultH;
  /// The pressed picture (`overSrc`, alias `over`), hidden while the button is idle.
  Picture overSrc;
  std::optional<double> overW, overH;
  double overAlpha = 1;
  double overScale = 1;
  /// The pressed picture is enlarged by 1.1 (a pressed button shows itself 10 % larger).
  bool isScale = false;

  /// The label, set at creation through setText.
  std::optional<std::string> text;
  /// Label size in content units (20 when absent); the only option that sets it.
  std::optional<double> size;
  /// Label font; empty for the system font.
  std::string font;
  engine::Color textColor{1, 1, 1, 1};
  engine::Point offset{0, 0};
  /// Rotation of the label text (the emboss copies are not turned).
  double rotation = 0;
  bool emboss = false;

  ButtonHandler onPress, onRelease, onEvent, onMove;
  TapHandler onTap;

  /// No touch or tap listener at all.
  bool noclick = false;
  /// Lifting the finger anywhere counts as a release.
  bool outClick = false;
  /// Leaving the bounds ends the press with a release at once.
  bool inClick = false;
  /// Lets touches and taps pass on to what lies below.
  bool trap = false;
  double x = 0, y = 0;
  engine::Value id;

  /// Where the group is made before the caller inserts it elsewhere; the scene layer when null.
  engine::Group* parent = nullptr;
};

struct GridViewSize {
  double W = 0, H = 0;
  /// Corner size; by default the whole part of half the image's smaller side, minus 2.
  std::optional<double> space;
};

/// A text placed inside a rectangle (newLabel).
struct LabelOptions {
  engine::Box bounds;  // left, top, right, bottom
  /// "left" (start), "right" (end), anything else the centre.
  std::string horizontal, vertical;
  std::string text;
  double size = 20;
  std::string font;
  engine::Color textColor{1, 1, 1, 1};
  engine::Group* parent = nullptr;
};

class Label {
 public:
  engine::Handle<engine::Group> group;
  engine::Handle<engine::Text> text;
  /// Replaces the text and aligns it horizontally as at creation.
  void setText(const std::string& value);
  void setFillColor(double r, double g, double b, double a = 1);

 private:
  friend class Ui;
  LabelOptions options_;
  void alignHorizontally();
};

/// A digit display from images (newText).
struct ImageTextOptions {
  DigitFrames image;
  double x = 0, y = 0;
  double inSpace = 0;
  bool inIsVisible = true;
  std::optional<ScalePair> scale;
  bool inLeft = false;
  engine::Group* parent = nullptr;
};

struct UiSettings {
  /// The screen has more pixels than content units: labels are drawn at twice their size and
  /// shown at half scale, so they stay sharp.
  bool highDensity = false;
};

/// A screen with more pixels than content units on either axis (either way up) is high-density.
UiSettings uiSettingsFor(engine::ScreenSize screenPixels, int contentWidth, int contentHeight);

class Ui {
 public:
  explicit Ui(engine::Engine& engine, UiSettings settings = {});

  /// A new button, made in options.parent (the caller inserts it where it belongs).
  ButtonRef newButton(ButtonOptions options);
  /// newButton with noclick: a picture with an optional second picture and label, deaf to touch.
  ButtonRef newImage(ButtonOptions options);

  /// Locks a button (see Button::lock); a button made with noclick is left alone.
  void removeButtonEventListener(Button& button) { button.lock(); }
  /// Unlocks it again.
  void addButtonEventListener(Button& button) { button.unlock(); }

  /// A nine-slice panel W x H cut from an image file, centred on its own origin. Its nine
  /// pieces, in order: LeftTop, MiddleTop, RightTop, LeftMiddle, MiddleMiddle, RightMiddle,
  /// LeftButtom, MiddleButtom, RightButtom. A panel smaller than two corners shrinks its
  /// corners to meet in the middle; a missing file logs a line and gives an empty group.
  engine::Handle<engine::Group> newGridView(const std::string& path, GridViewSize size,
                                            engine::Group* parent = nullptr);

  /// A text aligned inside a rectangle, drawn at twice its size and shown at half scale.
  std::shared_ptr<Label> newLabel(LabelOptions options);

  /// Turns `bar` into a scroll indicator travelling along `track` (see ScoreBar::update).
  std::shared_ptr<ScoreBar> newScoreBar(engine::Handle<engine::Node> bar, engine::Handle<engine::Node> track) {
    return std::make_shared<ScoreBar>(std::move(bar), std::move(track));
  }

  /// Wraps options.grpObj in a masked view of its size grown by options.offset on each side,
  /// dragged along one axis, with no background and no scroll bar; inserted into options.parent.
  std::shared_ptr<ScrollView> newScrollView(ScrollViewOptions options);

  /// Draws the object desaturated by `intensity` (0 its own colours, 1 grey, clamped), or every
  /// child of a group, all the way down. Each texture's grey copy is made once, when first drawn.
  void fillEffect(engine::Handle<engine::Node> object, double intensity);

  /// A number shown in digit pictures; the board offers text(n), gettext() and clear().
  std::shared_ptr<NumberBoard> newText(ImageTextOptions options);

  /// Replaces an object by an image of a named frame at the same place, in `parent` or the
  /// object's own parent; returns the new image.
  engine::Handle<engine::Image> changePic(engine::Handle<engine::Node> object, const FrameTable& table,
                                          const std::string& frameName, engine::Group* parent = nullptr);
  /// Calls the object's setText.
  template <typename WithText>
  void changeText(WithText& object, const std::string& value) {
    object.setText(value);
  }
  /// Puts `replacement` where `old` stands inside old's parent and removes `old`.
  engine::Handle<engine::Node> replacePic(engine::Handle<engine::Node> old, engine::Handle<engine::Node> replacement);
  /// Replaces `old` by an image file at the same place, inserted into `parent`.
  engine::Handle<engine::Image> changeImg(engine::Handle<engine::Node> old, const std::string& path,
                                          engine::Group* parent = nullptr);

  bool highDensity() const { return settings_.highDensity; }
  engine::Engine& engine() { return engine_; }

 private:
  engine::Group& stage(engine::Group* parent) const;
  engine::SheetRef nineSliceSheet(const std::string& path, int w, int h, int cut);

  engine::Engine& engine_;
  UiSettings settings_;
  std::map<std::pair<std::string, int>, engine::SheetRef> nineSlices_;
};

}  // namespace game
