#pragma once
// A channel: the sounds of one sound type, with a shared volume and a limit on how many play at
// once. It lists its sounds (oldest first) but does not own them; the sound manager does.
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "vantic/sound/SoundPrivate.h"

namespace Vantic::Sound {

class SoundObject;

class SoundPlayer final : public engine::Behaviour, public SoundPrivate::ISoundPlayer {
 public:
  /// The channel volume, 0..1 (initially 1).
  float Volume() const { return m_Volume; }
  /// Stores the volume and hands it to every sound on the channel (nothing when unchanged).
  void SetVolume(float volume);
  /// Most sounds at once; 0 = no limit.
  int SoundLimit() const { return m_SoundLimit; }
  /// A negative limit becomes 0; a limit below the current count stops the oldest sounds.
  void SetSoundLimit(int limit);
  /// The sounds on the channel in the order they started, oldest first.
  const std::vector<engine::Ref<SoundObject>>& PlayList() const;

  void PauseAll();
  void ResumeAll();
  void StopAll();
  /// Handler of each listed sound's OnStopped: takes it off the list, once.
  void OnSoundStopped(SoundObject* obj);

 private:
  void Play(SoundObject* obj) override;
  /// Drops entries whose sound object was destroyed without stopping.
  void Prune() const;

  int m_SoundLimit = 0;
  mutable std::vector<engine::Ref<SoundObject>> m_PlayList;
  float m_Volume = 1.0f;
  mutable std::unordered_map<int, int> stopTokens_;  // sound's instance id → its OnStopped subscription
};

}  // namespace Vantic::Sound
