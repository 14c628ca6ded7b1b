/*
 * Drives at most one mixer voice through the handle voice_. The mixer can end a voice or give it
 * away by itself, so playback calls and position queries first ask Refresh whether it still lives.
 * They then act on the voice, or on startPosition_ when there is none. settings_ holds the
 * source's own copy of the settings, which Push sends to a running voice and Play hands to a new
 * one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Creates the audio system on first use if an App exists; without one there is no mixer.
AudioMixer* Mixer() {
  if (!App::Current()) return nullptr;
  return &AudioSystem::Require().mixer();
}
}  // namespace

AudioSource::~AudioSource() {
  // Uses Find, not Require, so that destroying a source does not create an audio system.
  if (voice_)
    if (AudioSystem* s = AudioSystem::Find()) s->mixer().Stop(voice_);
}

VoiceStatus AudioSource::Refresh() const {
  if (!voice_) return {};
  AudioSystem* s = AudioSystem::Find();
  VoiceStatus st = s ? s->mixer().Status(voice_) : VoiceStatus{};
  if (!st.alive) {
    // For an ended voice this releases the clip; for one taken by another sound the generation
    // differs and nothing happens. voice_ is mutable so that const queries can clear it.
    if (s) s->mixer().Stop(voice_);  // lets the mixer drop its hold on the clip
    voice_ = {};
  }
  return st;
}

void AudioSource::Push() {
  if (!voice_) return;
  if (AudioSystem* s = AudioSystem::Find()) s->mixer().Configure(voice_, settings_);
}

// Gives 0 for NaN, infinity or a missing clip, so a position set before the clip is not kept.
int AudioSource::ClampSamples(double samples) const {
  int n = clip_ ? clip_->samples() : 0;
  if (!std::isfinite(samples)) return 0;
  return static_cast<int>(std::clamp(samples, 0.0, static_cast<double>(n)));
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  if (voice_) Stop();
  clip_ = std::move(clip);
  startPosition_ = 0;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarningFormat("cannot play a disabled audio source ({})", gameObject() ? gameObject()->name() : "?");
    return;
  }
  if (!clip_) return;
  AudioMixer* mixer = Mixer();
  if (!mixer) return;
  VoiceStatus st = Refresh();
  if (st.alive && st.paused) {
    mixer->SetPaused(voice_, false);
    return;
  }
  double from = 0;
  if (st.alive) {
    // The handle is overwritten below, so without this stop the old sound would play on beside the
    // new one.
    mixer->Stop(voice_);  // playing: start over
  } else {
    from = startPosition_;
  }
  // May return an empty handle when no voice can be had; the source then counts as stopped. The
  // stored position is used up either way.
  voice_ = mixer->Start(clip_, settings_, from);
  startPosition_ = 0;
}

void AudioSource::Pause() {
  VoiceStatus st = Refresh();
  if (st.alive) AudioSystem::Require().mixer().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  VoiceStatus st = Refresh();
  if (st.alive && st.paused) AudioSystem::Require().mixer().SetPaused(voice_, false);
}

void AudioSource::Stop() {
  if (voice_)
    if (AudioSystem* s = AudioSystem::Find()) s->mixer().Stop(voice_);
  voice_ = {};
  startPosition_ = 0;
}

bool AudioSource::isPlaying() const {
  VoiceStatus st = Refresh();
  return st.alive && !st.paused;
}

bool AudioSource::isPaused() const {
  VoiceStatus st = Refresh();
  return st.alive && st.paused;
}

float AudioSource::time() const {
  return static_cast<float>(static_cast<double>(timeSamples()) / AudioClip::kFrequency);
}

void AudioSource::SetTime(float seconds) {
  // The small addition keeps a product a hair below a whole sample from being truncated to the one
  // before.
  SetTimeSamples(ClampSamples(static_cast<double>(seconds) * AudioClip::kFrequency + 1e-6));
}

int AudioSource::timeSamples() const {
  VoiceStatus st = Refresh();
  double pos = st.alive ? st.position : startPosition_;
  return static_cast<int>(std::floor(pos + 1e-9));
}

void AudioSource::SetTimeSamples(int samples) {
  int s = ClampSamples(samples);
  VoiceStatus st = Refresh();
  // Paused voices are moved as well; only a source without a voice stores the position for Play.
  if (st.alive) AudioSystem::Require().mixer().Seek(voice_, s);
  else startPosition_ = s;
}

void AudioSource::SetLoop(bool loop) {
  settings_.loop = loop;
  Push();
}

void AudioSource::SetVolume(float volume) {
  // Clamped here as well as in the mixer, so the getter reports the value that is really used.
  settings_.volume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
  Push();
}

void AudioSource::SetPitch(float pitch) {
  settings_.pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.0f, 3.0f);
  Push();
}

void AudioSource::SetPriority(int priority) {
  settings_.priority = std::clamp(priority, 0, 256);
  Push();
}

void AudioSource::SetMute(bool mute) {
  settings_.mute = mute;
  Push();
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
