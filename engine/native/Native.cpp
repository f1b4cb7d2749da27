/*
 * Draws alerts and text fields as groups in the native display layer and keeps one list for each.
 * Both take their ids from one counter, and calls made with a handle look the entry up by id, so a
 * handle to something removed finds nothing. An alert runs from showAlert through buildView to
 * close, which a tap, a simulated press or a cancel can reach. Keyboard input goes to the one
 * field named by focused_: its text changes, refresh redraws the label, then tell informs the
 * listener.
 */
#include "engine/native/Native.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/native/UrlOpener.hpp"

namespace engine {

namespace {
constexpr double kAlertWidth = 520;
constexpr double kButtonHeight = 64;
}  // namespace

Native::Native(Engine& engine) : engine_(engine) {}
Native::~Native() = default;

AlertHandle Native::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                              std::function<void(int)> onButton) {
  // The shade swallows touches, so an alert without a button would leave the player no way to
  // dismiss it.
  if (buttons.empty()) buttons.push_back("OK");
  // The counter rises before use, so ids start at 1 and 0 stays free for the empty handle.
  alerts_.push_back(
      Alert{++lastId_, AlertInfo{std::move(title), std::move(message), std::move(buttons)}, std::move(onButton), {}});
  buildView(alerts_.back());
  return AlertHandle{lastId_};
}

// Measures the texts first, because the box height depends on them, then lays everything out
// downwards from the top edge of the centred box.
void Native::buildView(Alert& alert) {
  Display& display = engine_.display();
  const double cw = engine_.contentWidth(), ch = engine_.contentHeight();
  Handle<Group> view = display.newGroup(display.layer(Layer::Native));
  alert.view = view;
  // A full-screen shade that takes every touch: nothing below an alert can be touched.
  Handle<Rect> shade = display.newRect(*view, cw / 2, ch / 2, cw, ch);
  shade->setFillColor(0, 0, 0, 0.45);
  shade->setName("alertShade");
  shade->addTouchListener([](const TouchEvent&) { return true; });

  TextOptions titleText{alert.info.title, cw / 2, 0, "", 28, kAlertWidth - 40, TextAlign::Center, {0.1, 0.1, 0.1, 1}};
  TextOptions messageText{alert.info.message, cw / 2, 0, "", 22, kAlertWidth - 40, TextAlign::Center,
                          {0.2, 0.2, 0.2, 1}};
  const double titleH =
      alert.info.title.empty() ? 0 : display.textMetrics().measure("", 28, alert.info.title, kAlertWidth - 40).height;
  const double messageH = alert.info.message.empty()
                              ? 0
                              : display.textMetrics().measure("", 22, alert.info.message, kAlertWidth - 40).height;
  const size_t n = alert.info.buttons.size();
  // One or two buttons share a row; three or more are stacked at full width, so three need 192
  // units of height instead of 64.
  const bool stacked = n > 2;
  const double buttonsH = stacked ? kButtonHeight * static_cast<double>(n) : kButtonHeight;
  // With a title 34 high, a message 52 high and two buttons this gives 30 + 34 + 12 + 52 + 24 + 64
  // = 216, so the box starts 108 above the centre. An empty title or message counts as 0, but the
  // gaps around it stay.
  const double boxH = 30 + titleH + 12 + messageH + 24 + buttonsH;
  const double top = ch / 2 - boxH / 2;

  Handle<Rect> box = display.newRect(*view, cw / 2, ch / 2, kAlertWidth, boxH);
  box->setFillColor(0.96, 0.96, 0.96, 1);
  box->setName("alertBox");
  if (!alert.info.title.empty()) {
    // Text is placed by its centre, hence the half height.
    titleText.y = top + 30 + titleH / 2;
    display.newText(*view, titleText);
  }
  if (!alert.info.message.empty()) {
    messageText.y = top + 30 + titleH + 12 + messageH / 2;
    display.newText(*view, messageText);
  }
  const double buttonsTop = top + boxH - buttonsH;
  // The tap listeners keep the id and not a reference to the alert, since alerts_ moves its
  // elements when it grows or shrinks.
  const uint64_t id = alert.id;
  for (size_t i = 0; i < n; ++i) {
    const double w = stacked ? kAlertWidth : kAlertWidth / static_cast<double>(n);
    // Two buttons are 260 wide each, with centres 130 left and right of the middle.
    const double x = stacked ? cw / 2 : cw / 2 - kAlertWidth / 2 + w * (static_cast<double>(i) + 0.5);
    const double y =
        stacked ? buttonsTop + kButtonHeight * (static_cast<double>(i) + 0.5) : buttonsTop + kButtonHeight / 2;
    Handle<Group> button = display.newGroup(*view);
    Handle<Rect> plate = display.newRect(*button, x, y, w - 4, kButtonHeight - 4);
    plate->setFillColor(0.88, 0.9, 0.95, 1);
    plate->setName("alertButton");
    display.newText(*button,
                    TextOptions{alert.info.buttons[i], x, y, "", 24, 0, TextAlign::Center, {0.1, 0.35, 0.8, 1}});
    // Callbacks count buttons from 1; close takes 0 to mean cancelled.
    const int index = static_cast<int>(i) + 1;
    button->addTapListener([this, id, index](const TapEvent&) {
      close(id, index);
      return true;
    });
  }
}

// Shared end of every alert. An id that is no longer listed is ignored, so a second press on the
// same alert does nothing.
void Native::close(uint64_t id, int pressed) {
  auto it = std::find_if(alerts_.begin(), alerts_.end(), [&](const Alert& a) { return a.id == id; });
  if (it == alerts_.end()) return;
  // The alert leaves the list before its callback runs, so the callback already sees it closed and
  // may show another one; the local copy keeps the callback alive meanwhile.
  Alert alert = std::move(*it);
  alerts_.erase(it);
  if (Group* view = alert.view.get()) view->removeSelf();
  if (pressed > 0 && alert.onButton) alert.onButton(pressed);
}

void Native::cancelAlert(AlertHandle alert) { close(alert.id, 0); }

bool Native::isOpen(AlertHandle alert) const {
  return std::any_of(alerts_.begin(), alerts_.end(), [&](const Alert& a) { return a.id == alert.id; });
}

std::optional<AlertInfo> Native::topAlert() const {
  if (alerts_.empty()) return std::nullopt;
  return alerts_.back().info;
}

bool Native::pressAlertButton(int index) {
  if (alerts_.empty()) return false;
  const Alert& top = alerts_.back();
  if (index < 1 || index > static_cast<int>(top.info.buttons.size())) return false;
  // The id is passed by value, which matters because close erases the alert that top refers to.
  close(top.id, index);
  return true;
}

bool Native::pressAlertButton(const std::string& label) {
  if (alerts_.empty()) return false;
  const auto& buttons = alerts_.back().info.buttons;
  // The label must match exactly; when two buttons share one, the first is pressed.
  auto it = std::find(buttons.begin(), buttons.end(), label);
  if (it == buttons.end()) return false;
  return pressAlertButton(static_cast<int>(it - buttons.begin()) + 1);
}

TextFieldHandle Native::newTextField(const TextFieldOptions& options,
                                     std::function<void(const UserInputEvent&)> listener) {
  Display& display = engine_.display();
  Field f{++lastId_, options, "", std::move(listener), display.newGroup(display.layer(Layer::Native)), {}};
  Handle<Rect> box = display.newRect(*f.view, options.x, options.y, options.width, options.height);
  box->setFillColor(1, 1, 1, 1);
  box->stroke = {0.4, 0.4, 0.45, 1};
  box->strokeWidth = 2;
  box->setName("textField");
  TextOptions label{"",
                    options.x - options.width / 2 + 10,
                    options.y,
                    options.font,
                    options.fontSize,
                    0,
                    TextAlign::Left,
                    {0.1, 0.1, 0.1, 1}};
  f.label = display.newText(*f.view, label);
  // Anchored at its left edge, the label starts 10 units inside the box: a field centred at 200
  // and 300 wide has its text at 60.
  f.label->anchorX = 0;
  const TextFieldHandle handle{f.id};
  // Captures the handle, because the field is about to be moved into fields_ and may move again as
  // that grows.
  box->addTapListener([this, handle](const TapEvent&) {
    setKeyboardFocus(handle);
    return true;
  });
  // Like a platform's own text view, the field keeps the touches that land on it.
  box->addTouchListener([](const TouchEvent&) { return true; });
  fields_.push_back(std::move(f));
  refresh(fields_.back());
  return handle;
}

// A field whose view has gone counts as missing even while its entry is still listed. The pointer
// holds only until fields_ changes.
Native::Field* Native::field(TextFieldHandle h) {
  for (auto& f : fields_) {
    if (f.id == h.id && f.view.alive()) return &f;
  }
  return nullptr;
}

const Native::Field* Native::field(TextFieldHandle h) const {
  for (auto& f : fields_) {
    if (f.id == h.id && f.view.alive()) return &f;
  }
  return nullptr;
}

// The placeholder goes into the label alone; the stored text stays empty, so text() never returns
// it.
void Native::refresh(Field& f) {
  if (Text* label = f.label.get()) {
    const bool empty = f.text.empty();
    label->setText(empty ? f.options.placeholder : f.text);
    label->color = empty ? Color{0.55, 0.55, 0.6, 1} : Color{0.1, 0.1, 0.1, 1};
  }
}

// Looks the field up afresh, so one removed by an earlier listener hears nothing more.
void Native::tell(TextFieldHandle h, const char* phase) {
  Field* f = field(h);
  if (!f || !f->listener) return;
  auto listener = f->listener;  // the listener may remove the field
  listener(UserInputEvent{phase, f->text, h});
}

void Native::removeTextField(TextFieldHandle h) {
  // Focus is dropped directly, so a removed field gets no "ended" event.
  if (focused_ == h) focused_ = {};
  for (auto it = fields_.begin(); it != fields_.end(); ++it) {
    // Compares ids without asking for a live view, so an entry whose view has already gone is
    // erased too.
    if (it->id != h.id) continue;
    if (Group* view = it->view.get()) view->removeSelf();
    fields_.erase(it);
    return;
  }
}

void Native::setText(TextFieldHandle h, const std::string& text) {
  if (Field* f = field(h)) {
    f->text = text;
    refresh(*f);
  }
}

std::string Native::text(TextFieldHandle h) const {
  const Field* f = field(h);
  return f ? f->text : std::string();
}

void Native::setVisible(TextFieldHandle h, bool visible) {
  Field* f = field(h);
  if (!f) return;
  if (Group* view = f->view.get()) view->isVisible = visible;
}

bool Native::isVisible(TextFieldHandle h) const {
  const Field* f = field(h);
  const Group* view = f ? f->view.get() : nullptr;
  return view && view->isVisible;
}

void Native::setKeyboardFocus(TextFieldHandle h) {
  if (h == focused_) return;
  // An unknown field is treated as the empty handle: the current holder still loses the keyboard.
  if (h && !field(h)) h = {};
  const TextFieldHandle old = focused_;
  // Changed before either event, so the listeners already see the new holder.
  focused_ = h;
  if (old) tell(old, "ended");
  if (h) tell(h, "began");
}

namespace {
size_t characters(const std::string& s) {
  size_t n = 0;
  // Counts the bytes that do not continue a UTF-8 sequence: "é" is C3 A9, and only C3 counts.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

void Native::appendText(const std::string& utf8) {
  Field* f = field(focused_);
  if (!f) return;
  // Input that does not fit is refused whole, not shortened: with a limit of 5 and 4 characters
  // present, adding 2 changes nothing and sends no event.
  if (f->options.maxLength > 0 && characters(f->text) + characters(utf8) > f->options.maxLength) return;
  f->text += utf8;
  refresh(*f);
  tell(focused_, "editing");
}

void Native::textBackspace() {
  Field* f = field(focused_);
  if (!f || f->text.empty()) return;
  // Steps back to the first byte of the last character: in "aé" (61 C3 A9) cut goes from 2 to 1,
  // and erasing from there leaves "a".
  size_t cut = f->text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(f->text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
  f->text.erase(cut);
  refresh(*f);
  tell(focused_, "editing");
}

bool Native::submitText() {
  if (!field(focused_)) return false;
  const TextFieldHandle h = focused_;
  tell(h, "submitted");
  // The "submitted" listener may have moved the focus or removed the field; "ended" is sent here
  // only if this field still holds the keyboard.
  if (focused_ == h) {
    focused_ = {};
    tell(h, "ended");
  }
  return true;
}

bool Native::typeText(const std::string& text) {
  Field* f = field(focused_);
  if (!f) return false;
  f->text = text;
  refresh(*f);
  tell(focused_, "editing");
  return true;
}

bool Native::openUrl(const std::string& address) {
  // A user:password part never reaches the browser nor the log.
  const std::string url = withoutUserInfo(address);
  // The scheme must be in lower case and at the very start; rfind with position 0 looks nowhere
  // else.
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  const bool clean = web && url.find_first_of(" \t\r\n\"'`\\") == std::string::npos;
  if (!clean) {
    engine_.log().line("openUrl refused: not a web address");
    return false;
  }
  engine_.log().line("openUrl: " + url.substr(0, url.find('?')));  // queries may hold keys
  // Without an opener the address is only logged, and the call still returns true.
  if (urlOpener_) urlOpener_(url);
  return true;
}

}  // namespace engine
