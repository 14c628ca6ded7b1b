/*
 * Looks up the rectangle and canvas on each call and moves the tint towards a target colour. Both
 * cross-fades build a full target colour and hand it to StartTint. That method kills the tween in
 * the one slot before it starts another, so two fades do not write the tint together.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void Graphic::StartTint(Color target, float duration, bool ignoreTimeScale) {
  tintTween_.Kill();
  if (duration <= 0.0f) {
    tint_ = target;
    return;
  }
  // The callbacks hold a Ref and test it, so a tween step without a live graphic reads white and
  // writes nothing.
  Ref<Graphic> self(this);
  tintTween_ = Tween::To(
                   [self]() { return self ? self->tint_ : Color::white(); },
                   [self](Color c) {
                     if (self) self->tint_ = c;
                   },
                   target, duration)
                   .SetEase(Ease::Linear)
                   .SetUpdate(ignoreTimeScale)
                   .SetTarget(this);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // The alpha is read before StartTint kills a running fade, so a half-done alpha fade is held at
  // its present value.
  if (!useAlpha) target.a = tint_.a;
  StartTint(target, duration, ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color c = tint_;
  c.a = alpha;
  StartTint(c, duration, ignoreTimeScale);
}

void Graphic::OnDestroy() { tintTween_.Kill(); }

}  // namespace engine
