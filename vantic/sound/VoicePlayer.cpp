/*
 * Forwards each call to SoundPlayerUtility with the VOICE type filled in, so voices follow the
 * shared look-up, loading and priority rules and this class keeps no state of its own.
 */
#include "vantic/sound/VoicePlayer.h"

#include "vantic/sound/SoundType.h"

namespace Vantic::Sound {

void VoicePlayer::SetVolume(float playerVolume) { SoundPlayerUtility::SetVolume(SoundType::VOICE, playerVolume); }

void VoicePlayer::Play(const std::string& soundName, float volume, float pitch, const PlayCallback& playCallback) {
  SoundPlayerUtility::Play(SoundType::VOICE, soundName, volume, pitch, playCallback);
}

SoundObject* VoicePlayer::Play(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch,
                              std::optional<SoundData::Loop> loopData) {
  return SoundPlayerUtility::Play(SoundType::VOICE, std::move(clip), volume, pitch, loopData);
}

}  // namespace Vantic::Sound
