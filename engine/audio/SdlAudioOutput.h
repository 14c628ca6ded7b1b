#pragma once
// The sound card through SDL: SDL's audio thread pulls 48 kHz stereo float blocks from the mixer.
#include <SDL.h>

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
 public:
  /// Samples per block SDL asks for (about 10.7 ms at 48 kHz).
  static constexpr int kBlock = 512;

  /// Opens the default output device; nullptr with a logged reason when there is none.
  static std::unique_ptr<SdlAudioOutput> Open(AudioMixer& mixer);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void SetPaused(bool paused) override;
  bool paused() const override { return paused_; }
  const char* name() const override { return "sound card"; }
  SDL_AudioDeviceID device() const { return device_; }

 private:
  SdlAudioOutput(AudioMixer& mixer) : mixer_(mixer) {}
  static void SDLCALL Callback(void* user, Uint8* stream, int len);

  AudioMixer& mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool paused_ = false;
};

}  // namespace engine
