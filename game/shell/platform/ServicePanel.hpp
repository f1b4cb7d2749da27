#pragma once
// The game service's own screen on the desktop: a plain panel drawn by the engine in the native
// layer, above every scene, listing rows of a name and a figure. Its "Done" button (named
// "gameServiceDone") closes it; while it is up nothing below it can be touched. The same panel
// serves the other stand-ins as a small notice of what their service would show on a device,
// closed by a tap anywhere. Its words are keys into the game's language files (PanelTexts).
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Group.hpp"
#include "engine/display/Handle.hpp"
#include "engine/display/Shapes.hpp"
#include "game/shell/platform/PanelTexts.hpp"

namespace engine {
class Engine;
}

namespace game::platform {

class ServicePanel {
 public:
  using Row = std::pair<std::string, std::string>;

  ServicePanel(engine::Engine& engine, const PanelTexts& texts) : engine_(engine), texts_(texts) {}
  ~ServicePanel() { close(); }
  ServicePanel(const ServicePanel&) = delete;
  ServicePanel& operator=(const ServicePanel&) = delete;

  /// Shows the panel (replacing one that is up) under the title of a text key. An empty list
  /// shows the text of `emptyKey` instead.
  void open(const std::string& titleKey, const std::vector<Row>& rows, const std::string& emptyKey);
  /// Shows a small notice of two text keys, a title and a line, closed by a tap anywhere (its
  /// shade is named "serviceNoticeShade").
  void notice(const std::string& titleKey, const std::string& textKey);
  /// The notice that stands in for a store's page of the maker's other games.
  void moreGames() { notice("notice_more_games", "notice_more_games_text"); }
  void close();
  bool isOpen() const { return view_.alive(); }
  /// The title shown, in the player's language.
  const std::string& title() const { return title_; }

 private:
  /// A fresh view on the native layer with its full-screen shade; the shade.
  engine::Rect& openShaded(const std::string& title, const char* shadeName);
  engine::Engine& engine_;
  const PanelTexts& texts_;
  engine::Handle<engine::Group> view_;
  std::string title_;
};

}  // namespace game::platform
