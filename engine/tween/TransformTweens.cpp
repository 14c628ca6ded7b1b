/*
 * Builds tweens for transforms and for properties reached through a getter and setter. The vector
 * shortcuts go through Vec, which takes the pair of Transform member functions to use; the
 * single-axis ones go through Axis, which takes a space flag and an axis number. Both helpers,
 * like the generic shortcuts, finish with Tween::To to create and register the tween and SetTarget
 * to tie it to its object.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/tween/Tween.h"

namespace engine {

namespace {
// Setters check the handle, so a tween never writes through a destroyed transform even in the
// frame its object goes away.
Tweener Vec(Transform* t, Vector3 to, float d, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3)) {
  // Both lambdas copy this handle, so t itself is not used after the call returns. Once the object
  // is gone the getter reports a zero vector and the setter does nothing.
  Ref<Transform> ref(t);
  return Tween::To(
             [ref, get]() { return ref ? (ref.Get()->*get)() : Vector3{}; },
             [ref, set](Vector3 v) {
               if (ref) (ref.Get()->*set)(v);
             },
             to, d)
      .SetTarget(t);
}

// Tweens one component as a float: axis 0 is x, 1 is y and any other number is z.
Tweener Axis(Transform* t, float to, float d, bool world, int axis) {
  Ref<Transform> ref(t);
  // Uses the handle without testing it, so the lambdas below must check ref before they call read.
  auto read = [ref, world]() { return world ? ref->position() : ref->localPosition(); };
  return Tween::To(
             [ref, read, axis]() -> float {
               if (!ref) return 0.0f;
               Vector3 p = read();
               return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
             },
             [ref, read, world, axis](float v) {
               if (!ref) return;
               // Reads the whole vector afresh on each step and replaces one component, so tweens
               // on different axes of the same transform can run together. At (4, 7, 0), an x
               // tween writing 5 stores (5, 7, 0).
               Vector3 p = read();
               (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
               if (world) ref->SetPosition(p);
               else ref->SetLocalPosition(p);
             },
             to, d)
      .SetTarget(t);
}
}  // namespace

Tweener DOMove(Transform* t, Vector3 to, float d) { return Vec(t, to, d, &Transform::position, &Transform::SetPosition); }
Tweener DOMoveX(Transform* t, float to, float d) { return Axis(t, to, d, true, 0); }
Tweener DOMoveY(Transform* t, float to, float d) { return Axis(t, to, d, true, 1); }
Tweener DOLocalMove(Transform* t, Vector3 to, float d) {
  return Vec(t, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tweener DOLocalMoveX(Transform* t, float to, float d) { return Axis(t, to, d, false, 0); }
Tweener DOLocalMoveY(Transform* t, float to, float d) { return Axis(t, to, d, false, 1); }
Tweener DOLocalMoveZ(Transform* t, float to, float d) { return Axis(t, to, d, false, 2); }
Tweener DOScale(Transform* t, Vector3 to, float d) {
  return Vec(t, to, d, &Transform::localScale, &Transform::SetLocalScale);
}
Tweener DOScale(Transform* t, float to, float d) { return DOScale(t, Vector3{to, to, to}, d); }
Tweener DOLocalRotate(Transform* t, Vector3 to, float d) {
  // Each angle is interpolated as a plain number: from 350 to 10, the halfway value is 180, not 0.
  return Vec(t, to, d, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
}
Tweener DORotate(Transform* t, Vector3 to, float d) {
  return Vec(t, to, d, &Transform::eulerAngles, &Transform::SetEulerAngles);
}

Tweener DOFloat(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float d) {
  // The target only ties the tween to an object; the value passes through the two functions, so
  // whatever they capture must stay valid while the tween runs.
  return Tween::To(std::move(get), std::move(set), to, d).SetTarget(target);
}

Tweener DOColor(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
  return Tween::To(std::move(get), std::move(set), to, d).SetTarget(target);
}

Tweener DOFade(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha, float d) {
  // Both lambdas need the getter, so it is copied rather than moved: one reads the starting alpha,
  // the other the current colour.
  return Tween::To([get]() { return get().a; },
                   [get, set](float a) {
                     // Fetching the colour on each step keeps changes that other code makes to
                     // red, green or blue during the fade.
                     Color c = get();
                     c.a = a;
                     set(c);
                   },
                   alpha, d)
      .SetTarget(target);
}

}  // namespace engine
