#pragma once
// A plain-coloured rectangle with rounded corners, for panels and buttons drawn without a
// picture.
#include "engine/ui/Graphic.h"

class RoundedRect final : public engine::Graphic {
 public:
  /// Corner radius in reference units (held to half the shorter side).
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r < 0 ? 0 : r; }

  void PopulateMesh(engine::UIMesh& mesh) override;

 private:
  float radius_ = 24.0f;
};
