#pragma once
// Contact callbacks for components. A component that wants them inherits this next to its engine
// base class (class Grain : public engine::Behaviour, public engine::ICollisionHandler2D) and
// overrides what it needs. The physics world calls every handler on the objects of a collider
// pair after the physics step, once when the pair starts touching and once when it stops, as long
// as the handler's object is active. Handlers may destroy or create objects and bodies.
namespace engine {

class Collision2D;

class ICollisionHandler2D {
 public:
  virtual ~ICollisionHandler2D() = default;
  /// Two solid colliders started touching.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  /// Two solid colliders stopped touching (also when one of them is destroyed or switched off).
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  /// A trigger collider and another collider started overlapping.
  virtual void OnTriggerEnter2D(const Collision2D& /*collision*/) {}
  /// A trigger collider and another collider stopped overlapping.
  virtual void OnTriggerExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
