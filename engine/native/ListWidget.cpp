/*
 * A scrolling list that holds groups only for the rows in view. Row tops are running sums of the
 * heights; layout() shifts the content group by the scroll offset, removes rows that left and has
 * onRowRender fill new ones. Touches feed it through onTouch(), which either drags the scroll
 * offset or reports the touched row.
 */
#include "engine/native/ListWidget.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"

namespace engine {

namespace {
constexpr double kDragSlop = 8;  // content units a touch may wander and still be a touch
}

ListWidget::ListWidget(Engine& engine, Group& parent, ListWidgetOptions options)
    : engine_(engine), options_(std::move(options)) {
  Display& display = engine_.display();
  view_ = display.newGroup(parent);
  // The options give the list's centre, while the view's origin is its top left corner: x = 160
  // with width 200 puts the view at 60.
  view_->x = options_.x - options_.width / 2;
  view_->y = options_.y - options_.height / 2;
  view_->mask = Mask{options_.width, options_.height};
  view_->maskX = options_.width / 2;
  view_->maskY = options_.height / 2;
  auto back = display.newRect(*view_, options_.width / 2, options_.height / 2, options_.width, options_.height);
  back->fill = options_.background;
  // Lets touches land between or beside row contents even when the background colour is
  // transparent; the hit then reaches the view's listener.
  back->isHitTestable = true;
  back->setName("listBackground");
  content_ = display.newGroup(*view_);
  view_->addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
  measureRows();
  layout();
}

ListWidget::~ListWidget() {
  // The view's listener holds a pointer to this widget, so the view must go with it. The handle is
  // checked because the view may already be gone.
  if (Group* view = view_.get()) view->removeSelf();
}

// Fills one entry more than there are rows: heights 40, 60, 40 give 0, 40, 100, 140, the last
// being the total. Negative heights count as 0, which keeps the tops in the ascending order that
// rowAt() searches.
void ListWidget::measureRows() {
  tops_.assign(1, 0.0);
  for (int i = 0; i < options_.rowCount; ++i) {
    const double h = options_.rowHeightOf ? options_.rowHeightOf(i) : options_.rowHeight;
    tops_.push_back(tops_.back() + std::max(0.0, h));
  }
}

double ListWidget::rowTop(int index) const {
  return tops_[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(tops_.size()) - 1))];
}

// With tops 0, 40, 100, 140, y = 40 finds 100 at position 2 and gives row 1. Among equal tops the
// last one wins, so rows of no height are passed over.
int ListWidget::rowAt(double y) const {
  if (y < 0 || y >= tops_.back()) return -1;
  // The last top at or above y.
  const auto it = std::upper_bound(tops_.begin(), tops_.end(), y);
  return static_cast<int>(it - tops_.begin()) - 1;
}

Handle<Group> ListWidget::row(int index) const {
  const auto it = rows_.find(index);
  return it == rows_.end() ? Handle<Group>{} : it->second;
}

double ListWidget::maxScroll() const { return std::max(0.0, tops_.back() - options_.height); }

void ListWidget::setScrollY(double y) {
  scroll_ = std::clamp(y, 0.0, maxScroll());
  layout();
}

void ListWidget::scrollToIndex(int index) { setScrollY(rowTop(index)); }

void ListWidget::setRowCount(int count) {
  options_.rowCount = std::max(0, count);
  reload();
}

void ListWidget::reload() {
  for (auto& [index, row] : rows_) {
    if (Group* g = row.get()) g->removeSelf();
  }
  rows_.clear();
  measureRows();
  // The new total may be shorter, so the old offset is brought back into range.
  scroll_ = std::clamp(scroll_, 0.0, maxScroll());
  layout();
}

void ListWidget::layout() {
  Group* content = content_.get();
  if (!content) return;
  content->y = -scroll_;
  // Rows of no height are never in view.
  const int first = rowAt(scroll_);
  // The tiny step back keeps the lookup inside the list: at the very bottom, y would equal the
  // total height, for which rowAt() returns -1.
  const int last = first < 0 ? -1 : rowAt(std::min(scroll_ + options_.height, tops_.back() - 1e-9));
  // Rows that left the view go; rows that came into it are built.
  for (auto it = rows_.begin(); it != rows_.end();) {
    if (first < 0 || it->first < first || it->first > last || !it->second.alive()) {
      if (Group* g = it->second.get()) g->removeSelf();
      it = rows_.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = first; i <= last; ++i) {
    if (rows_.count(i)) continue;
    // Also covers an empty list, where the loop runs once with i = -1 and both tops clamp to 0.
    if (rowTop(i + 1) <= rowTop(i)) continue;
    Handle<Group> row = engine_.display().newGroup(*content);
    row->y = rowTop(i);
    // Stored before the callback, so a layout() started from there finds the row already present.
    rows_[i] = row;
    if (options_.onRowRender) options_.onRowRender(*row, i);
  }
}

bool ListWidget::onTouch(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      dragStartScroll_ = scroll_;
      dragged_ = false;
      // The focus keeps the drag going when the finger leaves the list.
      engine_.touch().setFocus(view_, e.id);
      return true;
    case TouchPhase::Moved:
      // Stays set for the rest of the touch, so wandering back near the start does not turn a drag
      // into a row touch.
      if (std::fabs(e.y - e.yStart) > kDragSlop) dragged_ = true;
      // Measured from the start of the touch: from offset 50, moving 30 up gives 50 - (-30) = 80.
      if (dragged_) setScrollY(dragStartScroll_ - (e.y - e.yStart));
      return true;
    case TouchPhase::Ended:
      if (!dragged_ && options_.onRowTouch) {
        if (Group* view = view_.get()) {
          Point local = view->contentToLocal({e.x, e.y});
          // The view itself does not scroll, so the offset is added: 30 below its top at offset 50
          // means 80 in the rows.
          const int index = rowAt(local.y + scroll_);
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
