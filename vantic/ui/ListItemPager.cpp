/*
 * Keeps a list's paging buttons, number labels and page markers in step with a ListItemAdapter.
 * Enabling the pager subscribes it to the list's created, index and page events. A build remakes
 * the markers and wires the buttons, a page change moves the lit marker, and both also pass
 * through the index handler, which refreshes labels and buttons. Clicks only ask the list to
 * scroll; the display follows when the list raises its events.
 */
#include "vantic/ui/ListItemPager.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantic/dialog/ButtonExtension.h"
#include "vantic/resources/ObjectManager.h"
#include "vantic/ui/IListItemPageMarker.h"
#include "vantic/ui/ListItemAdapter.h"

namespace Vantic {

// Keeps a list that is already set and otherwise looks on the same object, again at each call
// until one is found.
bool ListItemPager::ResolveAdapter() {
  if (!m_Adapter) m_Adapter = gameObject()->GetComponent<ListItemAdapter>();
  return static_cast<bool>(m_Adapter);
}

void ListItemPager::Awake() { ResolveAdapter(); }

void ListItemPager::Start() {
  if (!ResolveAdapter()) {
    engine::Debug::LogWarning(NO_ADAPTER_WARNING);
    SetEnabled(false);
  }
}

void ListItemPager::OnEnable() {
  CaptureFormats();
  if (!ResolveAdapter()) return;
  Subscribe();
  // A list that already has items may have raised its created event before this subscription, so
  // its build is handled here directly.
  if (m_Adapter->ItemCount() > 0) OnCreated();
}

void ListItemPager::OnDisable() { Unsubscribe(); }

// An empty label slot still stores an empty string, so that m_OrignText[i] keeps matching
// m_PageLabel[i].
void ListItemPager::CaptureFormats() {
  // Each label's authored text is its format, read once (labels wired after the pager was
  // enabled are read on first use); later changes to the labels are overwritten.
  for (size_t i = m_OrignText.size(); i < m_PageLabel.size(); ++i)
    m_OrignText.push_back(m_PageLabel[i] ? m_PageLabel[i]->text() : std::string());
}

void ListItemPager::Subscribe() {
  // Drops earlier handlers first, so that subscribing again does not make each event run twice.
  Unsubscribe();
  ListItemAdapter* a = m_Adapter.Get();
  engine::Ref<ListItemPager> self(this);
  createdToken_ = a->OnCreated.Add([self] { if (self) self->OnCreated(); });
  indexToken_ = a->OnIndexChanged.Add([self] { if (self) self->OnIndexChanged(); });
  pageToken_ = a->OnPageChanged.Add([self] { if (self) self->OnPageChanged(); });
  subscribed_ = a;
}

void ListItemPager::Unsubscribe() {
  // The tokens belong to the list they came from, so removal goes through subscribed_ and stays
  // right even if m_Adapter has since been pointed at another list.
  if (ListItemAdapter* a = subscribed_.Get()) {
    a->OnCreated.Remove(createdToken_);
    a->OnIndexChanged.Remove(indexToken_);
    a->OnPageChanged.Remove(pageToken_);
  }
  subscribed_ = nullptr;
}

void ListItemPager::OnCreated() {
  ListItemAdapter* a = m_Adapter.Get();
  if (!a) return;
  for (auto& m : m_CreatedMarker)
    if (auto* go = m.sceneObject.Get()) ObjectManager::DestroyImmediate(go);
  m_CreatedMarker.clear();
  if (engine::LayoutGroup* grid = m_MarkerGrid.Get(); grid && a->PageCount() > 0) {
    m_CurrentMarkerIndex = 0;
    // Each page gets a holder sized like the marker copy inside it, so the layout group places the
    // holders while the copy sits at its holder's origin.
    for (int i = 0; i < a->PageCount(); ++i) {
      engine::GameObject* holder = ObjectManager::Create(std::to_string(i), grid->transform());
      auto* holderRect = holder->AddComponent<engine::RectTransform>();
      engine::GameObject* copy = ObjectManager::Instantiate(m_PageMarkerTemplate, holder->transform());
      IListItemPageMarker* marker = nullptr;
      if (copy) {
        copy->transform()->SetLocalPosition({0, 0, 0});
        if (auto* rt = dynamic_cast<engine::RectTransform*>(copy->transform())) holderRect->SetSizeDelta(rt->sizeDelta());
        for (auto& c : copy->components())
          if ((marker = dynamic_cast<IListItemPageMarker*>(c.get()))) break;
        if (marker) marker->OnCreateMarker(i, *a);
      }
      // Stored even when there is no copy or no marker component, so that entry i always stands
      // for page i.
      m_CreatedMarker.push_back({holder, marker});
    }
    grid->LayoutNow();
  }
  engine::Ref<ListItemPager> self(this);
  for (auto& b : m_PagerButtons) {
    // The handler is picked by pagerType and captured by value, because the click comes long after
    // this loop has ended.
    void (ListItemPager::*handler)() = nullptr;
    switch (b.pagerType) {
      case PagerType::PrevLine: handler = &ListItemPager::OnClickButtonPrevLine; break;
      case PagerType::NextLine: handler = &ListItemPager::OnClickButtonNextLine; break;
      case PagerType::PrevPage: handler = &ListItemPager::OnClickButtonPrevPage; break;
      case PagerType::NextPage: handler = &ListItemPager::OnClickButtonNextPage; break;
      case PagerType::FirstPage: handler = &ListItemPager::OnClickButtonFirstPage; break;
      case PagerType::LastPage: handler = &ListItemPager::OnClickButtonLastPage; break;
    }
    if (auto* button = b.button.Get()) {
      // Wired once per button: a rebuilt list must not stack a second listener.
      button->onClick().RemoveAllListeners();
      ButtonExtension::OnClick(button, [self, handler] {
        if (self) (self.Get()->*handler)();
      });
    }
  }
  // Brings labels, buttons and the lit marker to the list's current position without waiting for
  // its first move.
  OnPageChanged();
  // The general button update skips looping lists, which have no first or last end, so their
  // buttons are set once per build by whether the list can move at all.
  if (a->IsLoop())
    for (auto& b : m_PagerButtons) ButtonVisibleChange(b, a->CanMove());
}

void ListItemPager::OnPageChanged() {
  OnIndexChanged();
  ListItemAdapter* a = m_Adapter.Get();
  if (!a || m_CreatedMarker.empty()) return;
  // The marker pointer is raw, so it is handed out only while its holder object still exists; an
  // index out of range gives null.
  auto markerAt = [this](int i) -> IListItemPageMarker* {
    if (i < 0 || i >= static_cast<int>(m_CreatedMarker.size())) return nullptr;
    return m_CreatedMarker[static_cast<size_t>(i)].sceneObject ? m_CreatedMarker[static_cast<size_t>(i)].marker : nullptr;
  };
  // Off before on: after a rebuild both indexes can be 0, and that marker must end up lit.
  if (auto* prev = markerAt(m_CurrentMarkerIndex)) prev->OnDisableMarker(m_CurrentMarkerIndex, *a);
  if (auto* cur = markerAt(a->PageIndex())) cur->OnEnableMarker(a->PageIndex(), *a);
  m_CurrentMarkerIndex = a->PageIndex();
}

void ListItemPager::OnIndexChanged() {
  ListItemAdapter* a = m_Adapter.Get();
  if (!a) return;
  CaptureFormats();
  for (size_t i = 0; i < m_PageLabel.size() && i < m_OrignText.size(); ++i) {
    engine::Text* label = m_PageLabel[i].Get();
    if (!label) continue;
    try {
      // The list counts from 0 and the labels from 1: page index 1 of 5 with "{0}/{1}" gives
      // "2/5". The format is only known at run time, so a bad one throws here and costs just this
      // label its update.
      label->SetText(fmt::format(fmt::runtime(m_OrignText[i]), a->PageIndex() + 1, a->PageCount(), a->LineIndex() + 1,
                                 a->LineCount(), a->Index() + 1, a->ItemCount()));
    } catch (const fmt::format_error& e) {
      engine::Debug::LogWarningFormat("[ListItemPager] label format \"{}\" is not valid ({}); the text is left as authored.",
                                      m_OrignText[i], e.what());
    }
  }
  ButtonVisibleChange();
}

void ListItemPager::ButtonVisibleChange() {
  ListItemAdapter* a = m_Adapter.Get();
  if (!a || a->IsLoop()) return;
  for (auto& b : m_PagerButtons) {
    bool active = false;
    switch (b.pagerType) {
      case PagerType::PrevLine: active = a->LineIndex() != 0 && a->LineCount() > 1; break;
      // Stops once the last full page of lines is in view: with 10 lines and 4 per page it is
      // active for line indexes 0 to 5 and off from 6.
      case PagerType::NextLine: active = a->LineIndex() < a->LineCount() - a->LinePerPage() && a->LineCount() > 1; break;
      case PagerType::PrevPage:
      case PagerType::FirstPage: active = a->PageIndex() != 0 && a->PageCount() > 1; break;
      case PagerType::NextPage:
      // With 5 pages this is off at page index 4, since 4 + 1 equals the count.
      case PagerType::LastPage: active = a->PageCount() > 1 && a->PageIndex() + 1 != a->PageCount(); break;
    }
    ButtonVisibleChange(b, active);
  }
}

// A set button reference takes precedence; the plain object is used only without one, and can only
// be shown or hidden, so disableType does not matter for it.
void ListItemPager::ButtonVisibleChange(PagerButton& btn, bool active) {
  if (engine::Button* button = btn.button.Get()) {
    if (btn.disableType == ButtonDisableType::Invisible)
      button->gameObject()->SetActive(active);
    else
      button->SetInteractable(active);
  } else if (engine::GameObject* go = btn.sceneObject.Get()) {
    go->SetActive(active);
  }
}

void ListItemPager::OnClickButtonPrevLine() {
  if (auto* a = m_Adapter.Get()) a->MoveScrollByLine(-1);
}
void ListItemPager::OnClickButtonNextLine() {
  if (auto* a = m_Adapter.Get()) a->MoveScrollByLine(1);
}
void ListItemPager::OnClickButtonPrevPage() {
  if (auto* a = m_Adapter.Get()) a->MoveScrollByPage(-1);
}
void ListItemPager::OnClickButtonNextPage() {
  if (auto* a = m_Adapter.Get()) a->MoveScrollByPage(1);
}
void ListItemPager::OnClickButtonFirstPage() {
  if (auto* a = m_Adapter.Get()) a->SmoothScrollByPage(0);
}
void ListItemPager::OnClickButtonLastPage() {
  // Page indexes start at 0, so the last of 5 pages is 4. Unlike the line and page steps, this is
  // an absolute target.
  if (auto* a = m_Adapter.Get()) a->SmoothScrollByPage(a->PageCount() - 1);
}

}  // namespace Vantic
