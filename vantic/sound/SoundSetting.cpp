/*
 * Indexes the authored sound groups and answers look-ups by type and name. OnLoaded first builds
 * the index, which also loads referenced clips and resets unplayable loop regions, and then pushes
 * the channel limits, since ApplySetting walks the indexed types. The index stores positions in
 * the groups vector and its sounds, so adding, removing or reordering entries afterwards requires
 * OnAfterDeserialize to run again. The static look-ups go through Instance() and give null or an
 * empty list when there is no catalogue.
 */
#include "vantic/sound/SoundSetting.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/resources/Resources.h"
#include "vantic/sound/SoundManager.h"
#include "vantic/sound/SoundPlayer.h"

namespace Vantic::Sound {

void SoundSetting::SetInstance(std::shared_ptr<SoundSetting> setting) {
  if (setting) Hold(std::move(setting));
  else Unload();
}

std::vector<std::string> SoundSetting::GroupNames() {
  SoundSetting* s = Instance().get();
  return s ? s->groupOrder_ : std::vector<std::string>{};
}

const SoundSetting::SoundGroupData* SoundSetting::GetGroupData(const std::string& soundType) {
  SoundSetting* s = Instance().get();
  if (!s) return nullptr;
  auto it = s->m_SoundGroupData.find(soundType);
  return it == s->m_SoundGroupData.end() ? nullptr : &s->groups[it->second];
}

const SoundData* SoundSetting::GetSoundData(const std::string& soundType, const std::string& soundName) {
  SoundSetting* s = Instance().get();
  if (!s) return nullptr;
  auto g = s->m_SoundData.find(soundType);
  if (g == s->m_SoundData.end()) return nullptr;
  auto it = g->second.find(soundName);
  if (it == g->second.end()) return nullptr;
  // Points into the catalogue's own vectors, so a caller that may trigger a replacement must copy
  // the entry first.
  return &s->groups[it->second.group].sounds[it->second.sound];
}

void SoundSetting::ApplySetting() const {
  SoundManager* manager = SoundManager::Instance();
  if (!manager) return;
  for (const std::string& type : groupOrder_) {
    const SoundGroupData& g = groups[m_SoundGroupData.at(type)];
    // A limit of 0 or less is not pushed, so the channel keeps whatever limit it already had.
    if (g.soundLimit > 0) manager->GetPlayer(g.type)->SetSoundLimit(g.soundLimit);
  }
}

void SoundSetting::OnLoaded() {
  OnAfterDeserialize();
  ApplySetting();
}

void SoundSetting::ResolveSounds() {
  for (SoundGroupData& g : groups) {
    for (SoundData& d : g.sounds) {
      // A referenced clip ships with the catalogue in the packaged resources, so it is there
      // at once (never a bundle load that would answer after the catalogue might be gone).
      if (d.type == SoundData::DataType::Reference && !d.clip && !d.clipPath.empty())
        d.clip = engine::Resources::Load<engine::AudioClip>(d.clipPath);
      // Authored regions are outside input: one that cannot be played as a region loops the
      // whole clip instead of jumping about.
      SoundData::Loop& l = d.loopData;
      // The finite checks come first because comparisons with NaN are false and would let it
      // through. A region 5..3 is bad, while 0..0 passes because start and end are equal.
      bool bad = !std::isfinite(l.start) || !std::isfinite(l.end) || l.start < 0 ||
                 (l.end < l.start && !engine::Mathf::Approximately(l.start, l.end));
      if (d.isLoop && bad) {
        engine::Debug::LogWarningFormat("loop region {}..{} of sound {} ({}) cannot be played; the whole clip loops",
                                        l.start, l.end, d.SoundName(), g.type);
        l = SoundData::Loop{};
      }
    }
  }
}

void SoundSetting::OnAfterDeserialize() {
  m_SoundGroupData.clear();
  m_SoundData.clear();
  groupOrder_.clear();
  // Runs over all groups, including duplicates that the loop below leaves out of the index.
  ResolveSounds();
  for (size_t gi = 0; gi < groups.size(); ++gi) {
    const SoundGroupData& g = groups[gi];
    if (m_SoundGroupData.count(g.type)) {
      engine::Debug::LogWarningFormat("重複したサウンドグループ名が存在します。name={}", g.type);
      // Skips the whole group, so the sounds of a duplicate are not merged into the first group of
      // that type.
      continue;
    }
    m_SoundGroupData.emplace(g.type, gi);
    groupOrder_.push_back(g.type);
    for (size_t si = 0; si < g.sounds.size(); ++si) {
      auto& names = m_SoundData[g.type];  // made with the first sound: a group without sounds has none
      std::string name = g.sounds[si].SoundName();
      // A sound without a name cannot be looked up, and indexing it would make a second unnamed
      // one count as a duplicate.
      if (name.empty()) continue;
      if (names.count(name)) {
        engine::Debug::LogWarningFormat("重複したサウンド名が存在します。type={} name={}", g.type, name);
        continue;
      }
      names.emplace(std::move(name), SoundRef{gi, si});
    }
  }
}

}  // namespace Vantic::Sound
