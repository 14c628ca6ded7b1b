#pragma once
// The sound of the sand: while grains move on the sieve, "se_furui" plays as a loop whose volume
// follows how fast they move — silent while the sieve lies still, loudest when a strong tilt
// sends the grains sliding, and held below the shake warning and the finds so those stay
// audible. It fades out when play ends and while the round is paused; the loop stops once it is
// silent, so a still sieve costs no voice.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Vantic::Sound {
class SoundObject;
}
namespace engine {
class AudioClip;
}
class CollectContoller;

class SandSound : public engine::Behaviour {
 public:
  static constexpr const char* SOUND_NAME = "se_furui";
  /// Mean grain speed (units per second) below which the sand is silent.
  static constexpr float STILL_SPEED = 0.15f;
  /// Mean grain speed at which the sand is loudest.
  static constexpr float LOUD_SPEED = 2.0f;
  /// The loudest the sand plays: below the warning and the finds, which play at 1.
  static constexpr float MAX_VOLUME = 0.5f;
  /// Seconds (real time) to follow a rise, a fall, and to fade out at the end or on pause.
  static constexpr float ATTACK_SEC = 0.08f;
  static constexpr float RELEASE_SEC = 0.25f;
  static constexpr float STOP_FADEOUT_SEC = 0.3f;

  /// The volume for a mean grain speed while play is live (0 to MAX_VOLUME).
  static float VolumeForSpeed(float meanSpeed);

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// The volume the loop plays at now (0 while silent).
  float volume() const { return volume_; }
  /// True while the loop is playing.
  bool playing() const;

  // Scene data.
  engine::Ref<CollectContoller> round;

 private:
  float MeanGrainSpeed() const;
  void StopLoop();

  std::shared_ptr<engine::AudioClip> clip_;
  engine::Ref<Vantic::Sound::SoundObject> loop_;
  float volume_ = 0;
};
