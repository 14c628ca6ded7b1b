/*
 * Moves a content rectangle within a view by drag, wheel, scrollbar or its own momentum. Drag and
 * wheel handlers refresh both bounds in the view's space, propose a content position and, where
 * movement is limited, let CalculateOffset say how far it must go back to leave no gap at an edge.
 * LateUpdate then springs or glides the content, measures drag speed for the later glide, and
 * updates scrollbars and listeners when something changed. A drag needs OnBeginDrag first, since
 * later positions are measured from the start stored there.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SmoothDamp.h"

namespace engine {

namespace {
constexpr float kWheelUnitsPerLine = 30.0f;

// How far the content follows the pointer past an edge: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return overStretching;
  // The result nears the view size but never reaches it: a pull of 100 in a view of 200 gives (1 -
  // 1 / 1.275) * 200, about 43.
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

ScrollRect::ScrollRect() = default;
ScrollRect::~ScrollRect() = default;

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::UpdateBounds() const {
  RectTransform* view = viewRect();
  RectTransform* content = content_.Get();
  if (!view) return;
  Rect vr = view->rect();
  viewBounds_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
  if (!content) {
    contentBounds_ = {};
    return;
  }
  // Content corners in the viewport's space.
  auto corners = content->GetWorldCorners();
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (auto& c : corners) {
    Vector2 p = view->WorldToLocalPoint(c.xy());
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  // Content smaller than the view counts as view-sized around its pivot, so it rests where its
  // pivot puts it instead of sliding to an edge.
  Vector2 size = mx - mn;
  Vector2 centre = (mn + mx) * 0.5f;
  Vector2 viewSize = viewBounds_.size();
  Vector2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = At(viewSize, axis) - At(size, axis);
    if (excess > 0) {
      // With view 100, content 0 to 40 and pivot 0, the excess of 60 moves the centre from 20 to
      // 50, so the bounds become 0 to 100 and the pivot edge stays.
      At(centre, axis) -= excess * (At(pivot, axis) - 0.5f);
      At(size, axis) = At(viewSize, axis);
    }
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movement_ == MovementType::Unrestricted) return offset;
  Vector2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
  if (horizontal_) {
    // The content is at least view-sized here, so at most one side shows a gap. View 0 to 100 and
    // content 10 to 310 give minOffset -10, which pulls the content back left.
    float minOffset = viewBounds_.min.x - mn.x;
    float maxOffset = viewBounds_.max.x - mx.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical_) {
    float minOffset = viewBounds_.min.y - mn.y;
    float maxOffset = viewBounds_.max.y - mx.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* content = content_.Get();
  if (!content) return;
  Vector2 cur = content->anchoredPosition();
  if (!horizontal_) p.x = cur.x;
  if (!vertical_) p.y = cur.y;
  if (p == cur) return;
  content->SetAnchoredPosition(p);
  UpdateBounds();
}

// A press stops a running glide even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  if (!view || !content_) return;
  UpdateBounds();
  pointerStartLocal_ = view->WorldToLocalPoint(e.position);
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  if (!dragging_ || !view || !content_) return;
  Vector2 local = view->WorldToLocalPoint(e.position);
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return;
  UpdateBounds();
  // Measured from the start of the drag, so the rubber damping applies to the whole pull and does
  // not build up from event to event.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movement_ == MovementType::Elastic) {
    Vector2 viewSize = viewBounds_.size();
    // The position is at the edge now; a pull of 100 to the right has offset -100, so in a view of
    // 200 subtracting about -43 lets the content out by 43.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content_) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta * kWheelUnitsPerLine * sensitivity_;
  // A wheel on a list that only scrolls one way moves along that way.
  if (vertical_ && !horizontal_ && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
  if (horizontal_ && !vertical_ && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
  Vector2 position = content_->anchoredPosition();
  position.x += delta.x;
  position.y -= delta.y;  // wheel up shows what lies above
  if (movement_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = content->anchoredPosition();
    bool enabledAxis[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity_, axis);
      if (!enabledAxis[axis]) {
        v = 0;
        continue;
      }
      if (movement_ == MovementType::Elastic && At(offset, axis) != 0) {
        float p = At(position, axis);
        float goal = p + At(offset, axis);
        // v carries the spring's speed from frame to frame, so a glide that runs past the edge
        // flows into the pull back.
        At(position, axis) = SmoothDamp(p, goal, v, elasticity_, dt);
        // The spring's tail is a long crawl of sub-pixel steps; land once within a tenth of a unit.
        if (std::fabs(goal - At(position, axis)) < 0.1f) {
          At(position, axis) = goal;
          v = 0;
        } else if (std::fabs(v) < 1) {
          v = 0;
        }
      } else if (inertia_) {
        // The factor is per second, so the decay does not depend on the frame rate: 0.1 leaves a
        // tenth of the speed after one second.
        v *= std::pow(deceleration_, dt);
        if (std::fabs(v) < 1) v = 0;
        At(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movement_ == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0 && hasPrev_) {
    Vector2 fresh = (content->anchoredPosition() - prevPosition_) / dt;
    // Blends in the drag speed rather than taking it whole, so one uneven frame does not set the
    // glide: at dt 0.02 the weight is 0.2, from 0.1 on it is 1.
    velocity_ = Vector2::LerpUnclamped(velocity_, fresh, std::min(1.0f, dt * 10.0f));
  }
  Vector2 now = content->anchoredPosition();
  // The first pass sets up the scrollbars but raises no event, as there is no earlier state to
  // differ from.
  if (!hasPrev_ || !(viewBounds_ == prevView_) || !(contentBounds_ == prevContent_) || now != prevPosition_) {
    UpdateScrollbars(offset);
    if (hasPrev_) onValueChanged_.Invoke(normalizedPosition());
    prevView_ = viewBounds_;
    prevContent_ = contentBounds_;
    prevPosition_ = now;
    hasPrev_ = true;
  }
}

float ScrollRect::NormalizedAxis(int axis) const {
  UpdateBounds();
  float contentSize = At(contentBounds_.size(), axis), viewSize = At(viewBounds_.size(), axis);
  float viewMin = At(viewBounds_.min, axis), contentMin = At(contentBounds_.min, axis);
  // With nothing to scroll the division below would be by about zero, so the answer is one end or
  // the other.
  if (contentSize <= viewSize + 0.001f) return viewMin > contentMin ? 1.0f : 0.0f;
  return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedAxis(1); }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedAxis(v.x, 0);
  SetNormalizedAxis(v.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* content = content_.Get();
  if (!content || !std::isfinite(value)) return;
  UpdateBounds();
  float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
  // Inverse of NormalizedAxis: view 0 to 100 and content 400 long hide 300, so 0.5 wants the
  // content to start at -150.
  float wantedMin = At(viewBounds_.min, axis) - value * hidden;
  float shift = wantedMin - At(contentBounds_.min, axis);
  Vector3 lp = content->localPosition();
  if (std::fabs(shift) > 0.01f) {
    (axis == 0 ? lp.x : lp.y) += shift;
    content->SetLocalPosition(lp);
  }
  // Leftover speed would carry the content away from the place just set.
  At(velocity_, axis) = 0;
  UpdateBounds();
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  // While this is set the bound listeners ignore the bars, so an update from here cannot move the
  // content in return.
  settingFromBar_ = true;
  if (Scrollbar* h = hBar_.Get()) {
    float cs = contentBounds_.size().x;
    // The handle shows the visible share and shrinks while the content is pulled past an edge:
    // view 100 of content 400 gives 0.25, with 20 of overpull 0.2.
    h->SetSize(cs > 0 ? Mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / cs) : 1.0f);
    h->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = vBar_.Get()) {
    float cs = contentBounds_.size().y;
    v->SetSize(cs > 0 ? Mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / cs) : 1.0f);
    v->SetValueWithoutNotify(verticalNormalizedPosition());
  }
  settingFromBar_ = false;
}

void ScrollRect::BindScrollbar(Ref<Scrollbar>& slot, int& token, Scrollbar* s, int axis) {
  // The old listener goes first, while slot and token still name it; otherwise the former bar
  // would keep scrolling this content.
  if (Scrollbar* old = slot.Get()) old->onValueChanged().RemoveListener(token);
  slot = s;
  token = 0;
  if (!s) return;
  Ref<ScrollRect> self(this);
  token = s->onValueChanged().AddListener([self, axis](float v) {
    if (self && !self->settingFromBar_) self->SetNormalizedAxis(v, axis);
  });
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) { BindScrollbar(hBar_, hBarToken_, s, 0); }
void ScrollRect::SetVerticalScrollbar(Scrollbar* s) { BindScrollbar(vBar_, vBarToken_, s, 1); }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::OnDestroy() {
  // The bars may outlive this object, so its listeners are taken off them.
  if (Scrollbar* h = hBar_.Get()) h->onValueChanged().RemoveListener(hBarToken_);
  if (Scrollbar* v = vBar_.Get()) v->onValueChanged().RemoveListener(vBarToken_);
}

}  // namespace engine
