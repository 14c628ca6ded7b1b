#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Every live layout controller of the process. Element sizes matter only to a controller, so the
// pass starts from these instead of asking every component of every object each frame. Never
// destroyed: controllers owned by static objects may go after the end of main.
std::vector<ILayoutController*>& Controllers() {
  static auto* all = new std::vector<ILayoutController*>;
  return *all;
}
}  // namespace

ILayoutController::ILayoutController() { Controllers().push_back(this); }

ILayoutController::~ILayoutController() { std::erase(Controllers(), this); }

namespace LayoutRebuilder {

namespace {
bool Live(const Component* c) {
  if (c->IsDestroyRequested()) return false;
  auto* b = dynamic_cast<const Behaviour*>(c);
  return !b || b->isActiveAndEnabled();
}

void Calculate(GameObject* obj, bool horizontal) {
  if (!obj->activeInHierarchy()) return;
  for (auto& ch : obj->children()) Calculate(ch.get(), horizontal);
  for (auto& c : obj->components()) {
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (!e || !Live(c.get())) continue;
    if (horizontal) e->CalculateLayoutInputHorizontal();
    else e->CalculateLayoutInputVertical();
  }
}

void Apply(GameObject* obj, bool horizontal) {
  if (!obj->activeInHierarchy()) return;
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
  for (auto& ch : obj->children()) Apply(ch.get(), horizontal);
}

// True when `obj` is `root` or below it.
bool Within(const GameObject* obj, const GameObject* root) {
  for (; obj; obj = obj->parentObject())
    if (obj == root) return true;
  return false;
}

// The objects under `root` that hold a live controller and have none above them (up to `root`):
// each is the top of a subtree that layout can change; everything else keeps its rectangles.
std::vector<GameObject*> LayoutTops(GameObject* root) {
  std::vector<GameObject*> held;
  for (ILayoutController* ctl : Controllers()) {
    auto* c = dynamic_cast<Component*>(ctl);
    if (!c || !c->gameObject() || !Live(c) || !Within(c->gameObject(), root)) continue;
    if (std::find(held.begin(), held.end(), c->gameObject()) == held.end()) held.push_back(c->gameObject());
  }
  std::vector<GameObject*> tops;
  for (GameObject* obj : held) {
    bool covered = false;
    for (GameObject* up = obj; up != root && !covered;) {
      up = up->parentObject();
      covered = std::find(held.begin(), held.end(), up) != held.end();
    }
    if (!covered) tops.push_back(obj);
  }
  return tops;
}
}  // namespace

void Rebuild(RectTransform* root) {
  // Most frames of most screens have no layout controller at all: nothing to gather then.
  if (!root || Controllers().empty()) return;
  for (GameObject* top : LayoutTops(root->gameObject())) {
    Calculate(top, true);
    Apply(top, true);
    Calculate(top, false);
    Apply(top, false);
  }
}

}  // namespace LayoutRebuilder

}  // namespace engine
