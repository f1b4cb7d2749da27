#pragma once
// Native dialogs drawn by the engine in the native layer, above everything: alerts (a title, a
// message, buttons, a callback with the pressed button's 1-based index) and opening web
// addresses. An alert blocks every touch below it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Display.hpp"
#include "engine/input/TouchDispatcher.hpp"

namespace engine {

class Engine;

struct AlertHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

struct AlertInfo {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
};

class Native {
 public:
  explicit Native(Engine& engine);
  ~Native();

  /// Shows an alert on top of any other; onButton receives the pressed button (1 first).
  AlertHandle showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                        std::function<void(int index)> onButton = {});
  /// Closes an alert without calling its callback; harmless for a closed one.
  void cancelAlert(AlertHandle alert);
  /// The alert on top, if any.
  std::optional<AlertInfo> topAlert() const;
  size_t alertCount() const { return alerts_.size(); }
  /// Presses a button of the top alert by 1-based index; false when there is no such button.
  bool pressAlertButton(int index);
  /// Presses a button of the top alert by its label.
  bool pressAlertButton(const std::string& label);

  /// Opens a web address (https or http only): logged, and handed to the opener when one is
  /// set (the windowed backend sets xdg-open). False for any other address.
  bool openUrl(const std::string& url);
  void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }

  /// Touches stop at the native layer while an alert is up.
  bool blocksTouches() const { return !alerts_.empty(); }

 private:
  struct Alert {
    uint64_t id;
    AlertInfo info;
    std::function<void(int)> onButton;
    Handle<Group> view;
  };
  void buildView(Alert& alert);
  void close(uint64_t id, int pressed);

  Engine& engine_;
  std::vector<Alert> alerts_;
  uint64_t lastId_ = 0;
  std::function<void(const std::string&)> urlOpener_;
};

}  // namespace engine
