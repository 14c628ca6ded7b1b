#pragma once
// What a pager tells the marker of one page: made, now the current page, no longer current.

namespace Vantic {

class ListItemAdapter;

class IListItemPageMarker {
 public:
  virtual ~IListItemPageMarker() = default;
  virtual void OnCreateMarker(int index, ListItemAdapter& adapter) = 0;
  virtual void OnEnableMarker(int index, ListItemAdapter& adapter) = 0;
  virtual void OnDisableMarker(int index, ListItemAdapter& adapter) = 0;
};

}  // namespace Vantic
