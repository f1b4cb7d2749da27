#pragma once
// Pictures handed to the kit's widgets in any of their forms.
#include <optional>
#include <string>
#include <variant>

#include "engine/Engine.hpp"

namespace game {

/// A picture for a button or a widget: a display object used unchanged, an image file, or a sheet frame.
struct Picture {
  struct Frame {
    engine::SheetRef sheet;
    std::string name;
  };
  std::variant<std::monostate, engine::Handle<engine::Node>, std::string, Frame> source;

  Picture() = default;
  Picture(engine::Handle<engine::Node> object) : source(std::move(object)) {}
  template <typename T>
  Picture(engine::Handle<T> object) : source(engine::Handle<engine::Node>(object)) {}
  /// An image file at its natural size (or the W x H options).
  static Picture file(std::string path) { return Picture(Source(std::move(path))); }
  static Picture frame(engine::SheetRef sheet, std::string name) {
    return Picture(Source(Frame{std::move(sheet), std::move(name)}));
  }
  bool empty() const { return std::holds_alternative<std::monostate>(source); }

 private:
  using Source = decltype(source);
  explicit Picture(Source s) : source(std::move(s)) {}
};

/// Makes (or moves in) a picture inside `into`, centred on its origin: a display object is
/// inserted unchanged, a file is loaded (at w x h when both are given), a frame is cut. An empty
/// picture gives an empty handle; a gone object logs a line under `who`.
engine::Handle<engine::Node> makePicture(engine::Engine& engine, engine::Group& into, const Picture& picture,
                                         std::optional<double> w = std::nullopt, std::optional<double> h = std::nullopt,
                                         const char* who = "ui");

}  // namespace game
