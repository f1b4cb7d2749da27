#pragma once
// `Camera`, the parallax camera that scrolls the run's world. It owns one root group (its view),
// whose position is the scroll position, and named layers inside it, each moved by its own depth
// factors: an object at x in a layer of x depth d is drawn at screen x = view x × (1 + d) + x, so
// background layers (d < 0) lag behind the world and foreground ones (d > 0) run ahead of it.
// Once started it follows one focus object every frame, within clamping bounds.
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "engine/Engine.hpp"

namespace game {

class Camera {
 public:
  struct Layer {
    engine::Handle<engine::Group> _view;
    double _xDepth = 0;
    double _yDepth = 0;
  };
  struct Offset {
    double x = 0;
    double y = 0;
  };
  struct Focus {
    engine::Handle<engine::Node> object;
    Offset offset;
    std::optional<Offset> offset0;
  };
  struct Bounds {
    double x = 0, y = 0;
    double width = std::numeric_limits<double>::infinity();
    double height = std::numeric_limits<double>::infinity();
    Offset offset;
  };
  /// What `transitionTo` tweens the view to.
  struct Transition {
    std::optional<double> x, y, xScale, yScale, rotation, alpha;
    double time = 500;
    double delay = 0;
    std::function<void()> onComplete;
  };

  /// `new`: an empty root group in `parent`, no layers, no focus, no bounds, switched off.
  Camera(engine::Engine& engine, engine::Group& parent);
  ~Camera();
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  /// A layer on top of the earlier ones; a name already used gets a new group (the old one stays
  /// behind, empty or not, where it was).
  Layer& newLayer(const std::string& name, double xDepth, std::optional<double> yDepth = std::nullopt);
  /// Moves the object into the named layer; false (and "Camera: Layer not found - NAME" in the
  /// log) when there is no such layer.
  bool addObject(const std::string& name, const engine::Handle<engine::Node>& object);
  /// Moves the object into the root group, on top of everything added so far (depth 0).
  void addObject(const engine::Handle<engine::Node>& object);
  /// Takes the object out of the named layer (and frees it); false for a missing layer.
  bool removeObject(const std::string& name, const engine::Handle<engine::Node>& object);
  void removeObject(const engine::Handle<engine::Node>& object);

  /// The layer record, or nullptr.
  Layer* getLayer(const std::string& name);
  void showLayer(const std::string& name);
  void hideLayer(const std::string& name);
  void toggleVisibility(const std::string& name);
  void show();
  void hide();
  engine::Handle<engine::Group> getView() const { return view_; }

  /// Follow the object with the offset (the point followed is its position plus the offset).
  /// `keep` copies the offset as the one to return to (`reviseFocus`).
  void setFocus(const engine::Handle<engine::Node>& object, Offset offset, bool keep = false);
  void setFocus(const engine::Handle<engine::Node>& object) { setFocus(object, Offset{0, 0}); }
  /// setFocus(object, true): offset and kept offset both (0, 0).
  void setFocusCentred(const engine::Handle<engine::Node>& object);
  const std::optional<Focus>& focus() const { return focus_; }
  void setClampingBounds(double x, double y, double width, double height);
  const std::optional<Bounds>& bounds() const { return bounds_; }

  /// `switch`: on or off. A camera that is off ignores start, stop, watchTo and its update.
  void setSwitch(bool on) { on_ = on; }
  bool isOn() const { return on_; }
  bool isRunning() const { return running_; }
  /// Begins following: at once when the focus can be revised or no step count is given, else
  /// after gliding to the focus in at most `steps` steps. A step count of 0 or less is none.
  void start(std::optional<double> steps = std::nullopt, std::function<void()> callback = {});
  /// Stops following (when on and following).
  void stop();
  /// One step of following, then the layers' parallax.
  void update();

  void setPosition(double x, double y);
  engine::Point getPosition() const;
  /// The view position that puts world point (x, y) at the screen centre; a missing coordinate is
  /// the root group's own centre.
  engine::Point calculateViewpoint(std::optional<double> x, std::optional<double> y) const;
  /// The position held within the bounds (unchanged without bounds).
  engine::Point clampPosition(double x, double y, const std::optional<Bounds>& bounds) const;
  engine::Point clampPosition(double x, double y) const { return clampPosition(x, y, bounds_); }
  void updateParallaxPositions();
  /// How far the view must move to centre (x, y), plus the (kept) focus offset when asked.
  engine::Point getDeltaXY(double x, double y, bool withOffset) const;
  /// Makes following start without a jump; true when there was a kept offset to revise from.
  bool reviseFocus();
  /// Glides the view towards the object in at most `stepLimit` 1 ms steps (32 by default); the
  /// callback runs at the end when the object is the focus object (snap).
  void watchTo(const engine::Handle<engine::Node>& object, std::optional<double> stepLimit = std::nullopt,
               std::function<void()> callback = {});

  void move(double dx, double dy);
  void setScale(double sx = 1, std::optional<double> sy = std::nullopt);
  void scale(double sx = 1, std::optional<double> sy = std::nullopt);
  engine::Point getScale() const;
  void setRotation(double degrees);
  void rotate(double degrees);
  double getRotation() const;
  void setContentSize(double width, double height);
  engine::Point getContentSize() const;
  /// Tweens the view (x and y times the view's scale), cancelling the previous view tween.
  engine::TweenHandle transitionTo(Transition params);
  /// Drags the view with a touch.
  void drag(const engine::TouchEvent& event);

  /// Stops, switches off, cancels the view tween, frees the layers and the root group. The camera
  /// is finished afterwards.
  void cleanUp();

 private:
  void beginFollowing(const std::function<void()>& callback);
  void glideStep(engine::Handle<engine::Node> object, engine::Point home, bool snap, double dx, double dy, int n,
                 int done, std::function<void()> callback);
  double W() const { return engine_.contentWidth(); }
  double H() const { return engine_.contentHeight(); }

  engine::Engine& engine_;
  engine::Handle<engine::Group> view_;
  std::map<std::string, Layer> layers_;
  std::optional<Focus> focus_;
  std::optional<Bounds> bounds_;
  std::optional<engine::Point> contentSize_;
  engine::TweenHandle transition_;
  std::optional<engine::Point> dragFrom_;
  bool on_ = false;
  bool running_ = false;
  engine::ListenerId frameListener_ = 0;
};

}  // namespace game
