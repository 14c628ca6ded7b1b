#pragma once
// Voices on the "VOICE" channel.
#include <memory>
#include <optional>
#include <string>

#include "vantic/sound/SoundPlayerUtility.h"

namespace Vantic::Sound {

class VoicePlayer {
 public:
  /// The channel's volume.
  static void SetVolume(float playerVolume);
  /// Plays catalogue sound `soundName`; `playCallback` receives the sound or null.
  static void Play(const std::string& soundName, float volume = 1, float pitch = 1,
                   const PlayCallback& playCallback = nullptr);
  /// Plays `clip` with the given loop region (none: once).
  static SoundObject* Play(std::shared_ptr<engine::AudioClip> clip, float volume = 1, float pitch = 1,
                           std::optional<SoundData::Loop> loopData = std::nullopt);
};

}  // namespace Vantic::Sound
