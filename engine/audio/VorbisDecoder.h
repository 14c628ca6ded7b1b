#pragma once
// OGG Vorbis bytes to interleaved float samples, through the reference decoder (libvorbisfile).
// The stream's length is read from its pages before anything is decoded, so a file that claims
// more than the caller accepts costs no decoding and no memory.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct VorbisPcm {
  std::vector<float> samples;  // interleaved, frames × channels values
  int channels = 0;
  int rate = 0;  // frames per second
};

/// Decodes a whole OGG Vorbis stream; nullopt with a logged reason (naming `name`) when the bytes
/// are not a readable stream, change their channel count midway, or last longer than
/// `maxSeconds`.
std::optional<VorbisPcm> DecodeVorbis(const std::string& name, std::span<const uint8_t> bytes, int64_t maxSeconds);

}  // namespace engine
