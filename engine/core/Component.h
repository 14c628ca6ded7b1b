#pragma once
// A part attached to a game object. Components are owned by their object and share its lifetime.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  /// The object this component is attached to.
  GameObject* gameObject() const { return gameObject_; }
  /// The transform of the owning object.
  Transform* transform() const;
  /// Shortcut for gameObject()->CompareTag(tag).
  bool CompareTag(const std::string& tag) const;

  /// Creation step: runs once, when the owning object is first active in the hierarchy.
  virtual void Awake() {}
  /// Runs once before the component is removed (only when Awake ran).
  virtual void OnDestroy() {}

  bool awakeCalled() const { return awakeCalled_; }
  /// This component as a Behaviour, or nullptr (cheaper than a dynamic_cast on hot paths).
  virtual class Behaviour* AsBehaviour() { return nullptr; }

 protected:
  void DestroyNow() override;

 private:
  friend class GameObject;
  friend class Lifecycle;
  GameObject* gameObject_ = nullptr;
  bool awakeCalled_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
