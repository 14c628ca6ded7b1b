#pragma once
// Base of everything a canvas draws (images, texts): a colour, whether the pointer can hit it,
// an optional material, and the triangles it is made of in its own rectangle's space.
// Selectable controls tint a graphic through CrossFadeColor; the tint multiplies the colour, so
// code that sets the colour and a button's look never overwrite each other.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

class Graphic : public Behaviour {
 public:
  Graphic();
  ~Graphic() override;

  Color color() const { return color_; }
  virtual void SetColor(Color c) { color_ = c; }
  /// With false, the pointer passes through this graphic.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }
  /// The material it is drawn with (nullptr: plain mesh drawing).
  const MaterialPtr& material() const { return material_; }
  void SetMaterial(MaterialPtr m) { material_ = std::move(m); }

  /// The object's rectangle transform (nullptr when the object has none).
  RectTransform* rectTransform() const;
  /// The nearest canvas up the hierarchy (nullptr when not under one).
  Canvas* canvas() const;

  /// Current tint (set by CrossFadeColor), multiplied into the colour when drawn.
  Color tintColor() const { return tint_; }
  /// Fades the tint to `target` over `duration` seconds (at once for 0); without useAlpha the
  /// tint's alpha is kept.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  /// Fades only the tint's alpha.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  /// Appends the graphic's triangles in local rectangle space (colours without group alpha).
  virtual void PopulateMesh(UIMesh& mesh) = 0;
  /// The picture the mesh samples, or nullptr for plain colour.
  virtual Texture* mainTexture() { return nullptr; }
  /// Finer hit test after the rectangle test passed (a local point inside the rectangle).
  virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }

  void OnDestroy() override;

 private:
  void StartTint(Color target, float duration, bool ignoreTimeScale);

  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
  MaterialPtr material_;
  Tweener tintTween_;
};

}  // namespace engine
