#pragma once
// A sound that plays: a component on its own scene object, owning one audio source and handing
// every property and operation to its current model. The sound manager makes and recycles these;
// game code receives them from the players and may change volume, pitch, loop or fade them.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "vantic/sound/ISoundModel.h"
#include "vantic/sound/SoundPrivate.h"

namespace Vantic::Sound {

class SoundObject final : public engine::Behaviour, public SoundPrivate::ISoundObject {
 public:
  using SoundEvent = ISoundModel::SoundEvent;

  float Volume() const;
  /// Own volume, clamped to 0..1; the output is Volume × the channel volume.
  void SetVolume(float volume);
  float Pitch() const;
  void SetPitch(float pitch);
  int Priority() const;
  void SetPriority(int priority);
  std::shared_ptr<engine::AudioClip> Clip() const;
  void SetClip(std::shared_ptr<engine::AudioClip> clip);
  /// Name of the current clip ("" without one).
  std::string ClipName() const;
  void SetClipName(const std::string& name);
  std::optional<SoundData::Loop> LoopData() const;
  /// Loop region, or none to play once.
  void SetLoopData(std::optional<SoundData::Loop> loop);
  /// Playing (not paused, not stopped).
  bool IsPlaying() const;
  /// Playing or paused.
  bool IsValid() const;

  /// Raised when this use of the sound stops.
  SoundEvent& OnStopped();
  /// Raised when a fade ends or is cut off by a stop.
  SoundEvent& OnFadeFinished();

  /// Takes a fresh model for the next use; the previous one is dropped.
  void Initialize(std::shared_ptr<ISoundModel> model);
  const std::shared_ptr<ISoundModel>& model() const { return model_; }

  void Pause();
  /// Continues a paused sound.
  void Resume();
  /// Stops the sound; it goes back to the pool.
  void Stop();
  /// Volume 0, then a fade to 1 over `duration` seconds of real time.
  void FadeIn(float duration);
  /// A fade to 0 over `duration` seconds of real time, ending in a stop.
  void FadeOut(float duration);
  /// Moves the own volume to `targetVolume` over `duration` seconds of real time.
  void Fade(float duration, float targetVolume);
  /// Stops a running fade where it is, without raising OnFadeFinished.
  void CancelFade();

  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  // Reached through SoundPrivate::ISoundObject only (the channel starts sounds and sets their
  // channel volume).
  void Play() override;
  float MasterVolume() const override;
  void SetMasterVolume(float volume) override;

  std::shared_ptr<ISoundModel> model_;
  SoundEvent detached_;  // stands in for the events while there is no model; never raised
};

}  // namespace Vantic::Sound
