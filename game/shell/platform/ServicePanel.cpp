/*
 * Draws one modal view at a time, either a list with a button or a small notice. Both start in
 * openShaded(), which removes the previous view, makes a new group and lays the shade into it
 * first; the box and the texts follow on top. Everything hangs in that group, so close() takes it
 * all down by removing the group. Texts are looked up while the view is built and don't change
 * afterwards.
 */
#include "game/shell/platform/ServicePanel.hpp"

#include <algorithm>

#include "engine/Engine.hpp"

namespace game::platform {

namespace {
constexpr double kWidth = 640;
constexpr double kRowHeight = 40;
constexpr size_t kMaxRows = 10;
constexpr engine::Color kInk{0.1, 0.1, 0.15, 1};
constexpr double kNoticeWidth = 520, kNoticeHeight = 200;
}  // namespace

// The returned shade belongs to the current view, so the reference holds only until the next
// close(), which a new open() or notice() also calls.
engine::Rect& ServicePanel::openShaded(const std::string& title, const char* shadeName) {
  // Closing has to come first: view_ is overwritten below, and the old group would otherwise stay
  // on the layer with no handle left to remove it.
  close();
  title_ = title;
  engine::Display& display = engine_.display();
  const double cw = engine_.contentWidth(), ch = engine_.contentHeight();
  view_ = display.newGroup(display.layer(engine::Layer::Native));
  auto shade = display.newRect(*view_, cw / 2, ch / 2, cw, ch);
  shade->setFillColor(0, 0, 0, 0.5);
  shade->setName(shadeName);
  // the shade takes every touch, so nothing under the panel is reached while it is up
  shade->addTouchListener([](const engine::TouchEvent&) { return true; });
  return *shade;
}

void ServicePanel::open(const std::string& titleKey, const std::vector<Row>& rows, const std::string& emptyKey) {
  const std::string title = texts_(titleKey);
  openShaded(title, "gameServiceShade");
  engine::Display& display = engine_.display();
  const double cw = engine_.contentWidth(), ch = engine_.contentHeight();

  // At most kMaxRows rows are drawn; the surplus appears only as a number in the closing line.
  const size_t shown = std::min(rows.size(), kMaxRows);
  // An empty list still takes one line for its text, and a long one gets an extra line. No rows
  // give 1 line and a height of 190; 10 rows give 10 lines and 550; 13 rows give 11 lines and 590.
  const size_t lines = std::max<size_t>(shown, 1) + (rows.size() > kMaxRows ? 1 : 0);
  const double height = 150 + kRowHeight * static_cast<double>(lines);
  const double top = ch / 2 - height / 2;
  auto box = display.newRect(*view_, cw / 2, ch / 2, kWidth, height);
  box->setFillColor(0.97, 0.97, 0.98, 1);
  box->setName("gameServicePanel");
  display.newText(*view_, engine::TextOptions{title, cw / 2, top + 35, "", 30, 0, engine::TextAlign::Center, kInk});

  // Both columns keep 40 units from the box's edges. Names are anchored at their left end and
  // figures at their right, so the two grow towards each other.
  const double left = cw / 2 - kWidth / 2 + 40, right = cw / 2 + kWidth / 2 - 40;
  double y = top + 85;
  for (size_t i = 0; i < shown; ++i, y += kRowHeight) {
    auto name =
        display.newText(*view_, engine::TextOptions{rows[i].first, left, y, "", 22, 0, engine::TextAlign::Left, kInk});
    name->anchorX = 0;
    auto figure = display.newText(
        *view_, engine::TextOptions{rows[i].second, right, y, "", 22, 0, engine::TextAlign::Right, kInk});
    figure->anchorX = 1;
  }
  if (rows.empty()) {
    display.newText(*view_,
                    engine::TextOptions{texts_(emptyKey), cw / 2, y, "", 22, 0, engine::TextAlign::Center, kInk});
    y += kRowHeight;
  } else if (rows.size() > kMaxRows) {
    std::string more = texts_("service_more");
    // The count replaces the first "{n}", 3 characters long: 13 rows read "and 3 more" in English.
    // A translation without the mark is shown as it is.
    if (const size_t at = more.find("{n}"); at != std::string::npos)
      more.replace(at, 3, std::to_string(rows.size() - kMaxRows));
    display.newText(*view_, engine::TextOptions{more, cw / 2, y, "", 20, 0, engine::TextAlign::Center, kInk});
    y += kRowHeight;
  }

  auto done = display.newRect(*view_, cw / 2, top + height - 40, 180, 56);
  done->setFillColor(0.85, 0.88, 0.95, 1);
  done->setName("gameServiceDone");
  // The listener holds a plain `this`; the destructor closes the view, so the button doesn't
  // outlast the panel. close() removes the button's own group, so nothing of the view is used
  // after it.
  done->addTapListener([this](const engine::TapEvent&) {
    close();
    return true;
  });
  display.newText(*view_, engine::TextOptions{texts_("service_done"),
                                              cw / 2,
                                              top + height - 40,
                                              "",
                                              24,
                                              0,
                                              engine::TextAlign::Center,
                                              {0.1, 0.35, 0.8, 1}});
}

void ServicePanel::notice(const std::string& titleKey, const std::string& textKey) {
  const std::string title = texts_(titleKey), text = texts_(textKey);
  auto& shade = openShaded(title, "serviceNoticeShade");
  engine::Display& display = engine_.display();
  const double cw = engine_.contentWidth(), ch = engine_.contentHeight();
  // any touch lands on the shade, the panel included (it lies above, untouchable): a tap closes
  shade.addTapListener([this](const engine::TapEvent&) {
    close();
    return true;
  });
  auto box = display.newRect(*view_, cw / 2, ch / 2, kNoticeWidth, kNoticeHeight);
  box->setFillColor(0.97, 0.97, 0.98, 1);
  box->setName("serviceNotice");
  const double top = ch / 2 - kNoticeHeight / 2;
  display.newText(*view_, engine::TextOptions{title, cw / 2, top + 40, "", 30, 0, engine::TextAlign::Center, kInk});
  display.newText(
      *view_, engine::TextOptions{text, cw / 2, top + 95, "", 22, kNoticeWidth - 60, engine::TextAlign::Center, kInk});
  display.newText(*view_, engine::TextOptions{texts_("notice_close"),
                                              cw / 2,
                                              top + kNoticeHeight - 30,
                                              "",
                                              18,
                                              0,
                                              engine::TextAlign::Center,
                                              {0.1, 0.35, 0.8, 1}});
}

// Can be called at any time, also twice or before the first open(): a view that is already gone
// gives a null pointer and is skipped. title_ keeps the last title, so isOpen() has to tell
// whether it is still on screen.
void ServicePanel::close() {
  if (engine::Group* view = view_.get()) view->removeSelf();
  view_ = {};
}

}  // namespace game::platform
