/*
 * Plays the mixer through an SDL device opened with a fixed format. Open sets up and starts the
 * device, SDL then runs Callback for each block it needs, and the destructor closes the device.
 * Callback is handed the mixer and not this object, so the mixer must outlive the open device.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "engine/core/Debug.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(AudioMixer& mixer) {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return nullptr;
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(mixer));
  SDL_AudioSpec want{};
  want.freq = AudioMixer::kFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = AudioMixer::kChannels;
  want.samples = kBlock;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the device wants, so the callback format is fixed.
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (out->device_ == 0) {
    Debug::LogWarningFormat("no sound output: {}", SDL_GetError());
    return nullptr;
  }
  // SDL opens a device paused; without this call no block would be pulled.
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  // Once SDL's audio subsystem has shut down, its devices are already closed and the id is stale.
  if (device_ != 0 && SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudioOutput::SetPaused(bool paused) {
  paused_ = paused;
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SDLCALL SdlAudioOutput::Callback(void* user, Uint8* stream, int len) {
  auto* mixer = static_cast<AudioMixer*>(user);
  // len is in bytes: 4096 bytes at 8 per stereo float frame make 512 frames.
  mixer->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * AudioMixer::kChannels));
}

}  // namespace engine
