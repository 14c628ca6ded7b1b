#pragma once
// A scrolling list of any length. It sits on the object of a scroll view and lays out a grid of
// items inside the scroll view's content, one empty container per item; only the lines around the
// visible area get a view (a copy of m_ItemTemplate), so a list needs about
// (lines per page + 2) × items per line views whatever its length. Views of lines that scroll out
// go to a pool and are rebound to lines that scroll in. The list scrolls vertically or
// horizontally, counts lines and pages, snaps to a line or a page after a drag, scrolls to an item
// smoothly, can loop endlessly and can re-sort its data.
//
//   adapter->m_ItemTemplate = rowTemplate;       // root: RectTransform + a component implementing IListItem
//   adapter->m_ItemColumnCount = 3;              // a page is rows × columns items
//   adapter->Create(std::vector<Species>{...});  // views appear for the lines in view
//   adapter->SmoothScroll(40);
//
// Terms: a line is a row of a vertical list (a column of a horizontal one); ItemPerLine items sit
// across a line and LinePerPage lines make a page. The content's top-left corner is the list's
// origin (the adapter sets the content's pivot and anchors to it).
#include <any>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Component;
class GameObject;
class Prefab;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Vantic {

class IListItem;

class ListItemAdapter final : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  enum class Direction { Horizontal = 0, Vertical = 1 };
  enum class FitType { None = 0, LineFit = 1, PageFit = 2 };

  /// Strength of the spring of smooth scrolls.
  static constexpr float SMOOTH_STRENGTH = 13;
  /// Logged when a view template carries no component implementing IListItem.
  static constexpr const char* NO_LIST_ITEM_WARNING =
      "リストアイテムがIListItemを実装しているコンポーネントではありません。";

  /// Extra space around the laid-out items, added to the content's size.
  struct Margin {
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  };

  /// One data item of the list.
  struct ItemData {
    bool unused = false;  // its view is hidden and waits in the pool
    int index = 0;
    std::any data;
    engine::Ref<engine::Component> item;  // the view (implements IListItem), or none
    engine::Ref<engine::RectTransform> container;
    engine::Vector3 containerPosition;  // the container's laid-out local position
  };

  // Authored settings.
  const engine::Prefab* m_ItemTemplate = nullptr;
  bool m_ListLoop = false;
  Direction m_ScrollDir = Direction::Vertical;
  FitType m_FitType = FitType::None;
  /// Share of a line or page a drag must exceed to move on to the next one.
  float m_ScrollFitFactor = 0.3f;
  /// Coasting speed below which the list stops and snaps; 0 or less: no snapping.
  float m_ScrollStopMomentum = 0.01f;
  float m_ItemWidth = 100, m_ItemHeight = 100;
  engine::Vector2 m_ItemPadding{0, 0};
  /// Order in which items fill a page (see SetupMatrix).
  Direction m_ItemDir = Direction::Horizontal;
  int m_ItemRowCount = 1, m_ItemColumnCount = 1;
  /// Gap after each page, replacing the cell gap after a page's last line.
  float m_PagePadding = 0;
  Margin margin;

  /// A list was built (Create, Sort is no rebuild) — pagers rebuild their markers.
  engine::Event<> OnCreated;
  engine::Event<> OnIndexChanged;
  engine::Event<> OnPageChanged;

  ListItemAdapter();
  ~ListItemAdapter() override;

  // --- data ---
  /// Builds or rebuilds the list from `items` (nothing without a template). Records of indices
  /// that remain keep their containers and views; those beyond the new length are released and
  /// destroyed.
  template <class T>
  void Create(const std::vector<T>& items) {
    std::vector<std::any> data;
    data.reserve(items.size());
    for (const auto& x : items) data.emplace_back(x);
    CreateFromData(std::move(data));
  }
  void CreateFromData(std::vector<std::any> items);
  /// Releases every view and destroys every view and container; indices return to 0.
  void Clear();
  /// Shows every shown item again (its data may have changed).
  void Refresh();
  /// Orders the items by `comparison` (negative: a before b), renumbers them and rebinds the
  /// views to what is now in view. Only for an initialised list built from data with items.
  template <class T>
  void Sort(const std::function<int(const T&, const T&)>& comparison) {
    SortData([&comparison](const std::any& a, const std::any& b) {
      const T* x = std::any_cast<T>(&a);
      const T* y = std::any_cast<T>(&b);
      if (!x || !y) return false;
      return comparison(*x, *y) < 0;
    });
  }
  void SortData(const std::function<bool(const std::any&, const std::any&)>& less);

  /// The data of item `index` (an empty value outside the list).
  const std::any& Item(int index) const;
  /// Replaces the data of item `index`; a shown view is shown again.
  void SetItem(int index, std::any value);
  /// The data of the current item as T, or null.
  template <class T>
  T* First() {
    return GetItem<T>(_Index);
  }
  /// The data of item `index` as T, or null (outside the list, no data or another type).
  template <class T>
  T* GetItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_Items.size())) return nullptr;
    return std::any_cast<T>(&m_Items[static_cast<size_t>(index)].data);
  }
  /// The view of item `index`, or null.
  engine::Component* GetBehaviour(int index) const;
  /// The view's object of item `index` (a list from data: the container's first child), or null.
  engine::GameObject* GetObject(int index) const;
  /// Every existing view, in index order.
  std::vector<engine::Component*> Behaviours() const;
  /// Every existing item object, in index order.
  std::vector<engine::GameObject*> Objects() const;
  /// The data of every item, in index order.
  const std::vector<ItemData>& Items() const { return m_Items; }

  // --- indices and counts ---
  int Index() const { return _Index; }
  void SetIndex(int value);
  int LineIndex() const { return _LineIndex; }
  void SetLineIndex(int value);
  int PageIndex() const { return _PageIndex; }
  void SetPageIndex(int value);
  int ItemCount() const { return _ItemCount; }
  /// Sets the item count and derives the page and line counts from it.
  void SetItemCount(int n);
  int LineCount() const { return _LineCount; }
  void SetLineCount(int n) { _LineCount = n; }
  int PageCount() const { return _PageCount; }
  void SetPageCount(int n) { _PageCount = n; }
  int ItemPerLine() const { return m_ScrollDir == Direction::Vertical ? m_ItemColumnCount : m_ItemRowCount; }
  int LinePerPage() const { return m_ScrollDir == Direction::Vertical ? m_ItemRowCount : m_ItemColumnCount; }
  int ItemPerPage() const { return m_ItemRowCount * m_ItemColumnCount; }
  /// How far the list has scrolled towards later items.
  float ScrollValue() const;
  bool IsLoop() const { return m_ListLoop; }
  bool IsLineFit() const { return m_FitType == FitType::LineFit; }
  bool IsPageFit() const { return m_FitType == FitType::PageFit; }
  /// More items than one page.
  bool CanMove() const { return ItemPerPage() < ItemCount(); }
  bool IsProgrammable() const { return m_IsProgrammable; }
  /// Lines of the layout grid (a PageFit list pads its last page with empty lines).
  int MatrixLines() const { return m_MatrixLines; }
  /// Number of item views that exist.
  int ViewCount() const { return m_ViewCount; }
  /// Largest scroll offset of a list that does not loop.
  float ScrollValueLimit() const { return m_ScrollValueLimit; }
  float PageSize() const { return m_PageSize; }
  float LineSize() const { return m_LineSize; }

  // --- scrolling ---
  /// Jumps so that item `index` (clamped) starts the view.
  void Scroll(int index);
  /// Brings the (scaled) item position to the start of the view, smoothly or at once.
  void Scroll(engine::Vector3 position, bool smooth);
  /// Brings item `index` into view with the least movement.
  void LookScroll(int index, bool smooth);
  /// Smoothly to the line of item `index`.
  void SmoothScroll(int index);
  /// Smoothly to line `index` (a looping list goes round the short way).
  void SmoothScrollByLine(int index);
  /// Jumps to page `index`.
  void ScrollByPage(int index);
  /// Smoothly to page `index`.
  void SmoothScrollByPage(int index);
  /// Smoothly `offset` lines on from the last target (repeated moves add up).
  void MoveScrollByLine(int offset);
  /// Smoothly `offset` pages on from the last target.
  void MoveScrollByPage(int offset);

  // --- the scroll view's notifications and the frame ---
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// Finds the scroll view, its viewport and content (once); false when there is no scroll view.
  bool Initialize();
  /// The line window shown last (first, last).
  std::pair<int, int> ShownWindow() const { return {m_OldLineMin, m_OldLineMax}; }
  /// Frames whose window of lines changed (the only frames that do per-item work).
  int WindowChanges() const { return m_WindowChanges; }

 private:
  void SetupMatrix();
  void SetScrollBounds();
  void Reposition();
  void SetupContainerPosition();
  engine::Vector3 CalcScaledPosition(engine::Vector3 p) const;
  void OnStoppedMoving();
  void UpdateList();
  int Cell(int line, int cell) const { return m_ItemMatrix[static_cast<size_t>(line * ItemPerLine() + cell)]; }
  int FirstItemOfLine(int line) const;
  int WrapLine(int line) const;
  int ClampOrWrap(int value, int count) const;
  void HideLine(int line);
  void ShowLine(int line);
  void ItemShow(ItemData& d);
  void ItemHide(ItemData& d);
  void ItemRelease(ItemData& d);
  IListItem* View(const ItemData& d) const;
  void DestroyRecord(ItemData& d);
  void ResetScrollView();
  bool TweenRunning() const;
  float TweenTargetValue() const;
  float AxisOf(engine::Vector3 contentPos) const;

  std::vector<ItemData> m_Items;
  engine::Ref<engine::RectTransform> m_ScrollPanel;
  engine::Ref<engine::ScrollRect> m_ScrollView;
  engine::Ref<engine::RectTransform> m_ScrollTrans;
  engine::Vector2 m_ScrollPanelDefaultPos;
  std::deque<int> m_ItemPool;
  std::vector<int> m_ItemMatrix;  // [lines × ItemPerLine], −1 for an empty cell
  int m_MatrixLines = 0;
  int m_OldLineMin = 0, m_OldLineMax = -1;
  bool m_IsInitialized = false;
  bool m_IsScrollMomentum = false;
  float m_PageSize = 0, m_LineSize = 0, m_LineLastSize = 0;
  float m_ScrollSize = 0, m_UnscaledScrollSize = 0;
  float m_ScrollValueLimit = 0;
  int m_SmoothTarget = 0, m_SmoothTargetPage = 0;
  int _Index = 0, _LineIndex = 0, _PageIndex = 0, _ItemCount = 0;
  int _LineCount = 0, _PageCount = 0;
  bool m_IsProgrammable = false;
  float m_DragStartScrollValue = 0;
  int m_ViewCount = 0;
  int m_WindowChanges = 0;
};

}  // namespace Vantic
