#pragma once
// Applies the stored music and effect volumes to the sound channels before the first frame of
// the scene it sits in. The stored values come through a loader that the persistence layer
// installs (it reads "bgmVolume" and "seVolume", writing 1 for a missing key); until one is
// installed, both channels play at full volume. The voice channel always keeps volume 1.
#include <functional>

#include "engine/core/Behaviour.h"

class VolumeSetting final : public engine::Behaviour {
 public:
  static constexpr float MaxVolume = 1.0f;

  struct StoredVolumes {
    float bgm = MaxVolume;
    float se = MaxVolume;
  };
  using VolumeLoader = std::function<StoredVolumes()>;

  /// Where the stored volumes come from (empty: full volume).
  static void SetVolumeLoader(VolumeLoader loader);
  /// Reads the stored volumes (each checked to 0..1; a value that is not a number reads as full
  /// volume) and sets the music and effect channels.
  static void ApplyStoredVolumes();

  void Start() override;

 private:
  inline static VolumeLoader loader_;
};
