#pragma once
// Typed base of list item views: keeps the item's index and list, and forwards the list's calls
// as typed hooks (OnShow, OnHide, OnRelease) with the item's data (null when the item holds no data or data of another type).
//
//   class SpeciesRow : public Vantic::ListItemGeneric<SpeciesInfo> {
//     void OnShow(int index, const SpeciesInfo* info) override { name->SetText(info->name); }
//   };
#include <any>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "vantic/ui/IListItem.h"
#include "vantic/ui/ListItemAdapter.h"

namespace Vantic {

template <class T>
class ListItemGeneric : public engine::Behaviour, public IListItem {
 public:
  /// The item this view shows, −1 before the first show.
  int m_Index = -1;
  engine::Ref<ListItemAdapter> m_Adapter;

  /// The shown item's data; null without a list, item or data of type T.
  T* ItemData() const {
    ListItemAdapter* a = m_Adapter.Get();
    return a ? a->template GetItem<T>(m_Index) : nullptr;
  }
  /// Replaces the shown item's data (the list shows it again).
  void SetItemData(T value) {
    if (ListItemAdapter* a = m_Adapter.Get(); a && m_Index >= 0) a->SetItem(m_Index, std::move(value));
  }

  void OnItemShow(int index, const std::any& item, ListItemAdapter& adapter) final {
    Bind(index, adapter);
    OnShow(index, std::any_cast<T>(&item));
  }
  void OnItemHide(int index, const std::any& item, ListItemAdapter& adapter) final {
    Bind(index, adapter);
    OnHide(index, std::any_cast<T>(&item));
  }
  void OnItemRelease(int index, const std::any& item, ListItemAdapter& adapter) final {
    Bind(index, adapter);
    OnRelease(index, std::any_cast<T>(&item));
  }

 protected:
  // The typed hooks (named apart from the IListItem calls so overriding one hides nothing).
  virtual void OnShow(int /*index*/, const T* /*item*/) {}
  virtual void OnHide(int /*index*/, const T* /*item*/) {}
  virtual void OnRelease(int /*index*/, const T* /*item*/) {}

 private:
  void Bind(int index, ListItemAdapter& adapter) {
    m_Index = index;
    m_Adapter = &adapter;
  }
};

}  // namespace Vantic
