#pragma once
// Handle to an object seen through one of its interfaces (IScene, IAccessLoader, ...), safe to hold
// across a suspension: when the implementer is an engine object the handle reads null once that
// object is destroyed, exactly like Ref<T>. An implementer that is not an engine object has no
// slot to check; the handle then keeps the pointer as given, so such an implementer must outlive
// every holder (give it shared ownership where it cannot).
//
// This is the one replacement for hand-kept "pointer + Ref<Object> + isObject flag" triples.
#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}  // NOLINT: implicit like a pointer
  InterfaceRef(I* p) : plain_(p) {  // NOLINT: implicit like a pointer
    if (auto* object = dynamic_cast<Object*>(p)) {
      object_ = object;
      plain_ = nullptr;
    }
  }

  /// The implementer, or nullptr when it was an engine object that has been destroyed (or unset).
  I* Get() const {
    if (Object* o = object_.Get()) return dynamic_cast<I*>(o);
    return plain_;
  }
  I* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  /// Forgets the implementer.
  void Reset() {
    object_.Reset();
    plain_ = nullptr;
  }

 private:
  Ref<Object> object_;  // set when the implementer is an engine object
  I* plain_ = nullptr;  // set when it is not
};

}  // namespace engine
