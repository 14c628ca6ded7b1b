/*
 * Finds the mask that governs a sprite renderer and projects that mask's sprite onto the screen.
 * The search climbs from the renderer's object towards the root and ends at the first usable mask.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
SpriteMask* UsableOn(const GameObject* g) {
  for (SpriteMask* m : g->GetComponents<SpriteMask>())
    if (m->isActiveAndEnabled()) return m;
  return nullptr;
}
}  // namespace

void SpriteMask::SetAlphaCutoff(float c) { alphaCutoff_ = Mathf::Clamp01(c); }

SpriteMask* SpriteMask::FindFor(const SpriteRenderer& renderer) {
  const GameObject* node = renderer.gameObject();
  while (node) {
    if (SpriteMask* m = UsableOn(node)) return m;
    const GameObject* parent = node->parentObject();
    // Scene roots are not searched as siblings: a mask never reaches into another hierarchy.
    if (!parent) break;
    // Siblings are tried in child order and the first usable mask wins. The parent's own mask
    // comes after them, when the parent becomes `node` on the next round.
    for (const auto& sibling : parent->children())
      if (sibling.get() != node && sibling->activeInHierarchy())
        if (SpriteMask* m = UsableOn(sibling.get())) return m;
    node = parent;
  }
  return nullptr;
}

bool SpriteMask::ScreenCorners(const Camera& camera, std::array<Vector2, 4>& out) const {
  if (!sprite_) return false;
  Vector2 lo = sprite_->localMin(), hi = sprite_->localMax();
  const Vector3 local[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
  // The corners are relative to the pivot, so the object's transform has to be applied before the
  // camera's projection.
  const Matrix4x4 m = transform()->localToWorldMatrix();
  for (int i = 0; i < 4; ++i) out[i] = camera.WorldToScreenPoint(m.MultiplyPoint(local[i])).xy();
  return true;
}

}  // namespace engine
