#pragma once
// A vertical list that builds its rows on demand: only the rows in view exist; dragging scrolls,
// a touch that ends without dragging touches a row. The caller owns the widget; its view is a
// group inside the caller's parent and is removed when the widget goes.
#include <functional>
#include <map>
#include <vector>

#include "engine/display/Display.hpp"

namespace engine {

class Engine;

struct ListWidgetOptions {
  /// Centre and size of the list in the parent's space.
  double x = 0, y = 0, width = 400, height = 300;
  /// Every row's height, unless `rowHeightOf` is given.
  double rowHeight = 60;
  /// Row `index`'s own height (0 first), for lists whose rows differ; read again at reload.
  std::function<double(int index)> rowHeightOf;
  int rowCount = 0;
  /// Builds row `index` (0 first) into an empty group whose origin is the row's top left.
  std::function<void(Group& row, int index)> onRowRender;
  /// A row was touched without dragging.
  std::function<void(int index)> onRowTouch;
  Color background{0, 0, 0, 0};
};

class ListWidget {
 public:
  ListWidget(Engine& engine, Group& parent, ListWidgetOptions options);
  ~ListWidget();
  ListWidget(const ListWidget&) = delete;
  ListWidget& operator=(const ListWidget&) = delete;

  Handle<Group> view() const { return view_; }
  /// Rebuilds every row (after the data changed), keeping the scroll position where it can.
  void reload();
  void setRowCount(int count);
  int rowCount() const { return options_.rowCount; }
  /// Scrolls so that a row is at the top (clamped).
  void scrollToIndex(int index);
  double scrollY() const { return scroll_; }
  void setScrollY(double y);
  /// How many rows exist now.
  size_t builtRows() const { return rows_.size(); }
  /// The row built for an index, when it is in view.
  Handle<Group> row(int index) const;
  /// Where row `index` starts, from the top of the list's content.
  double rowTop(int index) const;

 private:
  bool onTouch(const TouchEvent& event);
  void layout();
  double maxScroll() const;
  /// The row at a height of the content, or -1 past the ends.
  int rowAt(double y) const;
  void measureRows();

  Engine& engine_;
  ListWidgetOptions options_;
  Handle<Group> view_;
  Handle<Group> content_;
  std::map<int, Handle<Group>> rows_;
  /// Row tops from the first row down, and the content's whole height at the end.
  std::vector<double> tops_;
  double scroll_ = 0;
  double dragStartScroll_ = 0;
  bool dragged_ = false;
};

}  // namespace engine
