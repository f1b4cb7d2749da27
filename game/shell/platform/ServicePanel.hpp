#pragma once
// The game service's own screen on the desktop: a plain panel drawn by the engine in the native
// layer, above every scene, listing rows of a name and a figure. Its "Done" button (named
// "gameServiceDone") closes it; while it is up nothing below it can be touched. The same panel
// serves the other stand-ins as a small notice of what their service would show on a device,
// closed by a tap anywhere.
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Group.hpp"
#include "engine/display/Handle.hpp"
#include "engine/display/Shapes.hpp"

namespace engine {
class Engine;
}

namespace game::platform {

/// What the stand-ins' more-apps notice says.
inline constexpr const char* kMoreGamesTitle = "More Games";
inline constexpr const char* kMoreGamesText = "On a device, the store's page of the maker's other games opens here.";

class ServicePanel {
 public:
  using Row = std::pair<std::string, std::string>;

  explicit ServicePanel(engine::Engine& engine) : engine_(engine) {}
  ~ServicePanel() { close(); }
  ServicePanel(const ServicePanel&) = delete;
  ServicePanel& operator=(const ServicePanel&) = delete;

  /// Shows the panel (replacing one that is up). An empty list shows `emptyText` instead.
  void open(const std::string& title, const std::vector<Row>& rows, const std::string& emptyText);
  /// Shows a small notice: a title and a line, closed by a tap anywhere (its shade is named
  /// "serviceNoticeShade").
  void notice(const std::string& title, const std::string& text);
  void close();
  bool isOpen() const { return view_.alive(); }
  const std::string& title() const { return title_; }

 private:
  /// A fresh view on the native layer with its full-screen shade; the shade.
  engine::Rect& openShaded(const std::string& title, const char* shadeName);
  engine::Engine& engine_;
  engine::Handle<engine::Group> view_;
  std::string title_;
};

}  // namespace game::platform
