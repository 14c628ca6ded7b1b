#pragma once
// The component that runs UResources' stepwise routines. Made on demand on an object named
// "ResourcesSystem" that survives scene loads.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Vantic {

class ResourcesSystem : public engine::Behaviour {
 public:
  /// The running instance, or nullptr.
  static ResourcesSystem* Instance() { return instance_.Get(); }
  static void SetInstance(ResourcesSystem* system) { instance_ = system; }
  /// Makes the instance; false when there already is one (or there is no running app, logged).
  static bool Create();

  void Awake() override;
  void OnDestroy() override;

 private:
  inline static engine::Ref<ResourcesSystem> instance_;
};

}  // namespace Vantic
