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

struct TextFieldHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TextFieldHandle&) const = default;
};

/// What a text field tells its listener: phase "began" (it got the keyboard), "editing" (its
/// text changed), "submitted" (the player pressed Enter) or "ended" (it lost the keyboard).
struct UserInputEvent {
  std::string phase;
  std::string text;
  TextFieldHandle field;
};

struct TextFieldOptions {
  /// Centre and size in content units.
  double x = 0, y = 0, width = 300, height = 50;
  std::string placeholder;
  std::string font;
  double fontSize = 24;
  /// Longest text in characters (0 = no limit).
  size_t maxLength = 0;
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
  /// True while the alert is up: neither answered nor cancelled.
  bool isOpen(AlertHandle alert) const;
  /// The alert on top, if any.
  std::optional<AlertInfo> topAlert() const;
  size_t alertCount() const { return alerts_.size(); }
  /// Presses a button of the top alert by 1-based index; false when there is no such button.
  bool pressAlertButton(int index);
  /// Presses a button of the top alert by its label.
  bool pressAlertButton(const std::string& label);

  /// Opens a web address (https or http only), without any user:password part: logged, and
  /// handed to the opener when one is set (the windowed backend starts xdg-open). False for any
  /// other address.
  bool openUrl(const std::string& url);
  void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }

  /// Touches stop at the native layer while an alert is up.
  bool blocksTouches() const { return !alerts_.empty(); }

  /// A one-line text field drawn in the native layer; tapping it gives it the keyboard.
  TextFieldHandle newTextField(const TextFieldOptions& options, std::function<void(const UserInputEvent&)> listener);
  void removeTextField(TextFieldHandle field);
  /// Sets the text without telling the listener.
  void setText(TextFieldHandle field, const std::string& text);
  std::string text(TextFieldHandle field) const;
  /// Shows or hides a field; a hidden field is not drawn and takes no touches. Fields start shown.
  void setVisible(TextFieldHandle field, bool visible);
  bool isVisible(TextFieldHandle field) const;
  /// Whether the field still exists (not removed).
  bool exists(TextFieldHandle handle) const { return field(handle) != nullptr; }
  /// Gives a field the keyboard ("ended" to the previous one, "began" to it); empty takes it away.
  void setKeyboardFocus(TextFieldHandle field);
  TextFieldHandle keyboardFocus() const { return focused_; }
  bool wantsKeyboard() const { return static_cast<bool>(focused_); }
  /// Keyboard input for the focused field (typed characters, backspace, Enter).
  void appendText(const std::string& utf8);
  void textBackspace();
  /// "submitted" then "ended" to the focused field, which loses the keyboard. False without one.
  bool submitText();
  /// Replaces the focused field's text and sends "editing". False without a focused field.
  bool typeText(const std::string& text);

 private:
  struct Alert {
    uint64_t id;
    AlertInfo info;
    std::function<void(int)> onButton;
    Handle<Group> view;
  };
  struct Field {
    uint64_t id;
    TextFieldOptions options;
    std::string text;
    std::function<void(const UserInputEvent&)> listener;
    Handle<Group> view;
    Handle<Text> label;
  };
  void buildView(Alert& alert);
  Field* field(TextFieldHandle h);
  const Field* field(TextFieldHandle h) const;
  void refresh(Field& f);
  void tell(TextFieldHandle h, const char* phase);
  std::vector<Field> fields_;
  TextFieldHandle focused_;
  void close(uint64_t id, int pressed);

  Engine& engine_;
  std::vector<Alert> alerts_;
  uint64_t lastId_ = 0;
  std::function<void(const std::string&)> urlOpener_;
};

}  // namespace engine
