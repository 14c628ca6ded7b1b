/*
 * Forwards every call to SoundPlayerUtility with the type fixed to SoundType::SE, so callers never
 * name the channel; the by-name form passes a callback on and returns nothing, while the clip form
 * returns the sound object.
 */
#include "vantic/sound/SEPlayer.h"

#include "vantic/sound/SoundType.h"

namespace Vantic::Sound {

void SEPlayer::SetVolume(float playerVolume) { SoundPlayerUtility::SetVolume(SoundType::SE, playerVolume); }

void SEPlayer::Play(const std::string& soundName, float volume, float pitch, const PlayCallback& playCallback) {
  SoundPlayerUtility::Play(SoundType::SE, soundName, volume, pitch, playCallback);
}

SoundObject* SEPlayer::Play(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch,
                              std::optional<SoundData::Loop> loopData) {
  return SoundPlayerUtility::Play(SoundType::SE, std::move(clip), volume, pitch, loopData);
}

}  // namespace Vantic::Sound
