#pragma once
// 16-bit PCM WAV files: writing the generated cues, and reading them back for checks.
#include <optional>
#include <string>

#include "tools/soundgen/AudioBuffer.h"

namespace soundgen {

// Encodes as 48 kHz, 16-bit, stereo PCM (samples are rounded and clamped).
std::string EncodeWav(const AudioBuffer& audio);

struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int format = 0;  // 1 = PCM
  AudioBuffer audio;
};

// Parses a RIFF/WAVE file of 16-bit PCM (mono or stereo); nothing for anything else.
std::optional<WavInfo> DecodeWav(const std::string& bytes);

}  // namespace soundgen
