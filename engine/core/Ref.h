#pragma once
// Non-owning, generation-checked handle to an engine object. Reads as empty once the target is
// destroyed, so references between scene objects never dangle.
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit like a pointer
  Ref(T* p) {             // NOLINT: implicit like a pointer
    if (p) {
      const Object* o = p;
      index_ = o->SlotIndex();
      generation_ = o->SlotGeneration();
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}  // NOLINT: upcast like a pointer

  /// The target, or nullptr when it was destroyed (or never set).
  T* Get() const { return static_cast<T*>(detail::LookupObject(index_, generation_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  /// The target cast to U, or nullptr when gone or not a U.
  template <class U>
  U* As() const {
    return dynamic_cast<U*>(Get());
  }
  /// Forgets the target.
  void Reset() { index_ = generation_ = 0; }

  /// Equality follows the engine's null test: two handles to destroyed objects are equal (both null).
  template <class U>
  bool operator==(const Ref<U>& o) const {
    const Object* a = Get();
    const Object* b = o.Get();
    return a == b;
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

  /// Raw slot identity (for hashing); stable even after the target is gone.
  uint64_t Key() const { return (static_cast<uint64_t>(generation_) << 32) | index_; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<uint64_t>{}(r.Key()); }
};
