#pragma once
// Visits a canvas's hierarchy in draw order (depth first, parents before children, siblings in
// order) with what each object inherits: its world matrix, the alpha and switches of the canvas
// groups above it, and the clip rectangle of the masks above it. Drawing and pointer hit tests
// both walk the tree this way, so what is seen on top is what is hit first.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct CanvasNode {
  GameObject* object = nullptr;
  /// Local-to-screen matrix.
  Matrix4x4 world;
  /// Product of the group alphas above (and on) the object.
  float alpha = 1.0f;
  /// False when a group above lets the pointer through.
  bool blocksRaycasts = true;
  /// False when a group above switches interaction off.
  bool interactable = true;
  /// True when a mask above clips the object to `clip`.
  bool clipped = false;
  Rect clip;
};

namespace detail {
template <class Visit>
void WalkNode(GameObject* obj, CanvasNode node, bool isRoot, Visit& visit) {
  if (!obj->activeInHierarchy()) return;
  if (!isRoot) {
    if (auto* nested = obj->GetComponent<Canvas>(); nested && (!nested->enabled() || nested->overrideSorting())) return;
  }
  Transform* t = obj->transform();
  node.object = obj;
  node.world = node.world * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  if (CanvasGroup::AnyOn(obj)) {
    for (auto& c : obj->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled() || g->IsDestroyRequested()) continue;
      if (g->ignoreParentGroups()) {
        node.alpha = 1.0f;
        node.blocksRaycasts = node.interactable = true;
      }
      node.alpha *= g->alpha();
      node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts();
      node.interactable = node.interactable && g->interactable();
    }
  }
  visit(static_cast<const CanvasNode&>(node));
  if (auto* mask = obj->GetComponent<RectMask2D>(); mask && mask->enabled()) {
    Rect r = mask->canvasRect();
    node.clip = node.clipped ? Rect::Intersect(node.clip, r) : r;
    node.clipped = true;
  }
  for (auto& ch : obj->children()) WalkNode(ch.get(), node, false, visit);
}
}  // namespace detail

/// Calls visit(const CanvasNode&) for every active object of the canvas's tree, in draw order.
template <class Visit>
void WalkCanvas(Canvas& canvas, Visit&& visit) {
  GameObject* root = canvas.gameObject();
  CanvasNode start;
  if (Transform* p = root->transform()->parent()) start.world = p->localToWorldMatrix();
  // Groups above a canvas still apply to it, as they do to any subtree.
  if (root->parentObject()) {
    start.alpha = CanvasGroup::EffectiveAlpha(root->parentObject());
    start.blocksRaycasts = CanvasGroup::AllowsRaycasts(root->parentObject());
    start.interactable = CanvasGroup::AllowsInteraction(root->parentObject());
  }
  detail::WalkNode(root, start, true, visit);
}

}  // namespace engine
