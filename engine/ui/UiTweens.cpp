/*
 * Builds tweens that animate one property of a user-interface object. Each function wraps its
 * target in a Ref, copies that handle into a getter and a setter, and gives both to Tween::To with
 * the end value and duration. The object itself holds the current value, so tweens that write the
 * same property overwrite each other, while those on separate parts can run together.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Getters and setters check the handle, so a tween never touches a destroyed object even in the
// frame it goes away.

Tweener DOFade(Graphic* g, float alpha, float duration) {
  Ref<Graphic> ref(g);
  return Tween::To([ref]() { return ref ? ref->color().a : 0.0f; },
                   [ref](float a) {
                     if (!ref) return;
                     // Reads the colour afresh on each step and replaces alpha alone, so red,
                     // green and blue changed meanwhile by other code are kept.
                     Color c = ref->color();
                     c.a = a;
                     ref->SetColor(c);
                   },
                   alpha, duration)
      .SetTarget(g);
}

Tweener DOFade(CanvasGroup* g, float alpha, float duration) {
  Ref<CanvasGroup> ref(g);
  return Tween::To([ref]() { return ref ? ref->alpha() : 0.0f; },
                   [ref](float a) {
                     if (ref) ref->SetAlpha(a);
                   },
                   alpha, duration)
      .SetTarget(g);
}

// Writes all four channels, alpha included, so a DOFade running on the same graphic competes with
// it for alpha.
Tweener DOColor(Graphic* g, Color to, float duration) {
  Ref<Graphic> ref(g);
  return Tween::To([ref]() { return ref ? ref->color() : Color::white(); },
                   [ref](Color c) {
                     if (ref) ref->SetColor(c);
                   },
                   to, duration)
      .SetTarget(g);
}

Tweener DOFillAmount(Image* image, float to, float duration) {
  Ref<Image> ref(image);
  return Tween::To([ref]() { return ref ? ref->fillAmount() : 0.0f; },
                   [ref](float v) {
                     if (ref) ref->SetFillAmount(v);
                   },
                   to, duration)
      .SetTarget(image);
}

Tweener DOAnchorPos(RectTransform* rt, Vector2 to, float duration) {
  Ref<RectTransform> ref(rt);
  return Tween::To([ref]() { return ref ? ref->anchoredPosition() : Vector2{}; },
                   [ref](Vector2 v) {
                     if (ref) ref->SetAnchoredPosition(v);
                   },
                   to, duration)
      .SetTarget(rt);
}

namespace {
// Shared by the X and Y shortcuts: axis 0 drives x, any other value drives y.
Tweener AnchorAxis(RectTransform* rt, float to, float duration, int axis) {
  Ref<RectTransform> ref(rt);
  return Tween::To(
             [ref, axis]() -> float {
               if (!ref) return 0.0f;
               Vector2 p = ref->anchoredPosition();
               return axis == 0 ? p.x : p.y;
             },
             [ref, axis](float v) {
               if (!ref) return;
               // The position is read again before one component changes, which lets an X and a Y
               // tween run side by side. From (10, 20), an X step to 50 stores (50, 20); a
               // position captured at the start would undo the other tween's movement.
               Vector2 p = ref->anchoredPosition();
               (axis == 0 ? p.x : p.y) = v;
               ref->SetAnchoredPosition(p);
             },
             to, duration)
      .SetTarget(rt);
}
}  // namespace

Tweener DOAnchorPosX(RectTransform* rt, float to, float duration) { return AnchorAxis(rt, to, duration, 0); }
Tweener DOAnchorPosY(RectTransform* rt, float to, float duration) { return AnchorAxis(rt, to, duration, 1); }

Tweener DOSizeDelta(RectTransform* rt, Vector2 to, float duration) {
  Ref<RectTransform> ref(rt);
  return Tween::To([ref]() { return ref ? ref->sizeDelta() : Vector2{}; },
                   [ref](Vector2 v) {
                     if (ref) ref->SetSizeDelta(v);
                   },
                   to, duration)
      .SetTarget(rt);
}

}  // namespace engine
