/*
 * Builds a fresh tree from the stored builder, places its root and only then lets Lifecycle wake
 * it, so creation callbacks already see the final position. Both Instantiate forms differ just in
 * the placing step they hand to Build.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

Prefab::Prefab(std::string name, Builder builder) : Object(std::move(name)), builder_(std::move(builder)) {}

GameObject* Prefab::Build(Transform* parent, const std::function<void(GameObject&)>& place) const {
  // Build inactive, then wake: the same order a loaded scene gets.
  GameObject* root = GameObject::CreateInternal(name(), parent, true);
  root->sourcePrefab_ = GetInstanceID();
  Ref<GameObject> ref(root);
  RunGuarded("template builder", [&] {
    if (builder_) builder_(*root);
  });
  // A builder that throws still gets here with a partial tree; only a destroyed root ends the
  // build.
  if (!ref) return nullptr;
  place(*root);
  root->constructing_ = false;
  Lifecycle::Refresh(root);
  return ref.Get();
}

GameObject* Prefab::Instantiate(Transform* parent, bool worldPositionStays) const {
  return Build(parent, [worldPositionStays](GameObject& g) {
    if (worldPositionStays && g.transform()->parent()) {
      // The builder set world-space values; keep them under the parent.
      Vector3 p = g.transform()->localPosition();
      // With an unrotated, unscaled parent at x = 10, a builder value of 3 becomes local -7.
      g.transform()->SetPosition(p);
    }
  });
}

GameObject* Prefab::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
  return Build(parent, [position, rotation](GameObject& g) {
    g.transform()->SetPosition(position);
    g.transform()->SetRotation(rotation);
  });
}

}  // namespace engine
