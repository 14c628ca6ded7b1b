#pragma once
// One component per type T, found on demand in the loaded scenes.
//
//   class SoundManager : public Vantic::SingletonComponent<SoundManager> { ... };
//   SoundManager::Instance()->Play(...);
//
// The first component of a type to wake becomes the instance; a later duplicate loses its
// component (not its object). A subclass may override Awake without calling this one: its instance
// is then found by the search on first use.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace Vantic {

template <class T>
class SingletonComponent : public engine::Behaviour {
 public:
  /// The instance: the registered one, else the first active T in the loaded scenes (may be null).
  static T* Instance() {
    if (!instance_) instance_ = engine::SceneManager::FindObjectOfType<T>();
    return instance_.Get();
  }

  void Awake() override {
    if (!instance_) {
      instance_ = static_cast<T*>(this);
    } else if (instance_.Get() != static_cast<T*>(this)) {
      engine::Object::Destroy(this);
    }
  }

  void OnDestroy() override {
    if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
  }

 private:
  inline static engine::Ref<T> instance_;
};

}  // namespace Vantic
