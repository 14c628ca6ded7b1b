#pragma once
// Delivery of pointer notifications to the components that implement a handler interface.
// A notification goes to every live handler on one object; the hierarchy variants look for the
// first object, from the hit object upwards, that has such a handler.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ExecuteEvents {

namespace detail {
inline bool IsLive(const Component* c) {
  if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
  return c->gameObject()->activeInHierarchy();
}
}  // namespace detail

/// True when `go` has a live component implementing H.
template <class H>
bool CanHandle(const GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && !c->IsDestroyRequested() && detail::IsLive(c.get())) return true;
  return false;
}

/// `go` or its nearest ancestor that can handle H; nullptr when none can.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (GameObject* g = go; g; g = g->parentObject())
    if (CanHandle<H>(g)) return g;
  return nullptr;
}

/// Calls `fn` on every live H of `go`; returns whether any was called.
template <class H>
bool Execute(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
  if (!go || !go->activeInHierarchy()) return false;
  // Handles first: a handler may destroy its neighbours (or its object) while it runs.
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && !c->IsDestroyRequested() && detail::IsLive(c.get())) targets.emplace_back(c.get());
  bool any = false;
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (!c || !detail::IsLive(c)) continue;
    (dynamic_cast<H*>(c)->*fn)(e);
    any = true;
  }
  return any;
}

/// Runs `fn` on the first object from `root` upwards that handles H; returns that object.
template <class H>
GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
  GameObject* target = GetEventHandler<H>(root);
  if (!target) return nullptr;
  Ref<GameObject> keep(target);
  Execute<H>(target, e, fn);
  return keep.Get();
}

}  // namespace engine::ExecuteEvents
