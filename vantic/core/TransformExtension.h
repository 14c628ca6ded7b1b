/*
 * Changes one component of a transform's vector by reading the whole vector, altering a copy and
 * writing it back. The single-axis functions differ in the getter and setter pair, the axis index
 * and whether the value is added; they end in Axis, some by way of Local or Euler. The rest set
 * whole vectors, destroy children or search the ancestors. No state is kept here, and a null
 * transform makes a call do nothing or return null.
 */
#pragma once
// Null-safe helpers on transforms: set or add single axes of positions, scales and angles.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Vantic::Extensions {

class TransformExtension {
 public:
  // Axes left out are written as 0, not kept: SetPosition(t, 5) moves to (5, 0, 0). Use the
  // single-axis forms to keep the others.
  static void SetPosition(engine::Transform* t, float x = 0, float y = 0, float z = 0) {
    if (t) t->SetPosition({x, y, z});
  }
  // The index 0, 1 or 2 picks x, y or z, and the closing false means overwrite rather than add.
  static void SetPositionX(engine::Transform* t, float v) { Axis(t, &engine::Transform::position, &engine::Transform::SetPosition, 0, v, false); }
  static void SetPositionY(engine::Transform* t, float v) { Axis(t, &engine::Transform::position, &engine::Transform::SetPosition, 1, v, false); }
  static void SetPositionZ(engine::Transform* t, float v) { Axis(t, &engine::Transform::position, &engine::Transform::SetPosition, 2, v, false); }
  static void SetLocalPosition(engine::Transform* t, float x = 0, float y = 0, float z = 0) {
    if (t) t->SetLocalPosition({x, y, z});
  }
  static void SetLocalPositionX(engine::Transform* t, float v) { Local(t, 0, v, false); }
  static void SetLocalPositionY(engine::Transform* t, float v) { Local(t, 1, v, false); }
  static void SetLocalPositionZ(engine::Transform* t, float v) { Local(t, 2, v, false); }
  // From a local position of (1, 2, 3), adding 4 on x gives (5, 2, 3).
  static void AddLocalPositionX(engine::Transform* t, float v) { Local(t, 0, v, true); }
  static void AddLocalPositionY(engine::Transform* t, float v) { Local(t, 1, v, true); }
  static void AddLocalPositionZ(engine::Transform* t, float v) { Local(t, 2, v, true); }
  // The defaults are 0 here too, not 1, so SetLocalScale(t, 2) gives (2, 0, 0) and flattens the
  // object on y and z.
  static void SetLocalScale(engine::Transform* t, float x = 0, float y = 0, float z = 0) {
    if (t) t->SetLocalScale({x, y, z});
  }
  static void SetLocalScaleX(engine::Transform* t, float v) { Axis(t, &engine::Transform::localScale, &engine::Transform::SetLocalScale, 0, v, false); }
  static void SetLocalScaleY(engine::Transform* t, float v) { Axis(t, &engine::Transform::localScale, &engine::Transform::SetLocalScale, 1, v, false); }
  static void SetLocalScaleZ(engine::Transform* t, float v) { Axis(t, &engine::Transform::localScale, &engine::Transform::SetLocalScale, 2, v, false); }
  // Of the two flags, the first chooses adding and the second the local angles.
  static void SetEulerAnglesX(engine::Transform* t, float v) { Euler(t, 0, v, false, false); }
  static void SetEulerAnglesY(engine::Transform* t, float v) { Euler(t, 1, v, false, false); }
  static void SetEulerAnglesZ(engine::Transform* t, float v) { Euler(t, 2, v, false, false); }
  // The sum is handed over without wrapping: 350 plus 20 reaches the setter as 370.
  static void AddEulerAnglesX(engine::Transform* t, float v) { Euler(t, 0, v, true, false); }
  static void AddEulerAnglesY(engine::Transform* t, float v) { Euler(t, 1, v, true, false); }
  static void AddEulerAnglesZ(engine::Transform* t, float v) { Euler(t, 2, v, true, false); }
  static void SetLocalEulerAnglesX(engine::Transform* t, float v) { Euler(t, 0, v, false, true); }
  static void SetLocalEulerAnglesY(engine::Transform* t, float v) { Euler(t, 1, v, false, true); }
  static void SetLocalEulerAnglesZ(engine::Transform* t, float v) { Euler(t, 2, v, false, true); }
  static void AddLocalEulerAnglesX(engine::Transform* t, float v) { Euler(t, 0, v, true, true); }
  static void AddLocalEulerAnglesY(engine::Transform* t, float v) { Euler(t, 1, v, true, true); }
  static void AddLocalEulerAnglesZ(engine::Transform* t, float v) { Euler(t, 2, v, true, true); }

  /// Destroys every child's object at the end of the frame, last child first.
  static void DestroyChildObject(engine::Transform* t) {
    if (!t) return;
    // Counting down also covers a transform without children: i starts at -1 and the loop does not
    // run.
    for (int i = t->childCount() - 1; i >= 0; --i) engine::Object::Destroy(t->GetChild(i)->gameObject());
  }
  /// Destroys every child's object at once, last child first.
  static void DestroyImmediateChildObject(engine::Transform* t) {
    if (!t) return;
    // Going backwards keeps the indexes still to visit valid while the list shrinks. Going
    // forwards, once child 0 is gone, child 1 would slide into its place and be skipped.
    for (int i = t->childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(t->GetChild(i)->gameObject());
  }
  /// Local position zero, rotation identity, scale one.
  static void ResetTransform(engine::Transform* t) {
    if (!t) return;
    // These are local values, so the object ends up at its parent's origin, with its parent's
    // orientation and scale.
    t->SetLocalPosition({});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
  }
  /// First T on an ancestor of the transform's object (not the object itself).
  template <class T>
  static T* FindParentComponent(engine::Transform* t) {
    // The walk starts one level up and stops at the nearest match; a null or parentless transform
    // skips the loop.
    for (auto* p = t ? t->parent() : nullptr; p; p = p->parent())
      if (auto* c = p->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }

 private:
  // Returns a reference, so Axis can both read and assign through it. An index other than 0 or 1
  // means z.
  static float& At(engine::Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
  // The get and set arguments must belong to the same property, or the two untouched components
  // would be overwritten with values from another one.
  static void Axis(engine::Transform* t, engine::Vector3 (engine::Transform::*get)() const,
                   void (engine::Transform::*set)(engine::Vector3), int axis, float v, bool add) {
    if (!t) return;
    // This is a copy, so the transform changes when set is called below, not before.
    engine::Vector3 p = (t->*get)();
    At(p, axis) = add ? At(p, axis) + v : v;
    (t->*set)(p);
  }
  static void Local(engine::Transform* t, int axis, float v, bool add) {
    Axis(t, &engine::Transform::localPosition, &engine::Transform::SetLocalPosition, axis, v, add);
  }
  // Mind the order of the two flags, add before local: both are bool, so swapping them still
  // compiles.
  static void Euler(engine::Transform* t, int axis, float v, bool add, bool local) {
    if (local)
      Axis(t, &engine::Transform::localEulerAngles, &engine::Transform::SetLocalEulerAngles, axis, v, add);
    else
      Axis(t, &engine::Transform::eulerAngles, &engine::Transform::SetEulerAngles, axis, v, add);
  }
};

}  // namespace Vantic::Extensions
