#pragma once
// The templates of the sifting field that code copies: a loose grain (with a body), a covering
// grain (without one: it rides on its Dewlet), a Dewlet with its silhouette, mask and grain
// holder, and the puff of a vanishing grain. Each is made once per process and shared.
#include <memory>

#include "engine/core/Prefab.h"

class CollectTemplates {
 public:
  /// Sorting orders of the field's pictures, back to front.
  static constexpr int BackgroundOrder = -100;
  static constexpr int SieveOrder = -50;
  static constexpr int SandOrder = 10;
  static constexpr int DewletOrder = 20;
  static constexpr int SilhouetteOrder = 21;
  static constexpr int CoverSandOrder = 30;
  static constexpr int EffectOrder = 40;

  /// A loose grain: SandModel, a dynamic body and a circle on the layer "Sand".
  static std::shared_ptr<engine::Prefab> LooseSand();
  /// A covering grain: SandModel and its pictures only.
  static std::shared_ptr<engine::Prefab> CoverSand();
  /// A Dewlet: CollectDewlet, a dynamic body and a circle on the layer "Dewlet", the fall
  /// animator, the species picture with its mask and the silhouette inside it, the grain holder.
  static std::shared_ptr<engine::Prefab> Dewlet();
  /// The vanish puff.
  static std::shared_ptr<engine::Prefab> Effect();
  /// Registers the field's animation clips ("DisappearRotate"); idempotent.
  static void RegisterClips();
};
