#pragma once
// The engine's mixer: a fixed set of voices, each playing one clip with its own position, pitch
// (by linear-interpolation resampling), volume, loop and priority, summed into 48 kHz stereo float.
//
// Threads: Mix runs on the audio thread (SDL's callback) or on the main thread (the null device,
// tests); every other call comes from the main thread. Both sides take one small lock, held by Mix
// for one block and by the main thread for a field update or a read.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Names one use of a voice; goes stale when that voice stops, ends or is taken by another sound.
struct VoiceHandle {
  int index = -1;
  uint32_t generation = 0;
  explicit operator bool() const { return index >= 0; }
};

struct VoiceSettings {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed, 0..3
  int priority = 128;   // 0 most important .. 256 least
  bool loop = false;
  bool mute = false;    // silent but still advancing
};

struct VoiceStatus {
  bool alive = false;   // still playing or paused (false once stopped, ended or taken)
  bool paused = false;
  double position = 0;  // in samples of the clip
};

class AudioMixer {
 public:
  static constexpr int kFrequency = AudioClip::kFrequency;
  static constexpr int kChannels = 2;
  /// Voices that can sound at once unless told otherwise.
  static constexpr int kDefaultVoices = 32;
  /// Volume changes glide over this many samples so they do not click.
  static constexpr int kGainRamp = 64;

  explicit AudioMixer(int maxVoices = kDefaultVoices);

  /// Starts `clip` at sample `position`. When every voice is busy, the least important voice stops
  /// (the highest priority number; the oldest among equals) unless the newcomer is less important
  /// than all of them, in which case it does not start and an empty handle is returned.
  VoiceHandle Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double position);
  /// Stops the voice (no-op for a stale handle).
  void Stop(VoiceHandle h);
  /// Holds or releases the voice at its position.
  void SetPaused(VoiceHandle h, bool paused);
  /// Updates volume, pitch, priority, loop and mute of a sounding voice.
  void Configure(VoiceHandle h, const VoiceSettings& settings);
  /// Moves the voice to sample `position` (clamped to the clip).
  void Seek(VoiceHandle h, double position);
  /// The voice's state now.
  VoiceStatus Status(VoiceHandle h) const;

  /// Voices playing or paused.
  int activeVoices() const;
  int maxVoices() const { return static_cast<int>(voices_.size()); }
  /// Volume of the whole output, 0..1.
  void SetMasterVolume(float volume);
  float masterVolume() const;

  /// Fills `out` with `frames` stereo frames (2 × frames floats) and advances every sounding voice.
  void Mix(float* out, int frames);
  /// Advances every sounding voice by `frames` output frames as Mix would, without producing
  /// samples: for an output nobody listens to.
  void Skip(int frames);

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    double position = 0;
    float gain = 0;  // gain applied at the end of the last block
    uint64_t serial = 0;
    uint32_t generation = 0;
    bool active = false;
    bool paused = false;
  };
  Voice* Get(VoiceHandle h);
  const Voice* Get(VoiceHandle h) const;
  static void MixVoice(Voice& v, float* out, int frames);
  static void SkipVoice(Voice& v, int frames);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  uint64_t nextSerial_ = 1;
  float master_ = 1.0f;
};

}  // namespace engine
