#pragma once
// A small service registry: at most one object per exact run-time type.
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "vantic/core/Singleton.h"

namespace Vantic {

class SystemManager : public Singleton<SystemManager> {
 public:
  SystemManager() { Initialize(); }

  /// Creates the registry when it is absent.
  void Initialize() {
    if (!components_) components_.emplace();
  }
  /// Registers an object under its exact run-time type; false when null or that type is taken.
  template <class T>
  bool Add(std::shared_ptr<T> component) {
    if (!component) {
      engine::Debug::LogWarning("Add component is missing");
      return false;
    }
    Initialize();
    std::type_index key = RuntimeType(*component);
    if (components_->count(key)) return false;
    components_->emplace(key, MostDerived(std::move(component)));
    return true;
  }
  /// The object registered as exactly T, or null with a warning.
  template <class T>
  std::shared_ptr<T> Get() {
    if (components_) {
      auto it = components_->find(std::type_index(typeid(T)));
      if (it != components_->end()) return std::static_pointer_cast<T>(it->second);
    }
    engine::Debug::LogWarning("Get component is missing");
    return nullptr;
  }
  /// Drops the registry (Initialize makes a new one).
  void Dispose() { components_.reset(); }

 private:
  // Get<T> casts back from void to the exact type, so the stored address must be the whole
  // object's, not that of the static type (a later base sits at an offset in its derived type).
  template <class T>
  static std::shared_ptr<void> MostDerived(std::shared_ptr<T> component) {
    if constexpr (std::is_polymorphic_v<T>) {
      void* whole = dynamic_cast<void*>(component.get());
      return std::shared_ptr<void>(std::move(component), whole);
    } else {
      return std::static_pointer_cast<void>(std::move(component));
    }
  }
  template <class T>
  static std::type_index RuntimeType(const T& obj) {
    if constexpr (std::is_polymorphic_v<T>) return std::type_index(typeid(obj));
    else return std::type_index(typeid(T));
  }
  std::optional<std::unordered_map<std::type_index, std::shared_ptr<void>>> components_;
};

}  // namespace Vantic
