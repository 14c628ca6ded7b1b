#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::LayoutRebuilder {

namespace {
bool Live(const Component* c) {
  if (c->IsDestroyRequested()) return false;
  auto* b = dynamic_cast<const Behaviour*>(c);
  return !b || b->isActiveAndEnabled();
}

// True when the subtree has any layout component at all; most of a screen has none, and those
// parts are skipped in the later passes.
bool HasLayout(const GameObject* obj) {
  for (auto& c : obj->components())
    if (dynamic_cast<ILayoutElement*>(c.get()) || dynamic_cast<ILayoutController*>(c.get())) return true;
  return false;
}

void Calculate(GameObject* obj, bool horizontal) {
  if (!obj->activeInHierarchy()) return;
  for (auto& ch : obj->children()) Calculate(ch.get(), horizontal);
  if (!HasLayout(obj)) return;
  for (auto& c : obj->components()) {
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (!e || !Live(c.get())) continue;
    if (horizontal) e->CalculateLayoutInputHorizontal();
    else e->CalculateLayoutInputVertical();
  }
}

void Apply(GameObject* obj, bool horizontal) {
  if (!obj->activeInHierarchy()) return;
  if (HasLayout(obj)) {
    // Self-sizing first: a group places its children inside the size it was just given.
    for (int pass = 0; pass < 2; ++pass) {
      for (auto& c : obj->components()) {
        auto* ctl = dynamic_cast<ILayoutController*>(c.get());
        if (!ctl || !Live(c.get())) continue;
        bool self = dynamic_cast<ILayoutSelfController*>(ctl) != nullptr;
        if (self != (pass == 0)) continue;
        if (horizontal) ctl->SetLayoutHorizontal();
        else ctl->SetLayoutVertical();
      }
    }
  }
  for (auto& ch : obj->children()) Apply(ch.get(), horizontal);
}
}  // namespace

void Rebuild(RectTransform* root) {
  if (!root) return;
  GameObject* obj = root->gameObject();
  Calculate(obj, true);
  Apply(obj, true);
  Calculate(obj, false);
  Apply(obj, false);
}

}  // namespace engine::LayoutRebuilder
