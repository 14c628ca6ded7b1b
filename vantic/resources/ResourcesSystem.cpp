/*
 * Keeps one component alive across scenes to run coroutines, made by Create or registered by its
 * own Awake.
 */
#include "vantic/resources/ResourcesSystem.h"

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Vantic {

bool ResourcesSystem::Create() {
  if (instance_) return false;
  if (!engine::App::Current()) {
    engine::Debug::LogError("ResourcesSystem needs a running app; resource routines cannot run");
    return false;
  }
  auto* obj = engine::GameObject::Create("ResourcesSystem");
  engine::GameObject::DontDestroyOnLoad(obj);
  instance_ = obj->AddComponent<ResourcesSystem>();
  return true;
}

void ResourcesSystem::Awake() {
  // The first instance stays registered; a later one does not replace it.
  if (!instance_) instance_ = this;
}

void ResourcesSystem::OnDestroy() {
  // Destroying an extra instance must not unregister the active one.
  if (instance_.Get() == this) instance_.Reset();
}

}  // namespace Vantic
