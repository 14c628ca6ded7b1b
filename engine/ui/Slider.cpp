/*
 * Maps a value between two limits to the anchors of a fill and a handle, and maps the pointer back
 * to a value. Setters and drags go through Set, which clamps, redraws and then notifies; enabling
 * clamps without an event. OnPointerDown sets the grab offset that later drags subtract.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetFillRect(RectTransform* r) {
  fill_ = r;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
  handle_ = r;
  UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}
void Slider::SetMinValue(float v) {
  min_ = v;
  // Moving a limit can push the value along with it, and that raises the event.
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
  whole_ = v;
  Set(value_, true);
}

float Slider::ClampValue(float v) const {
  // NaN would pass through the clamp and, as it never equals itself, count as a change on each
  // call.
  if (std::isnan(v)) v = min_;
  // The limits may be given in reverse, so they are sorted before clamping.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = Mathf::Clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  float next = ClampValue(v);
  bool changed = next != value_;
  value_ = next;
  UpdateVisuals();
  if (changed && notify) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero.
  if (Mathf::Approximately(min_, max_)) return 0;
  // Works for reversed limits too: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
  return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(v))); }

void Slider::UpdateVisuals() {
  float nv = normalizedValue();
  int a = axis();
  if (RectTransform* f = fill_.Get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    // Reversed, the fill grows from the far end: 0.3 covers 0.7 to 1.
    if (reversed()) (a == 0 ? mn.x : mn.y) = 1 - nv;
    else (a == 0 ? mx.x : mx.y) = nv;
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handle_.Get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    // Both anchors meet at this point along the axis, so the handle is placed there and not
    // stretched.
    float at = reversed() ? 1 - nv : nv;
    (a == 0 ? mn.x : mn.y) = at;
    (a == 0 ? mx.x : mx.y) = at;
    h->SetAnchors(mn, mx);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The area the handle slides in (or, without a handle, the fill's area).
  RectTransform* area = handle_ ? handle_->parentRect() : (fill_ ? fill_->parentRect() : nullptr);
  if (!area) return;
  Rect r = area->rect();
  Vector2 local = area->WorldToLocalPoint(e.position) - grabOffset_;
  int a = axis();
  float size = a == 0 ? r.width : r.height;
  if (size <= 0 || !std::isfinite(local.x) || !std::isfinite(local.y)) return;
  // The rectangle's start need not be zero: from -50 with width 200, a pointer at 10 gives 60 /
  // 200 = 0.3.
  float v = Mathf::Clamp01(((a == 0 ? local.x : local.y) - (a == 0 ? r.x : r.y)) / size);
  SetNormalizedValue(reversed() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  // Cleared first, so a press beside the handle does not use the offset of an earlier grab.
  grabOffset_ = {};
  // Grabbing the handle keeps it under the finger where it was taken; elsewhere it jumps there.
  if (RectTransform* h = handle_.Get(); h && h->ContainsWorldPoint(e.position)) {
    RectTransform* area = h->parentRect();
    if (area) grabOffset_ = area->WorldToLocalPoint(e.position) - area->WorldToLocalPoint(h->position().xy());
  } else {
    UpdateDrag(e);
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly, so bringing the value into range here raises no event.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

}  // namespace engine
