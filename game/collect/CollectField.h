#pragma once
// Builds the sifting field of a round under a parent: the sieve at the origin (its picture and
// its rim, a chain on the physics layer "Sieve" holding everything inside), the sand manager with
// its grain template and the Dewlet manager with its Dewlet template. Used by the scene "Collect"
// and by tools that run rounds.
#include "engine/core/Ref.h"

namespace engine {
class ChainCollider2D;
class GameObject;
class Transform;
}  // namespace engine
class CollectDewletManager;
class SandManager;

class CollectField {
 public:
  struct Parts {
    engine::Ref<engine::GameObject> sieve;
    engine::Ref<engine::ChainCollider2D> rim;
    engine::Ref<SandManager> sandManager;
    engine::Ref<CollectDewletManager> dewletManager;
  };
  /// Creates the field's objects under `parent` (a scene root when null).
  static Parts Build(engine::Transform* parent);
};
