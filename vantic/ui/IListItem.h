#pragma once
// What a list view tells the views of its items: shown (bound to an item's data), hidden (the
// line scrolled out; the view may later be rebound to another item) and released (the list drops
// it for good).
#include <any>

namespace Vantic {

class ListItemAdapter;

class IListItem {
 public:
  virtual ~IListItem() = default;
  /// The view now shows item `index` with `item` as its data.
  virtual void OnItemShow(int index, const std::any& item, ListItemAdapter& adapter) = 0;
  /// The view's line left the visible window.
  virtual void OnItemHide(int index, const std::any& item, ListItemAdapter& adapter) = 0;
  /// The list is cleared, shrunk or destroyed; the view is about to go.
  virtual void OnItemRelease(int index, const std::any& item, ListItemAdapter& adapter) = 0;
};

}  // namespace Vantic
