#pragma once
// Decoded sound: float samples at the mixer's rate (48 kHz), one or two channels, interleaved.
// Clips are shared (std::shared_ptr) between the sources that play them and the mixer thread;
// their samples never change after creation.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  /// Rate of every clip's samples (the mixer's rate).
  static constexpr int kFrequency = 48000;
  /// Longest clip accepted from a file (10 minutes): longer claims are treated as damaged data.
  static constexpr int64_t kMaxSamples = int64_t{kFrequency} * 600;

  /// Decodes a WAV or OGG Vorbis file; nullptr with a logged reason when it cannot be read or
  /// decoded. The clip is named after the file (without folder and extension).
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  /// Decodes WAV or OGG Vorbis bytes (told apart by their content); nullptr with a logged reason.
  static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const uint8_t> bytes);
  /// A clip from interleaved float samples at `frequency` Hz with `channels` channels (1 or 2);
  /// resampled to 48 kHz when needed. nullptr with a logged reason for a bad format.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                           int frequency = kFrequency);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Length in seconds.
  float length() const { return static_cast<float>(samples_) / kFrequency; }
  /// Length in samples per channel.
  int samples() const { return static_cast<int>(samples_); }
  /// 1 (mono, played on both sides) or 2 (stereo).
  int channels() const { return channels_; }
  /// Always 48000: samples are converted on load.
  int frequency() const { return kFrequency; }
  /// The interleaved samples (samples() × channels() values).
  const float* data() const { return data_.data(); }
  /// Copies interleaved samples starting at sample `offsetSamples` into `out`; false (nothing
  /// copied) when the range runs past the clip.
  bool GetData(std::span<float> out, int offsetSamples) const;

  struct Private;  // construction goes through the factories above
  AudioClip(const Private&, std::string name, std::vector<float> data, int channels);

 private:
  std::string name_;
  std::vector<float> data_;
  int64_t samples_ = 0;
  int channels_ = 1;
};

}  // namespace engine
