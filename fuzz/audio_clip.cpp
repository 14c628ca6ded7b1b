// WAV and OGG Vorbis clips: any bytes are refused or decode to a clip within the length cap whose
// samples can all be read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto clip = engine::AudioClip::Decode("fuzz", std::span<const uint8_t>(data, size));
  if (!clip) return 0;
  FUZZ_CHECK(clip->samples() >= 0 && clip->samples() <= engine::AudioClip::kMaxSamples);
  FUZZ_CHECK(clip->channels() == 1 || clip->channels() == 2);
  std::vector<float> all(static_cast<size_t>(clip->samples()) * static_cast<size_t>(clip->channels()));
  FUZZ_CHECK(clip->GetData(all, 0));
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
