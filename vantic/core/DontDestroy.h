#pragma once
// Marks its object as surviving every later scene load.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Vantic {

class DontDestroy : public engine::Behaviour {
 public:
  void Awake() override { engine::GameObject::DontDestroyOnLoad(gameObject()); }
};

}  // namespace Vantic
