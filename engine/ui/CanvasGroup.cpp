#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace {
// Every live group of the process; screens hold a handful. Never destroyed: groups owned by
// static objects may go after the end of main.
std::vector<const CanvasGroup*>& Live() {
  static auto* groups = new std::vector<const CanvasGroup*>;
  return *groups;
}
}  // namespace

CanvasGroup::CanvasGroup() { Live().push_back(this); }

CanvasGroup::~CanvasGroup() { std::erase(Live(), this); }

bool CanvasGroup::AnyOn(const GameObject* obj) {
  for (const CanvasGroup* g : Live())
    if (g->gameObject() == obj) return true;
  return false;
}

void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

namespace {
// Walks the enabled groups from `obj` upwards until one ignores its parents; f returns false to stop.
template <class F>
void ForGroups(const GameObject* obj, F&& f) {
  for (const GameObject* g = obj; g; g = g->parentObject()) {
    if (!CanvasGroup::AnyOn(g)) continue;
    bool stop = false;
    for (auto& c : g->components()) {
      auto* cg = dynamic_cast<const CanvasGroup*>(c.get());
      if (!cg || !cg->enabled() || cg->IsDestroyRequested()) continue;
      if (!f(*cg)) return;
      if (cg->ignoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* obj) {
  float a = 1.0f;
  ForGroups(obj, [&a](const CanvasGroup& cg) {
    a *= cg.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* obj) {
  bool ok = true;
  ForGroups(obj, [&ok](const CanvasGroup& cg) {
    ok = cg.interactable();
    return ok;
  });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* obj) {
  bool ok = true;
  ForGroups(obj, [&ok](const CanvasGroup& cg) {
    ok = cg.blocksRaycasts();
    return ok;
  });
  return ok;
}

}  // namespace engine
