#pragma once
// Tween shortcuts for transforms and for any property reached through a getter and setter.
// Every shortcut ties the tween to its target, so it dies with the object.
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"

namespace engine {

/// World position to `to`.
Tweener DOMove(Transform* t, Vector3 to, float duration);
/// World x (or y) to `to`.
Tweener DOMoveX(Transform* t, float to, float duration);
Tweener DOMoveY(Transform* t, float to, float duration);
/// Local position to `to`.
Tweener DOLocalMove(Transform* t, Vector3 to, float duration);
/// One local axis to `to`.
Tweener DOLocalMoveX(Transform* t, float to, float duration);
Tweener DOLocalMoveY(Transform* t, float to, float duration);
Tweener DOLocalMoveZ(Transform* t, float to, float duration);
/// Local scale to `to` (or to a uniform scale).
Tweener DOScale(Transform* t, Vector3 to, float duration);
Tweener DOScale(Transform* t, float to, float duration);
/// Local Euler angles to `to` (degrees, no wrapping, so 360 turns once).
Tweener DOLocalRotate(Transform* t, Vector3 to, float duration);
/// World Euler angles to `to`.
Tweener DORotate(Transform* t, Vector3 to, float duration);
/// A float property of `target` (fill amount, volume) through its getter and setter.
Tweener DOFloat(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float duration);
/// A colour property of `target`.
Tweener DOColor(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
/// Only the alpha of a colour property of `target`.
Tweener DOFade(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
               float duration);

}  // namespace engine
