/*
 * Tracks the sounds started on this channel and keeps their channel volume equal to its own. Play
 * sets the volume, starts the sound, lists it and subscribes to its stop; OnSoundStopped undoes
 * the listing and the subscription. m_PlayList and stopTokens_ therefore have to change together.
 * Sounds destroyed without a stop leave null references, which Prune removes before the list is
 * counted or walked.
 */
#include "vantic/sound/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "vantic/sound/SoundObject.h"

namespace Vantic::Sound {

void SoundPlayer::Prune() const {
  if (std::erase_if(m_PlayList, [](const engine::Ref<SoundObject>& r) { return !r; }) == 0) return;
  // A destroyed sound never reports its stop: forget its subscription too.
  std::unordered_map<int, int> kept;
  // A dead reference can no longer tell its instance id, so the tokens of the survivors are
  // collected instead of erasing the lost ones.
  for (auto& r : m_PlayList)
    if (auto it = stopTokens_.find(r->GetInstanceID()); it != stopTokens_.end()) kept.insert(*it);
  stopTokens_ = std::move(kept);
}

const std::vector<engine::Ref<SoundObject>>& SoundPlayer::PlayList() const {
  Prune();
  return m_PlayList;
}

void SoundPlayer::SetVolume(float volume) {
  // A NaN would pass through std::clamp unchanged and reach every sound; infinities are refused
  // here too rather than clamped.
  if (!std::isfinite(volume)) {
    engine::Debug::LogWarningFormat("channel {}: volume is not a number; kept at {}",
                                    gameObject() ? gameObject()->name() : "?", m_Volume);
    return;
  }
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (engine::Mathf::Approximately(volume, m_Volume)) return;
  m_Volume = volume;
  // The loop below dereferences without a null check and relies on this.
  Prune();
  for (auto& r : m_PlayList) static_cast<SoundPrivate::ISoundObject&>(*r).SetMasterVolume(m_Volume);
}

void SoundPlayer::SetSoundLimit(int limit) {
  m_SoundLimit = std::max(0, limit);
  Prune();
  if (m_SoundLimit == 0 || static_cast<int>(m_PlayList.size()) <= m_SoundLimit) return;
  // Each stop takes its sound off the list, so walk a copy.
  auto oldest = m_PlayList;
  // Keeps the front of the list: with five sounds and a limit of 2, the first three are stopped.
  oldest.resize(m_PlayList.size() - static_cast<size_t>(m_SoundLimit));
  for (auto& r : oldest)
    if (auto* s = r.Get()) s->Stop();
}

void SoundPlayer::PauseAll() {
  auto list = PlayList();
  for (auto& r : list)
    if (auto* s = r.Get()) s->Pause();
}

void SoundPlayer::ResumeAll() {
  auto list = PlayList();
  for (auto& r : list)
    if (auto* s = r.Get()) s->Resume();
}

void SoundPlayer::StopAll() {
  // PlayList() returns the member itself, which each stop shrinks through OnSoundStopped, so this
  // has to be a copy.
  auto list = PlayList();
  for (auto& r : list)
    if (auto* s = r.Get()) s->Stop();
}

void SoundPlayer::Play(SoundObject* obj) {
  if (!obj) return;
  auto& priv = static_cast<SoundPrivate::ISoundObject&>(*obj);
  // Set before the start, since a fresh model has channel volume 1 and would otherwise begin too
  // loud on a lowered channel.
  priv.SetMasterVolume(m_Volume);
  priv.Play();
  Prune();
  m_PlayList.emplace_back(obj);
  obj->transform()->SetParent(transform(), false);
  engine::Ref<SoundPlayer> self(this);
  stopTokens_[obj->GetInstanceID()] = obj->OnStopped().Add([self](SoundObject* s) {
    if (auto* p = self.Get()) p->OnSoundStopped(s);
  });
  // Paused sounds count as well. Exceeding a limit of at least 1 means two or more entries, so the
  // front is not the sound just added.
  if (m_SoundLimit > 0 && static_cast<int>(m_PlayList.size()) > m_SoundLimit)
    if (auto* oldest = m_PlayList.front().Get()) oldest->Stop();  // the newest always survives
}

void SoundPlayer::OnSoundStopped(SoundObject* obj) {
  if (!obj) return;
  auto it = stopTokens_.find(obj->GetInstanceID());
  if (it == stopTokens_.end()) return;  // not subscribed: already handled
  obj->OnStopped().Remove(it->second);
  stopTokens_.erase(it);
  std::erase_if(m_PlayList, [obj](const engine::Ref<SoundObject>& r) { return !r || r.Get() == obj; });
}

}  // namespace Vantic::Sound
