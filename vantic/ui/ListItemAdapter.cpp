/*
 * Lays items out on a grid of lines and, from the content's position, works out the current page,
 * line and item and which lines need views. CreateFromData builds the list from data with pooled
 * views, while Start adopts children already in the content; both then share the layout steps and
 * UpdateList, which LateUpdate repeats. m_ItemMatrix maps grid cells to indices in m_Items, and
 * m_ItemPool queues indices whose hidden views may be taken, so both must be rebuilt when items
 * are renumbered. Scrolling methods just move the content, at once or through LerpTween; the
 * indices and the window follow at the next UpdateList.
 */
#include "vantic/ui/ListItemAdapter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "vantic/resources/ObjectManager.h"
#include "vantic/ui/IListItem.h"
#include "vantic/ui/LerpTween.h"

using engine::Vector2;
using engine::Vector3;

namespace Vantic {

namespace {

// Floors instead of truncating, so a position before the origin falls in cycle -1: -50 with size
// 480 gives -1, where a plain cast would give 0. A size of zero or less gives 0 and avoids the
// division.
int FloorDiv(float v, float size) { return size > 0 ? static_cast<int>(std::floor(v / size)) : 0; }
int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

ListItemAdapter::ListItemAdapter() = default;
ListItemAdapter::~ListItemAdapter() = default;

// ---------------------------------------------------------------- set-up

bool ListItemAdapter::Initialize() {
  // CreateFromData and Start both call this; without the early return a second call would put the
  // content back at its origin.
  if (m_IsInitialized) return true;
  auto* scroll = gameObject()->GetComponent<engine::ScrollRect>();
  // The flag stays false on failure, so a later call can try again, and the scrolling methods do
  // nothing until one succeeds.
  if (!scroll || !scroll->content()) return false;
  m_ScrollView = scroll;
  m_ScrollTrans = scroll->content();
  m_ScrollPanel = scroll->viewport();
  // The list's origin is the content's top-left corner, at the viewport's top-left.
  engine::RectTransform* content = m_ScrollTrans.Get();
  content->SetAnchors({0, 1}, {0, 1});
  content->SetPivot({0, 1});
  content->SetAnchoredPosition({0, 0});
  const Vector3 p = content->localPosition();
  // Read after the anchors and pivot are set, because AxisOf measures every scroll value from this
  // point.
  m_ScrollPanelDefaultPos = {p.x, p.y};
  // A looping list runs past its content's bounds in both directions, so the scroll view must not
  // pull it back.
  if (m_ListLoop) scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
  scroll->SetHorizontal(m_ScrollDir == Direction::Horizontal);
  scroll->SetVertical(m_ScrollDir == Direction::Vertical);
  m_IsInitialized = true;
  return true;
}

// Pages before the last count as full, and only the last page's lines are worked out from the
// remaining items. Example: a vertical list with 2 rows, 3 columns and 8 items has (8 + 5) / 6 = 2
// pages, 2 full lines before the last page and r = 2 items left. Filled across, these take 1 line,
// 3 in all; filled downwards they take 2, making 4.
void ListItemAdapter::SetItemCount(int n) {
  _ItemCount = n;
  const int perPage = ItemPerPage();
  _PageCount = perPage > 0 ? (n + perPage - 1) / perPage : 0;
  const int before = std::max(0, _PageCount - 1) * LinePerPage();
  _LineCount = before;
  const int r = n - before * ItemPerLine();
  if (r <= 0) return;
  const int rows = m_ItemRowCount, cols = std::max(1, m_ItemColumnCount);
  int d = 0;
  // Items that fill along the scroll direction occupy a new line each until the page's lines are
  // used up, hence the minimum; otherwise a line is filled before the next, hence the division
  // rounded up.
  if (m_ScrollDir == Direction::Vertical)
    d = m_ItemDir == Direction::Vertical ? std::min(r, rows) : (r + cols - 1) / cols;
  else
    d = m_ItemDir == Direction::Vertical ? (r + std::max(1, rows) - 1) / std::max(1, rows) : std::min(r, cols);
  _LineCount = before + d;
}

void ListItemAdapter::SetupMatrix() {
  const int perLine = std::max(1, ItemPerLine());
  const int perPage = std::max(1, LinePerPage());
  // Page fitting pads the last page to full length, so m_MatrixLines can exceed _LineCount: 8
  // items filled across 2 rows and 3 columns give 4 matrix lines against 3 counted ones. Cells
  // without an item keep -1.
  m_MatrixLines = IsPageFit() ? _PageCount * LinePerPage() : _LineCount;
  m_ItemMatrix.assign(static_cast<size_t>(m_MatrixLines) * static_cast<size_t>(perLine), -1);
  int line = 0, cell = 0, page = 0;
  const bool alongLines = m_ItemDir == m_ScrollDir;
  for (int i = 0; i < static_cast<int>(m_Items.size()); ++i) {
    // Keeps the write below inside the matrix should there be more items than cells.
    if (line >= m_MatrixLines) break;
    m_ItemMatrix[static_cast<size_t>(line * perLine + cell)] = i;
    if (alongLines) {
      // Down the cell through the page's lines, then the next cell; a full page starts the next.
      ++line;
      if (line - page * perPage >= perPage) {
        line = page * perPage;
        if (++cell >= perLine) {
          ++page;
          line = page * perPage;
          cell = 0;
        }
      }
    } else if (++cell >= perLine) {
      cell = 0;
      ++line;
    }
  }
}

// Walks the matrix, so SetupMatrix must have run. Positions are unscaled and local to the content;
// y falls as lines go down from the top-left origin. Empty cells still advance the position, which
// keeps the grid regular.
void ListItemAdapter::Reposition() {
  const int perLine = std::max(1, ItemPerLine());
  float x = 0, y = 0;
  const bool vertical = m_ScrollDir == Direction::Vertical;
  for (int line = 0; line < m_MatrixLines; ++line) {
    for (int c = 0; c < perLine; ++c) {
      const int idx = Cell(line, c);
      if (idx >= 0) {
        if (auto* rt = m_Items[static_cast<size_t>(idx)].container.Get()) rt->SetLocalPosition({x, y, 0});
      }
      if (vertical)
        x += m_ItemWidth + m_ItemPadding.x;
      else
        y -= m_ItemHeight + m_ItemPadding.y;
    }
    if (vertical) {
      x = 0;
      const bool pageEnd = m_ItemRowCount > 0 && (line + 1) % m_ItemRowCount == 0;
      y -= m_ItemHeight + (pageEnd ? m_PagePadding : m_ItemPadding.y);
    } else {
      y = 0;
      const bool pageEnd = m_ItemColumnCount > 0 && (line + 1) % m_ItemColumnCount == 0;
      x += m_ItemWidth + (pageEnd ? m_PagePadding : m_ItemPadding.x);
    }
  }
}

void ListItemAdapter::SetScrollBounds() {
  // The adapter's own scale goes into the sizes compared with the scroll value, while container
  // positions stay unscaled; CalcScaledPosition bridges the two.
  const Vector3 scale = transform()->localScale();
  const bool vertical = m_ScrollDir == Direction::Vertical;
  const float s = vertical ? scale.y : scale.x;
  const int rows = m_ItemRowCount, cols = m_ItemColumnCount;
  const float W = m_ItemWidth * static_cast<float>(cols) + m_ItemPadding.x * static_cast<float>(cols - 1);
  const float H = m_ItemHeight * static_cast<float>(rows) + m_ItemPadding.y * static_cast<float>(rows - 1);
  const int L = m_MatrixLines, P = _PageCount;
  m_PageSize = s * (m_PagePadding + (vertical ? H : W));
  m_LineSize = s * (vertical ? m_ItemHeight + m_ItemPadding.y : m_ItemWidth + m_ItemPadding.x);
  m_LineLastSize = s * ((vertical ? m_ItemHeight : m_ItemWidth) + m_PagePadding);
  float along = 0, across = vertical ? W : H;
  if (L > 0) {
    const float cellSize = vertical ? m_ItemHeight : m_ItemWidth;
    const float pad = vertical ? m_ItemPadding.y : m_ItemPadding.x;
    // There are P - 1 gaps between pages, and the other L - P gaps between lines use the item
    // padding. With the same sizes, 4 lines on 2 pages give 30 + 400 + 20 = 450.
    along = m_PagePadding * static_cast<float>(P - 1) + cellSize * static_cast<float>(L) + pad * static_cast<float>(L - P);
  }
  // The extra page gap makes a cycle repeat with the usual spacing: 450 + 30 = 480, exactly two
  // pages of 240. The unscaled value is kept as well because ShowLine shifts containers in the
  // content's own units.
  m_UnscaledScrollSize = along + m_PagePadding;
  m_ScrollSize = s * m_UnscaledScrollSize;
  const float ex = vertical ? across : along, ey = vertical ? along : across;
  const Vector2 size{(ex + margin.xMin + margin.xMax) * scale.x, (ey + margin.yMin + margin.yMax) * scale.y};
  engine::RectTransform* content = m_ScrollTrans.Get();
  if (content) content->SetSizeDelta(size);
  // The farthest the list can scroll: its last item ends at the viewport's far edge (a list
  // shorter than its viewport does not scroll).
  float view = 0;
  if (auto* panel = m_ScrollPanel.Get()) {
    const engine::Rect r = panel->rect();
    view = vertical ? r.height : r.width;
  }
  // A content length of 450 in a viewport of 210 gives a limit of 240, the start of the second
  // page. The trailing page gap of the cycle is not part of this length.
  m_ScrollValueLimit = std::max(0.0f, (vertical ? size.y : size.x) - view);
  if (auto* scroll = m_ScrollView.Get()) {
    if (vertical)
      scroll->SetVerticalNormalizedPosition(1);
    else
      scroll->SetHorizontalNormalizedPosition(0);
  }
}

// Must follow Reposition: these stored positions are the base from which ShowLine shifts looping
// lines and from which scroll targets are taken.
void ListItemAdapter::SetupContainerPosition() {
  for (auto& d : m_Items)
    if (auto* rt = d.container.Get()) d.containerPosition = rt->localPosition();
  // A last line before the first means an empty window, so the next UpdateList hides nothing and
  // goes through its whole new window instead of returning early.
  m_OldLineMin = 0;
  m_OldLineMax = -1;
}

// Scales the scroll axis alone, since Scroll ignores the other one.
Vector3 ListItemAdapter::CalcScaledPosition(Vector3 p) const {
  const Vector3 scale = transform()->localScale();
  if (m_ScrollDir == Direction::Vertical) return {p.x, p.y * scale.y, p.z};
  return {p.x * scale.x, p.y, p.z};
}

// ---------------------------------------------------------------- data

void ListItemAdapter::CreateFromData(std::vector<std::any> items) {
  // Both checks come before any change, so a call that fails here leaves the present list as it
  // was.
  if (!m_ItemTemplate) return;
  if (!Initialize()) return;
  // Clear must run before the flag is set: records adopted by Start are then dropped without
  // destroying their objects. The other way round, DestroyRecord would destroy them.
  if (!m_IsProgrammable) Clear();
  m_IsProgrammable = true;
  const int n = static_cast<int>(items.size());
  SetItemCount(n);
  m_ItemPool.clear();
  // Records beyond the new length lose their views and containers at once.
  for (int i = n; i < static_cast<int>(m_Items.size()); ++i) DestroyRecord(m_Items[static_cast<size_t>(i)]);
  // Dropping a record does not destroy its objects, so the loop above has to run before the vector
  // shrinks.
  m_Items.resize(static_cast<size_t>(n));
  SetupMatrix();
  engine::RectTransform* content = m_ScrollTrans.Get();
  for (int i = 0; i < n; ++i) {
    ItemData& d = m_Items[static_cast<size_t>(i)];
    // Read before unused is reset, so that a view already waiting in the pool is not hidden a
    // second time.
    const bool wasShown = d.item && !d.unused;
    d.unused = false;
    d.index = i;
    d.data = std::move(items[static_cast<size_t>(i)]);
    if (auto* rt = d.container.Get()) {
      rt->gameObject()->SetName(std::to_string(i));
      if (d.item) {
        if (wasShown) ItemHide(d);
        // The view goes to the pool but stays attached to its record. If this item is in the
        // window, ShowLine can show it again in place; otherwise another item may take it.
        m_ItemPool.push_back(i);
        d.unused = true;
      }
    } else {
      engine::GameObject* go = ObjectManager::Create(std::to_string(i), content ? content->transform() : nullptr);
      go->SetLayer(gameObject()->layer());
      auto* box = go->AddComponent<engine::RectTransform>();
      box->SetAnchors({0, 1}, {0, 1});
      // With the pivot at the top left, a laid-out position is the item's top-left corner, as
      // Reposition assumes.
      box->SetPivot({0, 1});
      box->SetSizeDelta({m_ItemWidth, m_ItemHeight});
      d.container = box;
      d.item = nullptr;
    }
  }
  // The order matters: SetupContainerPosition copies what Reposition placed, and UpdateList needs
  // the sizes from SetScrollBounds. OnCreated comes last, so listeners find indices and views
  // already in place.
  SetScrollBounds();
  Reposition();
  SetupContainerPosition();
  UpdateList();
  OnCreated.Invoke();
}

void ListItemAdapter::DestroyRecord(ItemData& d) {
  if (d.item) {
    // A pooled view gets no release call, as it has already received its hide call.
    if (!d.unused) ItemRelease(d);
    if (auto* c = d.item.Get()) {
      // The view goes before the container that holds it, while its reference can still be
      // followed and counted off.
      ObjectManager::DestroyImmediate(c->gameObject());
      --m_ViewCount;
    }
  }
  d.item = nullptr;
  if (auto* rt = d.container.Get()) ObjectManager::DestroyImmediate(rt->gameObject());
  d.container = nullptr;
}

void ListItemAdapter::Clear() {
  // Objects adopted from the scene are left alone; only a list built from data created its
  // containers and views.
  if (m_IsProgrammable) {
    for (auto& d : m_Items) DestroyRecord(d);
  }
  m_Items.clear();
  m_ItemPool.clear();
  m_ItemMatrix.clear();
  m_MatrixLines = 0;
  m_ViewCount = 0;
  // Writes the fields directly, so no index or page event is raised. m_IsProgrammable keeps its
  // value.
  _Index = _LineIndex = _PageIndex = 0;
  SetItemCount(0);
  m_OldLineMin = 0;
  m_OldLineMax = -1;
  // With no items left this resets the scroll view, or does nothing before initialisation.
  Scroll(_Index);
}

void ListItemAdapter::Refresh() {
  for (auto& d : m_Items)
    if (d.item && !d.unused) ItemShow(d);
}

void ListItemAdapter::SortData(const std::function<bool(const std::any&, const std::any&)>& less) {
  if (!m_IsInitialized || !m_IsProgrammable || m_Items.empty()) return;
  // Whole records move, taking their containers and views along, and items that compare equal keep
  // their order. The indices in the pool then point to the wrong records, so the pool is refilled
  // below.
  std::stable_sort(m_Items.begin(), m_Items.end(),
                   [&less](const ItemData& a, const ItemData& b) { return less(a.data, b.data); });
  m_ItemPool.clear();
  for (int i = 0; i < static_cast<int>(m_Items.size()); ++i) {
    ItemData& d = m_Items[static_cast<size_t>(i)];
    d.index = i;
    if (auto* rt = d.container.Get()) rt->gameObject()->SetName(std::to_string(i));
    if (d.item) {
      if (!d.unused) ItemHide(d);
      // Every view is pooled, even one that stays in sight, so that UpdateList shows it again with
      // its new index. SetScrollBounds is not called, so the scroll position is kept.
      d.unused = true;
      m_ItemPool.push_back(i);
    }
  }
  SetupMatrix();
  Reposition();
  SetupContainerPosition();
  UpdateList();
}

const std::any& ListItemAdapter::Item(int index) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::any kNone;
  if (index < 0 || index >= static_cast<int>(m_Items.size())) return kNone;
  return m_Items[static_cast<size_t>(index)].data;
}

void ListItemAdapter::SetItem(int index, std::any value) {
  if (index < 0 || index >= static_cast<int>(m_Items.size())) return;
  ItemData& d = m_Items[static_cast<size_t>(index)];
  d.data = std::move(value);
  // An item without a shown view picks up the new value when ShowLine next binds it.
  if (d.item && !d.unused) ItemShow(d);
}

engine::Component* ListItemAdapter::GetBehaviour(int index) const {
  if (index < 0 || index >= static_cast<int>(m_Items.size())) return nullptr;
  return m_Items[static_cast<size_t>(index)].item.Get();
}

engine::GameObject* ListItemAdapter::GetObject(int index) const {
  if (index < 0 || index >= static_cast<int>(m_Items.size())) return nullptr;
  auto* rt = m_Items[static_cast<size_t>(index)].container.Get();
  if (!rt) return nullptr;
  // An adopted child is its own container, whereas a list built from data keeps the view one level
  // below. An item out of the window may have no view and then gives null.
  if (!m_IsProgrammable) return rt->gameObject();
  engine::Transform* child = rt->childCount() > 0 ? rt->GetChild(0) : nullptr;
  return child ? child->gameObject() : nullptr;
}

std::vector<engine::Component*> ListItemAdapter::Behaviours() const {
  std::vector<engine::Component*> out;
  for (const auto& d : m_Items)
    if (auto* c = d.item.Get()) out.push_back(c);
  return out;
}

std::vector<engine::GameObject*> ListItemAdapter::Objects() const {
  std::vector<engine::GameObject*> out;
  for (int i = 0; i < static_cast<int>(m_Items.size()); ++i)
    if (auto* go = GetObject(i)) out.push_back(go);
  return out;
}

// ---------------------------------------------------------------- indices

int ListItemAdapter::ClampOrWrap(int value, int count) const {
  // Also guards the remainder below against division by zero in an empty list.
  if (count <= 0) return 0;
  // With 5 lines, 6 becomes 1 but -1 stays -1; code that needs a grid line must fold negative
  // results itself.
  if (m_ListLoop) return value % count;  // keeps the sign, as the looping targets expect
  return std::clamp(value, 0, count - 1);
}

void ListItemAdapter::SetIndex(int value) {
  const int v = ClampOrWrap(value, _ItemCount);
  // UpdateList calls this repeatedly, so the event is limited to real changes. The field is stored
  // first, letting a listener read the new index.
  if (v == _Index) return;
  _Index = v;
  OnIndexChanged.Invoke();
}

void ListItemAdapter::SetLineIndex(int value) { _LineIndex = ClampOrWrap(value, _LineCount); }

void ListItemAdapter::SetPageIndex(int value) {
  const int v = ClampOrWrap(value, _PageCount);
  if (v == _PageIndex) return;
  _PageIndex = v;
  OnPageChanged.Invoke();
}

// Makes the value grow towards later items on both axes: the content moves up in a vertical list
// and left in a horizontal one. A horizontal content moved from 0 to -250 gives 250.
float ListItemAdapter::AxisOf(Vector3 p) const {
  return m_ScrollDir == Direction::Vertical ? p.y - m_ScrollPanelDefaultPos.y : m_ScrollPanelDefaultPos.x - p.x;
}

float ListItemAdapter::ScrollValue() const {
  auto* content = m_ScrollTrans.Get();
  return content ? AxisOf(content->localPosition()) : 0.0f;
}

int ListItemAdapter::WrapLine(int line) const {
  if (m_MatrixLines <= 0) return 0;
  // The remainder keeps its sign, so negatives need one more cycle: of 4 lines, 5 becomes 1 and -1
  // becomes 3.
  const int r = line % m_MatrixLines;
  return r < 0 ? r + m_MatrixLines : r;
}

int ListItemAdapter::FirstItemOfLine(int line) const {
  // Cell does no range check, so the line is tested here. Callers must also expect -1 for a padded
  // line that holds no items.
  if (line < 0 || line >= m_MatrixLines) return -1;
  for (int c = 0; c < ItemPerLine(); ++c)
    if (int idx = Cell(line, c); idx >= 0) return idx;
  return -1;
}

// ---------------------------------------------------------------- views

IListItem* ListItemAdapter::View(const ItemData& d) const { return dynamic_cast<IListItem*>(d.item.Get()); }

void ListItemAdapter::ItemShow(ItemData& d) {
  // The cast gives null for an item without IListItem, such as some adopted children, and the call
  // is then skipped.
  if (IListItem* v = View(d)) v->OnItemShow(d.index, d.data, *this);
}
void ListItemAdapter::ItemHide(ItemData& d) {
  if (IListItem* v = View(d)) v->OnItemHide(d.index, d.data, *this);
}
void ListItemAdapter::ItemRelease(ItemData& d) {
  if (IListItem* v = View(d)) v->OnItemRelease(d.index, d.data, *this);
}

void ListItemAdapter::HideLine(int line) {
  // In a looping list the window counts lines across cycles, so numbers may be negative or past
  // the grid.
  if (m_ListLoop) line = WrapLine(line);
  if (line < 0 || line >= m_MatrixLines) return;
  for (int c = 0; c < ItemPerLine(); ++c) {
    const int idx = Cell(line, c);
    if (idx < 0) continue;
    ItemData& d = m_Items[static_cast<size_t>(idx)];
    // Skipping hidden records keeps an item from being hidden and pooled twice in a row.
    if (!d.item || d.unused) continue;
    ItemHide(d);
    m_ItemPool.push_back(idx);
    d.unused = true;
  }
}

void ListItemAdapter::ShowLine(int absoluteLine) {
  const int line = m_ListLoop ? WrapLine(absoluteLine) : absoluteLine;
  if (line < 0 || line >= m_MatrixLines) return;
  const int cycle = m_ListLoop && m_MatrixLines > 0 ? FloorDiv(static_cast<float>(absoluteLine), static_cast<float>(m_MatrixLines)) : 0;
  for (int c = 0; c < ItemPerLine(); ++c) {
    const int idx = Cell(line, c);
    if (idx < 0) continue;
    ItemData& d = m_Items[static_cast<size_t>(idx)];
    engine::RectTransform* container = d.container.Get();
    if (!container) continue;
    if (m_ListLoop) {
      // A looping list shows a line of another cycle by shifting its container whole cycles on.
      Vector3 p = d.containerPosition;
      const float shift = m_UnscaledScrollSize * static_cast<float>(cycle);
      if (m_ScrollDir == Direction::Vertical)
        p.y -= shift;
      else
        p.x += shift;
      container->SetLocalPosition(p);
    }
    if (!d.item) {
      // Take a pooled view that is still free; make one only when the pool runs dry.
      while (!m_ItemPool.empty()) {
        const int other = m_ItemPool.front();
        m_ItemPool.pop_front();
        if (other < 0 || other >= static_cast<int>(m_Items.size())) continue;
        ItemData& o = m_Items[static_cast<size_t>(other)];
        // Pool entries can be stale, because a view shown again in place leaves its index in the
        // queue. An entry counts only while its record is still hidden and still holds a view.
        if (!o.unused || !o.item) continue;
        d.item = o.item;
        o.item = nullptr;
        // The former owner is now an item without a view, not one with a hidden view.
        o.unused = false;
        d.item->transform()->SetParent(container->transform(), false);
        break;
      }
      if (!d.item) {
        engine::GameObject* view = ObjectManager::Instantiate(m_ItemTemplate, container->transform());
        if (!view) continue;
        ++m_ViewCount;
        engine::Component* found = nullptr;
        for (auto& comp : view->components())
          if (dynamic_cast<IListItem*>(comp.get())) {
            found = comp.get();
            break;
          }
        if (!found) engine::Debug::LogWarning(NO_LIST_ITEM_WARNING);
        // The container takes the size of the template's root, replacing the configured one; the
        // spacing of the grid still comes from m_ItemWidth and m_ItemHeight.
        if (auto* root = dynamic_cast<engine::RectTransform*>(view->transform()))
          container->SetSizeDelta(root->sizeDelta());
        // Without IListItem the item keeps no view and receives no calls.
        if (!found) {
          ObjectManager::DestroyImmediate(view);
          --m_ViewCount;
          continue;
        }
        d.item = found;
      }
      d.unused = false;
      ItemShow(d);
    } else if (d.unused) {
      // The item still holds its own hidden view, so no view has to move. A view already shown
      // reaches neither branch and gets no repeated call.
      d.unused = false;
      ItemShow(d);
    }
  }
}

// ---------------------------------------------------------------- the frame

void ListItemAdapter::OnEnable() {
  // Jumps to the current item, which also ends a smooth scroll left unfinished when the object was
  // disabled.
  if (m_IsInitialized) Scroll(_Index);
}

void ListItemAdapter::Start() {
  // Data supplied before Start takes precedence over the children in the content.
  if (m_IsProgrammable) return;
  if (!Initialize()) return;
  engine::RectTransform* content = m_ScrollTrans.Get();
  const int n = content->childCount();
  SetItemCount(n);
  if (n == 0) return;
  m_Items.clear();
  m_Items.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    engine::Transform* child = content->GetChild(i);
    ItemData& d = m_Items[static_cast<size_t>(i)];
    d.index = i;
    d.container = dynamic_cast<engine::RectTransform*>(child);
    // The first behaviour found becomes the item, whether or not it implements IListItem.
    for (auto& comp : child->gameObject()->components())
      if (comp->AsBehaviour()) {
        d.item = comp.get();
        break;
      }
    d.containerPosition = child->localPosition();
  }
  SetupMatrix();
  SetScrollBounds();
  Reposition();
  Scroll(_Index);
  UpdateList();
  OnCreated.Invoke();
}

void ListItemAdapter::OnDestroy() {
  // Shown views get their release call before the records go; the objects themselves are not
  // destroyed here.
  if (m_IsProgrammable)
    for (auto& d : m_Items)
      if (d.item && !d.unused) ItemRelease(d);
  OnCreated.Clear();
  OnIndexChanged.Clear();
  OnPageChanged.Clear();
  m_Items.clear();
  m_ItemPool.clear();
  m_ItemMatrix.clear();
  m_ScrollView = nullptr;
  m_ScrollTrans = nullptr;
  m_ScrollPanel = nullptr;
  _Index = _LineIndex = _PageIndex = 0;
}

void ListItemAdapter::LateUpdate() { UpdateList(); }

void ListItemAdapter::UpdateList() {
  engine::ScrollRect* scroll = m_ScrollView.Get();
  if (!scroll) return;
  // 1. A released drag coasts until slow, then stops and snaps.
  if (m_IsScrollMomentum) {
    if (m_ScrollStopMomentum <= 0) {
      m_IsScrollMomentum = false;
    } else if (scroll->velocity().magnitude() < m_ScrollStopMomentum) {
      // Remaining speed must be gone before the snap starts, or it would move the content against
      // the tween.
      scroll->StopMovement();
      m_IsScrollMomentum = false;
      OnStoppedMoving();
    }
  }
  // 2. Nothing to show.
  if (m_Items.empty()) {
    SetIndex(0);
    SetLineIndex(0);
    SetPageIndex(0);
    return;
  }
  // 3. Where the list stands within its cycle.
  const float v = ScrollValue();
  // The cycle and the offset within it: at -50 with a length of 480, a is -1 and o is 430. Without
  // looping, the clamp absorbs any overshoot past the ends.
  const int a = FloorDiv(v, m_ScrollSize);
  float o = m_ListLoop ? v - static_cast<float>(a) * m_ScrollSize : v;
  o = std::clamp(o, 0.0f, m_ScrollSize);
  // 4-6. Page, then line within the page (the page's last line has the page gap as its pitch).
  SetPageIndex(m_PageSize > 0 ? RoundToInt(o / m_PageSize) : 0);
  const int c = FloorDiv(o, m_PageSize);
  const int perPage = LinePerPage();
  int f = perPage;
  if (c >= _PageCount) f = perPage > 0 ? m_MatrixLines % perPage : m_MatrixLines;
  o -= static_cast<float>(c) * m_PageSize;
  const int g = FloorDiv(o, m_LineSize);
  int m = 0;
  if (g < f - 1) {
    m = (m_LineSize > 0 ? RoundToInt(o / m_LineSize) : 0) + c * perPage;
  } else {
    const float q = m_LineLastSize > 0 ? (o - static_cast<float>(g) * m_LineSize) / m_LineLastSize : 0;
    // With one line per page, the line rounds down in cycles from 0 up and rounds up in negative
    // ones; the window below makes up for the difference.
    if (perPage == 1)
      m = c + g + static_cast<int>(a < 0 ? std::ceil(q) : std::floor(q));
    else
      m = g + c * perPage + RoundToInt(q);
  }
  // 7-8.
  SetLineIndex(m);
  {
    const int first = FirstItemOfLine(_LineIndex < 0 ? WrapLine(_LineIndex) : _LineIndex);
    // The current item is the first one on the current line, so with 3 columns filled across the
    // index moves in steps of 3.
    SetIndex(first >= 0 ? first : 0);
  }
  // During a smooth scroll the target is kept, so further moves count from it. Otherwise it
  // follows the list, for instance after a drag.
  if (!TweenRunning()) {
    m_SmoothTarget = m_ListLoop ? m : _LineIndex;
    m_SmoothTargetPage = _PageIndex;
  }
  // 9. The window of lines to show.
  int lo = m - 1, hi = m + perPage;
  if (m_ListLoop && CanMove()) {
    if (m_MatrixLines == 1) {
      lo = hi = 0;
    } else if (perPage == 1 && a < 0) {
      // Undoes the upward rounding: with m = c + 1 the window becomes c - 1 to c + 1, as it is in
      // cycles from 0 up with m = c.
      --lo;
      --hi;
    }
    lo += a * m_MatrixLines;
    hi += a * m_MatrixLines;
  } else {
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    lo = std::clamp(lo, 0, std::max(0, _LineCount - 1));
    hi = std::clamp(hi, 0, std::max(0, _LineCount - 1));
  }
  // 10. The common case: nothing changed.
  if (lo == m_OldLineMin && hi == m_OldLineMax) return;
  ++m_WindowChanges;
  // 11. Lines that left the window give up their views; lines of the window get one.
  if (m_IsProgrammable) {
    for (int line = m_OldLineMin; line < lo && line <= m_OldLineMax; ++line) HideLine(line);
    for (int line = m_OldLineMax; line > hi && line >= m_OldLineMin; --line) HideLine(line);
    for (int line = lo; line <= hi; ++line) ShowLine(line);
  }
  m_OldLineMin = lo;
  m_OldLineMax = hi;
}

// ---------------------------------------------------------------- dragging and snapping

void ListItemAdapter::OnBeginDrag(engine::PointerEventData&) {
  m_DragStartScrollValue = ScrollValue();
  // A running tween would pull the content against the drag.
  if (auto* content = m_ScrollTrans.Get()) LerpTween::Stop(content->gameObject());
}

// Snapping waits until UpdateList sees the speed drop below the threshold.
void ListItemAdapter::OnEndDrag(engine::PointerEventData&) { m_IsScrollMomentum = true; }

void ListItemAdapter::OnStoppedMoving() {
  if (m_FitType == FitType::None) return;
  const int d = RoundToInt(ScrollValue() - m_DragStartScrollValue);
  const bool page = m_FitType == FitType::PageFit;
  const float S = page ? m_PageSize : m_LineSize;
  const int size = RoundToInt(S);
  // Guards the remainder below against division by zero.
  if (size == 0) return;
  // The part of the drag beyond whole lines or pages; its sign gives the direction.
  const int r = d % size;
  const float e = static_cast<float>(std::abs(r));
  const float t = S * m_ScrollFitFactor;
  int step = 0;
  // With a size of 100 and a factor of 0.3, a drag of 40 has not yet rounded to the next index but
  // exceeds 30, so it steps on; one of 20 returns. With a factor of 0.7, a drag of 60 has rounded
  // on but is short of 70, so it steps back. The second case needs a factor above 0.5.
  if (e < S / 2) {
    if (e > t) step = r > 0 ? 1 : -1;
  } else if (e < t) {
    // Rounding has already moved the index on; a short drag goes back by one.
    step = r <= 0 ? 1 : -1;
  }
  if (page)
    SmoothScrollByPage(_PageIndex + step);
  else
    SmoothScrollByLine(_LineIndex + step);
}

// ---------------------------------------------------------------- scrolling

void ListItemAdapter::ResetScrollView() {
  if (auto* scroll = m_ScrollView.Get()) scroll->SetNormalizedPosition({0, 0});
}

bool ListItemAdapter::TweenRunning() const {
  auto* content = m_ScrollTrans.Get();
  return content && LerpTween::IsRunning(content->gameObject());
}

float ListItemAdapter::TweenTargetValue() const {
  auto* content = m_ScrollTrans.Get();
  auto* tween = content ? content->gameObject()->GetComponent<LerpTween>() : nullptr;
  // The tween's target is read even if it has finished, so callers test TweenRunning first.
  return tween ? AxisOf(tween->target) : ScrollValue();
}

void ListItemAdapter::Scroll(Vector3 position, bool smooth) {
  if (!m_IsInitialized) return;
  engine::RectTransform* content = m_ScrollTrans.Get();
  if (!content) return;
  if (m_Items.empty()) {
    ResetScrollView();
    return;
  }
  const bool vertical = m_ScrollDir == Direction::Vertical;
  // Item positions fall below the origin, so y = -220 means a scroll value of 220. Looping targets
  // skip the clamp because they may lie in another cycle.
  float t = vertical ? -position.y : position.x;
  if (!m_ListLoop) t = std::clamp(t, 0.0f, m_ScrollValueLimit);
  const Vector3 cur = content->localPosition();
  const Vector3 target = vertical ? Vector3{cur.x, m_ScrollPanelDefaultPos.y + t, cur.z}
                                  : Vector3{m_ScrollPanelDefaultPos.x - t, cur.y, cur.z};
  if (smooth) {
    auto* tween = content->gameObject()->GetComponent<LerpTween>();
    // Repeating a request for the same target leaves the running tween undisturbed.
    if (tween && tween->enabled() && tween->target == target) return;
    if (cur == target) return;
    if (auto* scroll = m_ScrollView.Get()) scroll->StopMovement();
    LerpTween::Begin(content->gameObject(), target, SMOOTH_STRENGTH);
  } else {
    content->SetLocalPosition(target);
    // An earlier tween would otherwise carry the content away from the new position.
    LerpTween::Stop(content->gameObject());
  }
}

void ListItemAdapter::Scroll(int index) {
  if (!m_IsInitialized) return;
  if (m_Items.empty()) {
    ResetScrollView();
    return;
  }
  index = std::clamp(index, 0, static_cast<int>(m_Items.size()) - 1);
  // Uses the laid-out position, so a looping list jumps back to its first cycle.
  Scroll(CalcScaledPosition(m_Items[static_cast<size_t>(index)].containerPosition), false);
}

void ListItemAdapter::LookScroll(int index, bool smooth) {
  if (!m_IsInitialized) return;
  if (m_Items.empty()) {
    ResetScrollView();
    return;
  }
  index = std::clamp(index, 0, static_cast<int>(m_Items.size()) - 1);
  const Vector3 p = CalcScaledPosition(m_Items[static_cast<size_t>(index)].containerPosition);
  const float d = m_ScrollDir == Direction::Vertical ? -p.y : p.x;
  const float v = ScrollValue();
  if (v > d) {
    Scroll(p, smooth);
    return;
  }
  const float e = d - (m_PageSize - m_PagePadding - m_LineSize);
  if (v < e) {
    const Vector3 q = m_ScrollDir == Direction::Vertical ? Vector3{p.x, -e, p.z} : Vector3{e, p.y, p.z};
    Scroll(q, smooth);
  }
}

void ListItemAdapter::SmoothScroll(int index) {
  if (m_Items.empty()) {
    if (m_IsInitialized) ResetScrollView();
    return;
  }
  index = std::clamp(index, 0, static_cast<int>(m_Items.size()) - 1);
  const int perLine = std::max(1, ItemPerLine());
  // The item's line in the grid (items may fill a page along its lines).
  int line = index / perLine;
  for (int l = 0; l < m_MatrixLines; ++l)
    for (int c = 0; c < perLine; ++c)
      if (Cell(l, c) == index) {
        line = l;
        // Ends the outer loop as well.
        l = m_MatrixLines;
        break;
      }
  SmoothScrollByLine(line);
}

void ListItemAdapter::ScrollByPage(int index) {
  if (!m_IsInitialized) return;
  if (m_Items.empty()) {
    ResetScrollView();
    return;
  }
  const int page = ClampOrWrap(index, _PageCount);
  // A looping list can yield a negative page: -1 of 3 pages means page 2.
  const int wrapped = page < 0 ? page + _PageCount : page;
  const int first = FirstItemOfLine(wrapped * LinePerPage());
  if (first < 0) return;
  Scroll(CalcScaledPosition(m_Items[static_cast<size_t>(first)].containerPosition), false);
}

void ListItemAdapter::SmoothScrollByLine(int index) {
  if (!m_IsInitialized) return;
  if (m_Items.empty()) {
    ResetScrollView();
    return;
  }
  const int a = m_ListLoop ? WrapLine(index) : std::clamp(index, 0, std::max(0, _LineCount - 1));
  const int first = FirstItemOfLine(a);
  if (first < 0) return;
  Vector3 p = CalcScaledPosition(m_Items[static_cast<size_t>(first)].containerPosition);
  // Picks the cycle b in which the target lies, so the list takes the short way round. This needs
  // data-built lists, since only their containers are shifted between cycles.
  if (m_ListLoop && m_IsProgrammable) {
    const float v = ScrollValue();
    int b = FloorDiv(v, m_ScrollSize);
    const float o = v - static_cast<float>(b) * m_ScrollSize;
    const bool forward = TweenRunning() && TweenTargetValue() > v;
    // Near the end of a cycle, a tween already heading forward is crossing into the next one, so
    // the target is counted from there.
    if ((_LineIndex == 0 || _LineIndex == _LineCount - 1) && o >= m_ScrollSize - m_LineLastSize && forward) ++b;
    if (CanMove()) {
      // Compares with the previous target. With 10 lines, going from 9 to 10 gives a = 0 and k =
      // 9, more than half, so the target moves one cycle on; from 0 to -1 it moves one back.
      const int k = std::abs(a - m_SmoothTarget);
      const int half = _LineCount / 2;
      // Both ways are equally long, so the unwrapped index decides. With 2 lines, stepping from 1
      // to 2 goes on into the next cycle instead of back.
      if (k == half) {
        if (index < 0) --b;
        else if (index >= _LineCount) ++b;
      } else if (k > half) {
        if (m_SmoothTarget < a) --b;
        else ++b;
      }
    }
    if (m_ScrollDir == Direction::Vertical)
      p.y -= m_ScrollSize * static_cast<float>(b);
    else
      p.x += m_ScrollSize * static_cast<float>(b);
  }
  // Stored after the comparison above, which needs the previous target.
  m_SmoothTarget = a;
  Scroll(p, true);
}

void ListItemAdapter::SmoothScrollByPage(int index) {
  if (!m_IsInitialized) return;
  if (m_Items.empty()) {
    ResetScrollView();
    return;
  }
  int a = ClampOrWrap(index, _PageCount);
  if (a < 0) a += _PageCount;
  const int first = FirstItemOfLine(a * LinePerPage());
  if (first < 0) return;
  Vector3 p = CalcScaledPosition(m_Items[static_cast<size_t>(first)].containerPosition);
  if (m_ListLoop && m_IsProgrammable) {
    const float v = ScrollValue();
    int b = FloorDiv(v, m_ScrollSize);
    const float o = v - static_cast<float>(b) * m_ScrollSize;
    const bool running = TweenRunning();
    const bool forward = running && TweenTargetValue() > v;
    // Past the start of the last page, page 0 may already be current by rounding. With two pages
    // of 240 and a value of 430, page 0 then lies at 480 in the next cycle, not back at 0.
    if ((_PageIndex == 0 || _PageIndex == _PageCount - 1) && o > m_PageSize * static_cast<float>(_PageCount - 1)) {
      if ((!running && _PageIndex == 0) || forward) ++b;
    }
    if (CanMove()) {
      // The same choice of direction as for lines: with 3 pages, going from 2 to 3 gives k = 2,
      // above half of 1, and so moves a cycle on.
      const int k = std::abs(a - m_SmoothTargetPage);
      const int half = _PageCount / 2;
      if (k == half) {
        if (index < 0) --b;
        else if (index >= _PageCount) ++b;
      } else if (k > half) {
        if (m_SmoothTargetPage < a) --b;
        else ++b;
      }
    }
    if (m_ScrollDir == Direction::Vertical)
      p.y -= m_ScrollSize * static_cast<float>(b);
    else
      p.x += m_ScrollSize * static_cast<float>(b);
  }
  m_SmoothTargetPage = a;
  Scroll(p, true);
}

void ListItemAdapter::MoveScrollByLine(int offset) { SmoothScrollByLine(m_SmoothTarget + offset); }

void ListItemAdapter::MoveScrollByPage(int offset) { SmoothScrollByPage(m_SmoothTargetPage + offset); }

}  // namespace Vantic
