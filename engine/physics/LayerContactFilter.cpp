#include "engine/physics/LayerContactFilter.h"

#include <box2d/b2_fixture.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
  auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
  // Fixtures made directly on the Box2D world keep Box2D's own filtering.
  if (!ca || !cb) return b2ContactFilter::ShouldCollide(a, b);
  return PhysicsLayers::Collide(ca->filterLayer_, cb->filterLayer_);
}

}  // namespace engine
