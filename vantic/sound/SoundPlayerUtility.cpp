/*
 * Turns a sound type and name into a started sound. Play by name looks the entry up in
 * SoundSetting and branches on its kind: a Reference entry starts the clip it holds, a Resource
 * entry goes through LoadAndPlay, and an unlisted name is treated as a file. Both clip routes meet
 * in the clip overload of Play, which asks SoundManager to start the sound with the group's
 * priority. No state is kept here. The callback may run before Play returns or on a later frame,
 * depending on how the clip loads.
 */
#include "vantic/sound/SoundPlayerUtility.h"

#include <fmt/format.h>

#include "vantic/sound/SoundManager.h"
#include "vantic/sound/SoundObject.h"
#include "vantic/sound/SoundPlayer.h"
#include "vantic/sound/SoundResources.h"
#include "vantic/sound/SoundSetting.h"

namespace Vantic::Sound {

void SoundPlayerUtility::SetVolume(const std::string& soundType, float playerVolume) {
  if (SoundManager* m = SoundManager::Instance()) m->GetPlayer(soundType)->SetVolume(playerVolume);
}

void SoundPlayerUtility::Play(const std::string& soundType, const std::string& soundName, float volume, float pitch,
                              const PlayCallback& playCallback) {
  const SoundData* data = SoundSetting::GetSoundData(soundType, soundName);
  if (!data) {
    // An unlisted name has no catalogue entry to take a loop region from, so it is passed none.
    LoadAndPlay(soundType, soundName, volume, pitch, std::nullopt, playCallback);
    return;
  }
  // Copied: playing may replace the catalogue (a first load) and with it the entry.
  const SoundData d = *data;
  // Stays empty unless isLoop is set, so a region authored on a sound that does not loop has no
  // effect.
  std::optional<SoundData::Loop> loop;
  if (d.isLoop) loop = d.loopData;
  switch (d.type) {
    case SoundData::DataType::Reference: {
      SoundObject* obj = Play(soundType, d.clip, volume, pitch, loop);
      if (playCallback) playCallback(obj);
      break;
    }
    case SoundData::DataType::Resource:
      LoadAndPlay(soundType, d.fileName, volume, pitch, loop, playCallback);
      break;
    case SoundData::DataType::ACB: {
      std::string name = d.SoundName();
      // With filePath "Cues" and name "Main" this gives the streaming folder followed by
      // "/Cues/Main.acb".
      std::string path = fmt::format("{}/{}/{}.acb", SoundResources::StreamingAssetsPath(), d.filePath, name);
      SoundObject* obj = Play(soundType, path, name, d.cueName, volume, pitch, loop);
      if (playCallback) playCallback(obj);
      break;
    }
    default:
      break;  // an unknown kind plays nothing and calls nobody back
  }
}

SoundObject* SoundPlayerUtility::Play(const std::string& soundType, std::shared_ptr<engine::AudioClip> clip,
                                      float volume, float pitch, std::optional<SoundData::Loop> loopData) {
  // A failed load arrives here as a null clip; LoadAndPlay then hands the null result to its
  // callback.
  if (!clip) return nullptr;
  const auto* group = SoundSetting::GetGroupData(soundType);
  // 255 is also the default priority of a group, so a type without a group is treated like one
  // that sets none.
  int priority = group ? group->priority : 255;
  SoundObject* obj = SoundManager::Play(soundType, std::move(clip), priority, loopData);
  if (!obj) return nullptr;
  obj->SetVolume(volume);
  obj->SetPitch(pitch);
  return obj;
}

SoundObject* SoundPlayerUtility::Play(const std::string& soundType, const std::string& filePath,
                                      const std::string& sheetName, const std::string& cueName, float /*volume*/,
                                      float /*pitch*/, std::optional<SoundData::Loop> loopData) {
  if (sheetName.empty()) return nullptr;
  const auto* group = SoundSetting::GetGroupData(soundType);
  int priority = group ? group->priority : 255;
  return SoundManager::Play(soundType, filePath, sheetName, cueName, priority, loopData);
}

std::shared_ptr<engine::AudioClip> SoundPlayerUtility::Preload(const std::string& soundType,
                                                               const std::string& soundName) {
  // The same look-up as Play: an unlisted name is a file of the group's folder.
  std::string fileName = soundName;
  if (const SoundData* data = SoundSetting::GetSoundData(soundType, soundName)) {
    // ResolveSounds has already tried to load this clip with the catalogue, so there is nothing to
    // fetch here.
    if (data->type == SoundData::DataType::Reference) return data->clip;
    if (data->type != SoundData::DataType::Resource) return nullptr;
    fileName = data->fileName;
  }
  // Shared with the callback: a bundle's clip calls back after this returns.
  auto loaded = std::make_shared<std::shared_ptr<engine::AudioClip>>();
  SoundResources::LoadClip(ResourcePath(soundType, fileName),
                           [loaded](std::shared_ptr<engine::AudioClip> clip) { *loaded = std::move(clip); });
  // Null when the clip is missing or has yet to arrive; a late arrival only fills the shared
  // holder, which the callback keeps alive.
  return *loaded;
}

std::string SoundPlayerUtility::ResourcePath(const std::string& soundType, const std::string& fileName) {
  std::string folder;
  if (const auto* group = SoundSetting::GetGroupData(soundType)) {
    folder = group->resourceDirectory;
    // "Sounds/SE" and "se_button" give "Sounds/SE/se_button"; an empty folder gets no slash, so
    // the name stays as it is.
    if (!folder.empty() && folder.back() != '/') folder += '/';
  }
  return folder + fileName;
}

void SoundPlayerUtility::LoadAndPlay(const std::string& soundType, const std::string& fileName, float volume,
                                     float pitch, std::optional<SoundData::Loop> loopData,
                                     const PlayCallback& playCallback) {
  // The lambda captures copies because it may run after this call has returned, when the reference
  // arguments could be gone.
  SoundResources::LoadClip(ResourcePath(soundType, fileName),
                           [soundType, volume, pitch, loopData, playCallback](std::shared_ptr<engine::AudioClip> clip) {
                             SoundObject* obj = Play(soundType, std::move(clip), volume, pitch, loopData);
                             if (playCallback) playCallback(obj);
                           });
}

}  // namespace Vantic::Sound
