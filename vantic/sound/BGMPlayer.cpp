/*
 * Moves the music channel from one piece to another, deciding by clip name whether the wanted one
 * already plays. The Play calls first go through StopCurrentBGM, which fades out the rest and
 * hands back a match. A match gets the new settings from Keep; without one, SoundPlayerUtility
 * starts a new sound. The current music is not stored here but read from the channel's play list
 * at each call.
 */
#include "vantic/sound/BGMPlayer.h"

#include "vantic/sound/SoundManager.h"
#include "vantic/sound/SoundObject.h"
#include "vantic/sound/SoundPlayer.h"
#include "vantic/sound/SoundSetting.h"
#include "vantic/sound/SoundType.h"

namespace Vantic::Sound {

namespace {
// No value means play once, which also covers a name missing from the catalogue.
std::optional<SoundData::Loop> CatalogueLoop(const std::string& soundName) {
  const SoundData* d = SoundSetting::GetSoundData(SoundType::BGM, soundName);
  if (d && d->isLoop) return d->loopData;
  return std::nullopt;
}
std::optional<SoundData::Loop> WholeClip(bool loop) {
  if (loop) return SoundData::Loop{};
  return std::nullopt;
}
}  // namespace

void BGMPlayer::SetVolume(float playerVolume) { SoundPlayerUtility::SetVolume(SoundType::BGM, playerVolume); }

std::shared_ptr<engine::AudioClip> BGMPlayer::Preload(const std::string& soundName) {
  return SoundPlayerUtility::Preload(SoundType::BGM, soundName);
}

SoundObject* BGMPlayer::StopCurrentBGM(const std::string& nextBgmName) {
  SoundManager* m = SoundManager::Instance();
  if (!m) return nullptr;
  SoundPlayer* channel = m->GetPlayer(SoundType::BGM);
  SoundObject* keep = nullptr;
  auto list = channel->PlayList();  // a fade may stop a sound and take it off the list
  // Two passes, because a later match replaces an earlier one as the sound to keep. For clips A,
  // B, A and a request for A, the third is kept while the first A and B fade.
  for (auto& r : list) {
    SoundObject* s = r.Get();
    if (!s) continue;
    if (s->ClipName() == nextBgmName) keep = s;
  }
  for (auto& r : list) {
    SoundObject* s = r.Get();
    if (s && s != keep) s->FadeOut(STOP_FADEOUT_SEC);
  }
  return keep;
}

void BGMPlayer::Keep(SoundObject* current, float volume, float pitch, std::optional<SoundData::Loop> loopData) {
  // The music asked for may be fading out from a switch a moment ago: it stays, so its fade
  // must not run on into silence.
  current->CancelFade();
  current->SetVolume(volume);
  current->SetPitch(pitch);
  current->SetLoopData(loopData);
}

void BGMPlayer::Play(const std::string& soundName, float volume, float pitch, const PlayCallback& playCallback) {
  SoundObject* current = StopCurrentBGM(soundName);
  if (!current) {
    SoundPlayerUtility::Play(SoundType::BGM, soundName, volume, pitch, playCallback);
    return;
  }
  // The running sound may have been started with another loop, so the catalogue's is set again.
  Keep(current, volume, pitch, CatalogueLoop(soundName));
  if (playCallback) playCallback(current);
}

void BGMPlayer::Play(const std::string& soundName, bool loop, float volume, float pitch,
                     const PlayCallback& playCallback) {
  SoundObject* current = StopCurrentBGM(soundName);
  if (!current) {
    // The loop can be set only once the sound exists, hence in the callback, where it replaces the
    // one set at the start. Capturing by value keeps `playCallback` usable even after this call
    // has returned.
    SoundPlayerUtility::Play(SoundType::BGM, soundName, volume, pitch, [loop, playCallback](SoundObject* started) {
      if (started) started->SetLoopData(WholeClip(loop));
      if (playCallback) playCallback(started);
    });
    return;
  }
  Keep(current, volume, pitch, WholeClip(loop));
  if (playCallback) playCallback(current);
}

SoundObject* BGMPlayer::PlayClip(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch,
                                 std::optional<SoundData::Loop> loopData) {
  // Checked before StopCurrentBGM, so a null clip leaves the present music running.
  if (!clip) return nullptr;
  // The name decides, not the object: another clip of the same name counts as the music already
  // playing.
  if (SoundObject* current = StopCurrentBGM(clip->name())) {
    Keep(current, volume, pitch, loopData);
    return current;
  }
  return SoundPlayerUtility::Play(SoundType::BGM, std::move(clip), volume, pitch, loopData);
}

SoundObject* BGMPlayer::Play(std::shared_ptr<engine::AudioClip> clip, bool loop, float volume, float pitch) {
  return PlayClip(std::move(clip), volume, pitch, WholeClip(loop));
}

SoundObject* BGMPlayer::Play(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch,
                             std::optional<SoundData::Loop> loopData) {
  return PlayClip(std::move(clip), volume, pitch, loopData);
}

}  // namespace Vantic::Sound
