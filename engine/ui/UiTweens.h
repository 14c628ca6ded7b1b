#pragma once
// Tween shortcuts for the user interface. Each ties the tween to its target, so it dies with the
// object and Tween::Kill(target) finds it.
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tweener.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

/// Alpha of an image's or a text's colour to `alpha`.
Tweener DOFade(Graphic* g, float alpha, float duration);
/// Opacity of a canvas group to `alpha`.
Tweener DOFade(CanvasGroup* g, float alpha, float duration);
/// Colour of an image or text to `to`.
Tweener DOColor(Graphic* g, Color to, float duration);
/// Fill amount of an image to `to`.
Tweener DOFillAmount(Image* image, float to, float duration);
/// Anchored position to `to`.
Tweener DOAnchorPos(RectTransform* rt, Vector2 to, float duration);
/// One axis of the anchored position to `to`.
Tweener DOAnchorPosX(RectTransform* rt, float to, float duration);
Tweener DOAnchorPosY(RectTransform* rt, float to, float duration);
/// Size delta to `to`.
Tweener DOSizeDelta(RectTransform* rt, Vector2 to, float duration);

}  // namespace engine
