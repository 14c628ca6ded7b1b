#pragma once
// Box2D contact filter that decides by the layers of the two colliders' objects and the layer
// collision matrix (Box2D's own 16-bit category masks are too small for 32 layers).
#include <box2d/b2_world_callbacks.h>

namespace engine {

class LayerContactFilter final : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

}  // namespace engine
