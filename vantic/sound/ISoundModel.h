#pragma once
// What a sound object delegates to: play state, own and channel volume, loop region and fade.
// A model serves one use of a sound object; once stopped it is spent and the object gets a new
// one the next time it plays.
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "vantic/sound/SoundData.h"

namespace Vantic::Sound {

class SoundObject;

enum class PlayState { Stop = 0, Play = 1, Pause = 2 };

class ISoundModel {
 public:
  using SoundEvent = engine::Event<SoundObject*>;

  virtual ~ISoundModel() = default;

  /// Raised when the sound stops (subscribe and unsubscribe through the event).
  virtual SoundEvent& OnStopped() = 0;
  /// Raised when a fade ends or is cut off by a stop.
  virtual SoundEvent& OnFadeFinished() = 0;

  /// The sound's own volume, 0..1.
  virtual float Volume() const = 0;
  /// Clamps to 0..1; the output becomes Volume × MasterVolume.
  virtual void SetVolume(float volume) = 0;
  /// The channel volume, 0..1.
  virtual float MasterVolume() const = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual float Pitch() const = 0;
  virtual void SetPitch(float pitch) = 0;
  virtual int Priority() const = 0;
  virtual void SetPriority(int priority) = 0;
  virtual std::shared_ptr<engine::AudioClip> Clip() const = 0;
  virtual void SetClip(std::shared_ptr<engine::AudioClip> clip) = 0;
  /// Name of the current clip ("" without one).
  virtual std::string ClipName() const = 0;
  virtual void SetClipName(const std::string& name) = 0;
  virtual std::optional<SoundData::Loop> LoopData() const = 0;
  /// Also switches the source's own loop flag: on with loop data, off without.
  virtual void SetLoopData(std::optional<SoundData::Loop> loop) = 0;
  /// The state is Play.
  virtual bool IsPlaying() const = 0;
  /// The state is not Stop.
  virtual bool IsValid() const = 0;

  /// Binds the model to the object's audio source (adding one when the object has none).
  virtual void Initialize(SoundObject* obj) = 0;
  /// The application went to the background (true) or came back (false).
  virtual void ApplicationPause(bool pause) = 0;
  /// The per-frame check after all ordinary per-frame work: end of clip, loop region.
  virtual void FrameCheck(SoundObject* obj) = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  /// Continues a paused sound; nothing in any other state.
  virtual void Resume() = 0;
  /// Ends a running fade (raising OnFadeFinished), stops the source and raises OnStopped.
  virtual void Stop(SoundObject* obj) = 0;
  /// Moves the own volume to `targetVolume` over `duration` seconds of real time, replacing a
  /// running fade; a fade to 0 ends in a stop.
  virtual void Fade(SoundObject* obj, float duration, float targetVolume) = 0;
  /// Makes the stepwise fade routine that Fade starts.
  virtual engine::Routine FadeRoutine(SoundObject* obj, float duration, float targetVolume) = 0;
  /// Stops a running fade where it is, without raising OnFadeFinished.
  virtual void CancelFade(SoundObject* obj) = 0;
  /// Drops every subscriber of both events.
  virtual void Dispose() = 0;
};

}  // namespace Vantic::Sound
