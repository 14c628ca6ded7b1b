#pragma once
// A component that plays one clip through the mixer: play, pause, stop, position in seconds and
// in samples (readable and writable), loop, volume, pitch, priority, mute.
//
// Position rules: Play on a stopped source starts at the position set while stopped (0 after a
// Stop or the clip's end); Play on a paused source continues where it paused; Play on a playing
// source starts the clip again from the beginning. Stop and the clip's end return the position
// to 0. A source that is disabled or whose object is deactivated stops.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  /// Changes the clip; a sound of another clip stops and the position returns to 0.
  void SetClip(std::shared_ptr<AudioClip> clip);

  /// Starts (or restarts, or continues a paused) sound; see the position rules above. Refused with
  /// a warning while the source is disabled or inactive; nothing happens without a clip. When
  /// every mixer voice is busy with more important sounds, the source stays stopped.
  void Play();
  /// Holds the sound at its position.
  void Pause();
  /// Continues a paused sound (no-op otherwise).
  void UnPause();
  /// Stops the sound; the position returns to 0.
  void Stop();
  /// True while the sound plays (false when paused, stopped, ended or evicted). Stays true while
  /// the application is paused: the output device is held, not the sound.
  bool isPlaying() const;
  /// True while the sound is paused.
  bool isPaused() const;

  /// Position in seconds.
  float time() const;
  /// Moves the position (seconds, clamped to the clip); while stopped, where the next Play starts.
  void SetTime(float seconds);
  /// Position in samples of the clip.
  int timeSamples() const;
  void SetTimeSamples(int samples);

  bool loop() const { return settings_.loop; }
  void SetLoop(bool loop);
  float volume() const { return settings_.volume; }
  /// 0..1 (clamped).
  void SetVolume(float volume);
  float pitch() const { return settings_.pitch; }
  /// Playback speed, 1 normal, 2 an octave up and twice as fast; clamped to 0..3.
  void SetPitch(float pitch);
  int priority() const { return settings_.priority; }
  /// 0 most important .. 256 least (clamped); when voices run out the least important stops.
  void SetPriority(int priority);
  bool mute() const { return settings_.mute; }
  /// Silences the sound without stopping it.
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  /// Play when the source becomes enabled (false by default).
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// The mixer's view of this source's voice; clears the handle once the voice is gone.
  VoiceStatus Refresh() const;
  void Push();
  int ClampSamples(double samples) const;

  std::shared_ptr<AudioClip> clip_;
  VoiceSettings settings_;
  mutable VoiceHandle voice_;
  double startPosition_ = 0;  // where Play starts while stopped, in samples
  bool playOnAwake_ = false;
};

}  // namespace engine
