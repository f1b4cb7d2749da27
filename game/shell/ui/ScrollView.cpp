#include "game/shell/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "game/shell/ui/Ui.hpp"

namespace game {

std::shared_ptr<ScrollView> Ui::newScrollView(ScrollViewOptions options) {
  return ScrollView::wrap(engine_, stage(options.parent), std::move(options));
}

ScrollView::ScrollView(engine::Engine& engine, ScrollViewOptions options)
    : isHorizontal(options.isHorizontal), engine_(engine), listener_(std::move(options.listener)) {}

std::shared_ptr<ScrollView> ScrollView::wrap(engine::Engine& engine, engine::Group& parent, ScrollViewOptions options) {
  engine::Group* group = options.grpObj.get();
  if (!group) {
    engine.log().line("[ui] newScrollView: the group to wrap is gone");
    return nullptr;
  }
  const engine::Handle<engine::Group> grpObj = options.grpObj;
  const engine::Point offset = options.offset;
  std::shared_ptr<ScrollView> self(new ScrollView(engine, std::move(options)));
  engine::Display& display = engine.display();

  // The view takes the group's place: the same box, grown by the offset on each side, and the
  // same place in the drawing order when it stays in the same parent.
  const engine::Box box = group->localTransform().mapBox(group->localBox());
  self->width = std::max(0.0, box.width() + 2 * offset.x);
  self->height = std::max(0.0, box.height() + 2 * offset.y);
  const int index = group->parent() == &parent ? parent.indexOf(group) : -1;
  auto view = display.newGroup(parent);
  view->x = box.left - offset.x;
  view->y = box.top - offset.y;
  view->mask = engine::Mask{self->width, self->height};
  view->maskX = self->width / 2;
  view->maskY = self->height / 2;
  // Not drawn, but touches anywhere in the view drag it.
  auto area = display.newRect(*view, self->width / 2, self->height / 2, self->width, self->height);
  area->alpha = 0;
  area->isHitTestable = true;
  view->insert(grpObj);
  group->x -= view->x;
  group->y -= view->y;
  if (index >= 0) parent.insert(static_cast<size_t>(index), view);

  self->view = view;
  self->content = grpObj;
  self->rest_ = self->axis(*group);
  self->margin_ = std::max(0.0, self->isHorizontal ? offset.x : offset.y);
  view->addTouchListener([self](const engine::TouchEvent& e) { return self->onTouch(e); });
  return self;
}

double ScrollView::position() const {
  engine::Group* group = content.get();
  return group ? axis(*group) - rest_ : 0;
}

void ScrollView::scrollTo(double target) {
  engine::Group* group = content.get();
  if (!group || !std::isfinite(target)) return;
  // The content's ends at rest: it may move until its far end meets the view's far margin, or
  // its near end the near margin, whichever it reaches, and always back to rest.
  const engine::Box box = group->localTransform().mapBox(group->localBox());
  const double moved = position();
  const double nearEnd = (isHorizontal ? box.left : box.top) - moved;
  const double farEnd = (isHorizontal ? box.right : box.bottom) - moved;
  const double length = isHorizontal ? width : height;
  const double lowest = std::min(0.0, length - margin_ - farEnd);
  const double highest = std::max(0.0, margin_ - nearEnd);
  axis(*group) = rest_ + std::clamp(target, lowest, highest);
}

bool ScrollView::onTouch(const engine::TouchEvent& e) {
  engine::Group* v = view.get();
  if (!v) return true;
  if (e.phase == engine::TouchPhase::Began) {
    if (following_) return true;  // another finger: the first one drives the view
    following_ = true;
    touchId_ = e.id;
    startPosition_ = position();
    engine_.touch().setFocus(view, e.id);
  } else {
    if (!following_ || e.id != touchId_) return true;
    if (e.phase == engine::TouchPhase::Moved) {
      const engine::Point now = v->contentToLocal({e.x, e.y});
      const engine::Point start = v->contentToLocal({e.xStart, e.yStart});
      scrollTo(startPosition_ + (isHorizontal ? now.x - start.x : now.y - start.y));
    } else {
      following_ = false;
    }
  }
  if (listener_) {
    ScrollEvent event{engine::phaseName(e.phase), e.x, e.y, e.xStart, e.yStart, 0, 0};
    (isHorizontal ? event.scrollX : event.scrollY) = position();
    const ScrollListener listener = listener_;  // it may let go of the view
    listener(event);
  }
  return true;
}

}  // namespace game
