/*
 * Turns value, size and direction into the handle's anchors, and turns presses and drags back into
 * a value. Both ways meet in Set, which clamps and steps the value, places the handle and then
 * notifies. OnPointerDown has to run before the drag calls, because it records whether the press
 * took the handle, and the drag calls move nothing unless it did.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Scrollbar::SetHandleRect(RectTransform* r) {
  handle_ = r;
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
  size_ = std::isnan(s) ? 0 : Mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
  steps_ = n < 0 ? 0 : n;
  // Puts the current value on the new grid, which can move it and so raise the event.
  Set(value_, true);
}

float Scrollbar::Step(float v) const {
  if (steps_ > 1) {
    // Five steps leave four gaps, so 0.6 becomes round(2.4) / 4 = 0.5.
    float k = static_cast<float>(steps_ - 1);
    v = std::round(v * k) / k;
  }
  return v;
}

void Scrollbar::Set(float v, bool notify) {
  float next = Step(std::isnan(v) ? 0 : Mathf::Clamp01(v));
  bool changed = next != value_;
  // Stored before the event goes out, so a listener that reads value() gets the new one.
  value_ = next;
  UpdateVisuals();
  if (changed && notify) onValueChanged_.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handle_.Get();
  if (!h) return;
  // The handle can travel only the part it does not cover: value 0.5 with size 0.2 gives 0.4 to
  // 0.6.
  float move = value_ * (1 - size_);
  float lo = reversed() ? 1 - move - size_ : move;
  float hi = lo + size_;
  Vector2 mn{0, 0}, mx{1, 1};
  (axis() == 0 ? mn.x : mn.y) = lo;
  (axis() == 0 ? mx.x : mx.y) = hi;
  h->SetAnchors(mn, mx);
}

void Scrollbar::UpdateDrag(Vector2 screenPoint) {
  RectTransform* h = handle_.Get();
  RectTransform* area = h ? h->parentRect() : nullptr;
  if (!area) return;
  Rect r = area->rect();
  Vector2 local = area->WorldToLocalPoint(screenPoint) - grabOffset_;
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return;
  int a = axis();
  float length = a == 0 ? r.width : r.height;
  float handleLength = length * size_;
  float travel = length - handleLength;
  // A handle as long as the bar has nowhere to go, and dividing by its travel would fail.
  if (travel <= 0) return;
  // The handle's centre follows the pointer.
  float centre = (a == 0 ? local.x - r.x : local.y - r.y);
  // With length 100 and size 0.2, a centre at 50 gives (50 - 10) / 80 = 0.5.
  float v = Mathf::Clamp01((centre - handleLength * 0.5f) / travel);
  SetValue(reversed() ? 1 - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  RectTransform* h = handle_.Get();
  dragOnHandle_ = h && h->ContainsWorldPoint(e.position);
  if (dragOnHandle_ || !h) return;
  // A press beside the handle pages one handle length towards the press.
  RectTransform* area = h->parentRect();
  if (!area) return;
  Vector2 p = area->WorldToLocalPoint(e.position);
  Vector2 c = area->WorldToLocalPoint(h->position().xy());
  Rect hr = h->rect();
  Vector2 handleCentre = c + Vector2{hr.x + hr.width * 0.5f, hr.y + hr.height * 0.5f};
  float d = axis() == 0 ? p.x - handleCentre.x : p.y - handleCentre.y;
  if (reversed()) d = -d;
  // A handle of zero length would page by nothing, so a tenth of the range is used.
  float stepSize = size_ > 0 ? size_ : 0.1f;
  SetValue(value_ + (d > 0 ? stepSize : -stepSize));
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  grabOffset_ = {};
  RectTransform* h = handle_.Get();
  if (!IsInteractable() || !h || !dragOnHandle_) return;
  RectTransform* area = h->parentRect();
  if (!area) return;
  Rect hr = h->rect();
  Vector2 handleCentre = area->WorldToLocalPoint(h->position().xy()) + Vector2{hr.x + hr.width * 0.5f, hr.y + hr.height * 0.5f};
  // UpdateDrag subtracts this, so a handle taken off centre does not jump to the pointer.
  grabOffset_ = area->WorldToLocalPoint(e.position) - handleCentre;
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsInteractable() || !dragOnHandle_) return;
  UpdateDrag(e.position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
