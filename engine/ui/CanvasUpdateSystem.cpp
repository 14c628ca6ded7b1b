/*
 * Tracks enabled canvases through Ref handles and pairs each with the render system it is
 * registered with. UpdateCanvases brings those pairs in line with the current render system and
 * with whether the canvas is a root, and Remove undoes a registration.
 */
#include "engine/ui/CanvasUpdateSystem.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

CanvasUpdateSystem& CanvasUpdateSystem::Instance() { return App::Require().GetOrAddSystem<CanvasUpdateSystem>(); }

void CanvasUpdateSystem::Add(Canvas* canvas) {
  for (auto& e : entries_)
    if (e.canvas.Get() == canvas) return;
  entries_.push_back({Ref<Canvas>(canvas), nullptr});
}

void CanvasUpdateSystem::Remove(Canvas* canvas) {
  for (auto& e : entries_) {
    if (e.canvas.Get() != canvas) continue;
    // The stored pointer is only compared until it matches the current render system, so one that
    // has been replaced is never dereferenced.
    if (e.registeredWith && e.registeredWith == RenderSystem::Current()) e.registeredWith->UnregisterLayer(canvas);
    e.canvas.Reset();
  }
  Compact();
}

void CanvasUpdateSystem::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.canvas; });
}

std::vector<Canvas*> CanvasUpdateSystem::RootCanvasesFrontToBack() {
  // Dropping dead entries first is what lets the loop below use Get() without a null check.
  Compact();
  std::vector<Canvas*> out;
  for (auto& e : entries_)
    if (Canvas* c = e.canvas.Get(); c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // The render system draws ascending sorting order, ties in registration order; the front is the reverse.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() > b->sortingOrder();
    // On equal sorting order, the canvas with the higher enable sequence comes first.
    return a->enableSequence() > b->enableSequence();
  });
  return out;
}

void CanvasUpdateSystem::UpdateCanvases() {
  Compact();
  int w = Screen::width(), h = Screen::height();
  RenderSystem* rs = RenderSystem::Current();
  // Index loop: layout code may enable canvases.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Canvas* c = entries_[i].canvas.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    bool root = c->isRootCanvas();
    if (root) {
      // The scale factor is applied before the fit, and both precede the layout rebuild.
      if (auto* scaler = c->gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Handle();
      c->FitToScreen(w, h);
    }
    if (root) LayoutRebuilder::Rebuild(c->rectTransform());
    RenderSystem*& reg = entries_[i].registeredWith;
    // A registration ends when the render system changed or the canvas became nested; only the
    // current system is told.
    if (reg && (reg != rs || !root)) {
      if (reg == rs) reg->UnregisterLayer(c);
      reg = nullptr;
    }
    if (rs && root && !reg) {
      rs->RegisterLayer(c, c);
      reg = rs;
    }
  }
}

void CanvasUpdateSystem::OnLateUpdate() { UpdateCanvases(); }

}  // namespace engine
