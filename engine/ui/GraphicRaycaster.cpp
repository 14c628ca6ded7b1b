/*
 * Walks a canvas in draw order and tests each node's group and clip state before its components. A
 * component that passes the target and rectangle checks gets the last word through
 * IsRaycastLocationValid. Hits are appended in draw order and then flipped.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::GraphicRaycaster {

void Raycast(Canvas& canvas, Vector2 screenPoint, std::vector<RaycastResult>& out) {
  // The caller may pass a list that already holds hits, so only the entries from here on are
  // reversed.
  size_t first = out.size();
  int depth = 0;
  WalkCanvas(canvas, [&](const CanvasNode& n) {
    // Counted before the filters, so depth is the node's place in the whole walk and skipped nodes
    // leave gaps.
    ++depth;
    if (!n.blocksRaycasts) return;
    if (n.clipped && !n.clip.Contains(screenPoint)) return;
    for (auto& c : n.object->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->raycastTarget() || !g->enabled() || g->IsDestroyRequested()) continue;
      auto* rt = g->rectTransform();
      if (!rt) continue;
      Vector2 local = rt->WorldToLocalPoint(screenPoint);
      if (!rt->rect().Contains(local) || !g->IsRaycastLocationValid(local)) continue;
      RaycastResult r;
      r.gameObject = n.object;
      r.graphic = g;
      r.sortingOrder = canvas.sortingOrder();
      r.depth = depth;
      r.screenPosition = screenPoint;
      out.push_back(r);
      break;  // one hit per object is enough
    }
  });
  // Drawn later means nearer: reverse the draw order.
  std::reverse(out.begin() + static_cast<long>(first), out.end());
}

}  // namespace engine::GraphicRaycaster
