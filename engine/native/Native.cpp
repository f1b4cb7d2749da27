#include "engine/native/Native.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace engine {

namespace {
constexpr double kAlertWidth = 520;
constexpr double kButtonHeight = 64;
}  // namespace

Native::Native(Engine& engine) : engine_(engine) {}
Native::~Native() = default;

AlertHandle Native::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                              std::function<void(int)> onButton) {
  if (buttons.empty()) buttons.push_back("OK");
  alerts_.push_back(Alert{++lastId_, AlertInfo{std::move(title), std::move(message), std::move(buttons)},
                          std::move(onButton), {}});
  buildView(alerts_.back());
  return AlertHandle{lastId_};
}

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
  TextOptions messageText{alert.info.message, cw / 2, 0, "", 22, kAlertWidth - 40, TextAlign::Center, {0.2, 0.2, 0.2, 1}};
  const double titleH = alert.info.title.empty() ? 0 : display.textMetrics().measure("", 28, alert.info.title, kAlertWidth - 40).height;
  const double messageH = alert.info.message.empty() ? 0 : display.textMetrics().measure("", 22, alert.info.message, kAlertWidth - 40).height;
  const size_t n = alert.info.buttons.size();
  const bool stacked = n > 2;
  const double buttonsH = stacked ? kButtonHeight * static_cast<double>(n) : kButtonHeight;
  const double boxH = 30 + titleH + 12 + messageH + 24 + buttonsH;
  const double top = ch / 2 - boxH / 2;

  Handle<Rect> box = display.newRect(*view, cw / 2, ch / 2, kAlertWidth, boxH);
  box->setFillColor(0.96, 0.96, 0.96, 1);
  box->setName("alertBox");
  if (!alert.info.title.empty()) {
    titleText.y = top + 30 + titleH / 2;
    display.newText(*view, titleText);
  }
  if (!alert.info.message.empty()) {
    messageText.y = top + 30 + titleH + 12 + messageH / 2;
    display.newText(*view, messageText);
  }
  const double buttonsTop = top + boxH - buttonsH;
  const uint64_t id = alert.id;
  for (size_t i = 0; i < n; ++i) {
    const double w = stacked ? kAlertWidth : kAlertWidth / static_cast<double>(n);
    const double x = stacked ? cw / 2 : cw / 2 - kAlertWidth / 2 + w * (static_cast<double>(i) + 0.5);
    const double y = stacked ? buttonsTop + kButtonHeight * (static_cast<double>(i) + 0.5) : buttonsTop + kButtonHeight / 2;
    Handle<Group> button = display.newGroup(*view);
    Handle<Rect> plate = display.newRect(*button, x, y, w - 4, kButtonHeight - 4);
    plate->setFillColor(0.88, 0.9, 0.95, 1);
    plate->setName("alertButton");
    display.newText(*button, TextOptions{alert.info.buttons[i], x, y, "", 24, 0, TextAlign::Center, {0.1, 0.35, 0.8, 1}});
    const int index = static_cast<int>(i) + 1;
    button->addTapListener([this, id, index](const TapEvent&) {
      close(id, index);
      return true;
    });
  }
}

void Native::close(uint64_t id, int pressed) {
  auto it = std::find_if(alerts_.begin(), alerts_.end(), [&](const Alert& a) { return a.id == id; });
  if (it == alerts_.end()) return;
  Alert alert = std::move(*it);
  alerts_.erase(it);
  if (Group* view = alert.view.get()) view->removeSelf();
  if (pressed > 0 && alert.onButton) alert.onButton(pressed);
}

void Native::cancelAlert(AlertHandle alert) { close(alert.id, 0); }

std::optional<AlertInfo> Native::topAlert() const {
  if (alerts_.empty()) return std::nullopt;
  return alerts_.back().info;
}

bool Native::pressAlertButton(int index) {
  if (alerts_.empty()) return false;
  const Alert& top = alerts_.back();
  if (index < 1 || index > static_cast<int>(top.info.buttons.size())) return false;
  close(top.id, index);
  return true;
}

bool Native::pressAlertButton(const std::string& label) {
  if (alerts_.empty()) return false;
  const auto& buttons = alerts_.back().info.buttons;
  auto it = std::find(buttons.begin(), buttons.end(), label);
  if (it == buttons.end()) return false;
  return pressAlertButton(static_cast<int>(it - buttons.begin()) + 1);
}

bool Native::openUrl(const std::string& url) {
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  const bool clean = web && url.find_first_of(" \t\r\n\"'`\\") == std::string::npos;
  if (!clean) {
    engine_.log().line("openUrl refused: not a web address");
    return false;
  }
  engine_.log().line("openUrl: " + url.substr(0, url.find('?')));  // queries may hold keys
  if (urlOpener_) urlOpener_(url);
  return true;
}

}  // namespace engine
