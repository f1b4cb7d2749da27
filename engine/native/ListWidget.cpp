#include "engine/native/ListWidget.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"

namespace engine {

namespace {
constexpr double kDragSlop = 8;  // content units a touch may wander and still be a touch
}

ListWidget::ListWidget(Engine& engine, Group& parent, ListWidgetOptions options)
    : engine_(engine), options_(std::move(options)) {
  Display& display = engine_.display();
  view_ = display.newGroup(parent);
  view_->x = options_.x - options_.width / 2;
  view_->y = options_.y - options_.height / 2;
  view_->mask = Mask{options_.width, options_.height};
  view_->maskX = options_.width / 2;
  view_->maskY = options_.height / 2;
  auto back = display.newRect(*view_, options_.width / 2, options_.height / 2, options_.width, options_.height);
  back->fill = options_.background;
  back->isHitTestable = true;
  back->setName("listBackground");
  content_ = display.newGroup(*view_);
  view_->addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
  layout();
}

ListWidget::~ListWidget() {
  if (Group* view = view_.get()) view->removeSelf();
}

double ListWidget::maxScroll() const {
  return std::max(0.0, options_.rowHeight * options_.rowCount - options_.height);
}

void ListWidget::setScrollY(double y) {
  scroll_ = std::clamp(y, 0.0, maxScroll());
  layout();
}

void ListWidget::scrollToIndex(int index) { setScrollY(index * options_.rowHeight); }

void ListWidget::setRowCount(int count) {
  options_.rowCount = std::max(0, count);
  reload();
}

void ListWidget::reload() {
  for (auto& [index, row] : rows_) {
    if (Group* g = row.get()) g->removeSelf();
  }
  rows_.clear();
  scroll_ = std::clamp(scroll_, 0.0, maxScroll());
  layout();
}

void ListWidget::layout() {
  Group* content = content_.get();
  if (!content || options_.rowHeight <= 0) return;
  content->y = -scroll_;
  const int first = std::max(0, static_cast<int>(std::floor(scroll_ / options_.rowHeight)));
  const int last = std::min(options_.rowCount - 1,
                            static_cast<int>(std::floor((scroll_ + options_.height) / options_.rowHeight)));
  // Rows that left the view go; rows that came into it are built.
  for (auto it = rows_.begin(); it != rows_.end();) {
    if (it->first < first || it->first > last || !it->second.alive()) {
      if (Group* g = it->second.get()) g->removeSelf();
      it = rows_.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = first; i <= last; ++i) {
    if (rows_.count(i)) continue;
    Handle<Group> row = engine_.display().newGroup(*content);
    row->y = i * options_.rowHeight;
    rows_[i] = row;
    if (options_.onRowRender) options_.onRowRender(*row, i);
  }
}

bool ListWidget::onTouch(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      dragStartScroll_ = scroll_;
      dragged_ = false;
      engine_.touch().setFocus(view_, e.id);
      return true;
    case TouchPhase::Moved:
      if (std::fabs(e.y - e.yStart) > kDragSlop) dragged_ = true;
      if (dragged_) setScrollY(dragStartScroll_ - (e.y - e.yStart));
      return true;
    case TouchPhase::Ended:
      if (!dragged_ && options_.onRowTouch) {
        if (Group* view = view_.get()) {
          Point local = view->contentToLocal({e.x, e.y});
          const int index = static_cast<int>(std::floor((local.y + scroll_) / options_.rowHeight));
          if (local.y >= 0 && local.y <= options_.height && index >= 0 && index < options_.rowCount) {
            auto onRowTouch = options_.onRowTouch;  // the callback may destroy this widget
            onRowTouch(index);
          }
        }
      }
      return true;
    case TouchPhase::Cancelled: return true;
  }
  return true;
}

}  // namespace engine
