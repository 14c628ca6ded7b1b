/*
 * Drives one audio source from Initialize until Stop, which clears the clip and raises OnStopped.
 * FrameCheck compares the requested state with the source each frame: a source that went silent
 * while the state is Play has ended and is stopped. A fade is a routine run by the sound object
 * that moves m_Volume frame by frame, and a fade to 0 ends in the same Stop.
 */
#pragma once
// The behaviour behind one use of a sound object: play state, own volume × channel volume, the
// loop region and the fade. Pitch, priority and clip live on the audio source itself.
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "vantic/sound/ISoundModel.h"

namespace Vantic::Sound {

// Must be owned by a shared_ptr: FadeRoutine calls shared_from_this, which throws
// std::bad_weak_ptr otherwise.
class SoundModel final : public ISoundModel, public std::enable_shared_from_this<SoundModel> {
 public:
  SoundModel() = default;

  SoundEvent& OnStopped() override { return onStopped_; }
  SoundEvent& OnFadeFinished() override { return onFadeFinished_; }

  float Volume() const override { return m_Volume; }
  void SetVolume(float volume) override;
  float MasterVolume() const override { return m_MasterVolume; }
  void SetMasterVolume(float volume) override;
  float Pitch() const override;
  void SetPitch(float pitch) override;
  int Priority() const override;
  void SetPriority(int priority) override;
  std::shared_ptr<engine::AudioClip> Clip() const override;
  void SetClip(std::shared_ptr<engine::AudioClip> clip) override;
  std::string ClipName() const override;
  void SetClipName(const std::string& name) override;
  std::optional<SoundData::Loop> LoopData() const override { return m_LoopData; }
  void SetLoopData(std::optional<SoundData::Loop> loop) override;
  bool IsPlaying() const override { return m_PlayState == PlayState::Play; }
  bool IsValid() const override { return m_PlayState != PlayState::Stop; }

  void Initialize(SoundObject* obj) override;
  void ApplicationPause(bool pause) override;
  void FrameCheck(SoundObject* obj) override;
  void Play() override;
  void Pause() override;
  void Resume() override;
  void Stop(SoundObject* obj) override;
  void Fade(SoundObject* obj, float duration, float targetVolume) override;
  engine::Routine FadeRoutine(SoundObject* obj, float duration, float targetVolume) override;
  void CancelFade(SoundObject* obj) override;
  void Dispose() override;

  PlayState playState() const { return m_PlayState; }
  /// The audio source the model drives (null before Initialize or once it is gone).
  engine::AudioSource* audioSource() const { return m_AudioSource.Get(); }

 private:
  // Static with by-value parameters, so the suspended routine holds its own reference to the model
  // and sees a destroyed sound object as null.
  static engine::Routine FadeSteps(std::shared_ptr<SoundModel> self, engine::Ref<SoundObject> obj, float duration,
                                   float targetVolume);
  void ApplyOutputVolume();
  bool FadeRunning() const;

  SoundEvent onStopped_;
  SoundEvent onFadeFinished_;
  engine::Ref<engine::AudioSource> m_AudioSource;
  // Kept apart from the channel volume so that neither overwrites the other: 0.5 here and 0.4
  // there give the source 0.2.
  float m_Volume = 1.0f;
  float m_MasterVolume = 1.0f;
  PlayState m_PlayState = PlayState::Stop;
  std::optional<SoundData::Loop> m_LoopData;
  // Emptied before OnFadeFinished is raised, so a handler that calls Stop does not report the same
  // fade twice.
  engine::RoutineHandle m_ExecRoutine;
  // While set, FrameCheck does nothing, so a source silenced in the background is not taken for
  // one that ended.
  bool m_ApplicationPause = false;
};

}  // namespace Vantic::Sound
