/*
 * Answers each size query by scanning the object's live components for layout elements: the
 * highest priority with an opinion wins, and equal priorities give the largest value. The size
 * functions choose the getter for the axis, and the preferred size is then raised to the minimum.
 * Nothing is cached, so a result reflects the components as they are at the call.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::LayoutUtility {

namespace {
bool Live(const Component* c) {
  if (c->IsDestroyRequested()) return false;
  // A component that is not a Behaviour has no enabled state, so it counts as live until its
  // destruction is requested.
  auto* b = dynamic_cast<const Behaviour*>(c);
  return !b || b->isActiveAndEnabled();
}

template <class F>
float Property(const RectTransform* rect, F&& get, float fallback) {
  if (!rect) return fallback;
  float best = fallback;
  int bestPriority = -1 << 30;
  bool any = false;
  for (auto& c : rect->gameObject()->components()) {
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (!e || !Live(c.get())) continue;
    int priority = e->layoutPriority();
    if (any && priority < bestPriority) continue;
    float v = get(*e);
    // A negative value means no opinion and must be dropped before it claims the priority: with -1
    // at priority 2 and 40 at priority 1, the result is 40.
    if (v < 0) continue;
    if (!any || priority > bestPriority) {
      best = v;
      bestPriority = priority;
      any = true;
    } else {
      best = std::max(best, v);
    }
  }
  return best;
}
}  // namespace

float GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform* rect, int axis) {
  float pref = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                         : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
  return std::max(GetMinSize(rect, axis), pref);
}

float GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool IgnoresLayout(const RectTransform* rect) {
  if (!rect) return true;
  for (auto& c : rect->gameObject()->components()) {
    auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get());
    if (ig && Live(c.get()) && ig->ignoreLayout()) return true;
  }
  return false;
}

}  // namespace engine::LayoutUtility
