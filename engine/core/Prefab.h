#pragma once
// A template: a named factory that builds a fresh object tree. Copying a template never clones
// live objects; the builder makes everything anew. Its instance identity names it in pools.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Transform;

class Prefab : public Object {
 public:
  /// Fills the given root (already named after the template) with components and children.
  using Builder = std::function<void(GameObject& root)>;

  Prefab(std::string name, Builder builder);

  /// Builds a copy under `parent` (or as a scene root). The copy's creation steps run after the
  /// whole tree is built, so a builder can wire references freely.
  GameObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;
  /// Builds a copy at a world position and rotation.
  GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;

 private:
  GameObject* Build(Transform* parent, const std::function<void(GameObject&)>& place) const;
  Builder builder_;
};

}  // namespace engine
