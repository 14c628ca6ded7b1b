#pragma once
// The sound engine: makes sound objects (recycled through a pool), hands them to one channel per
// sound type and measures the real time that fades run on. Exactly one lives on a persistent
// object of the system scene; it is looked up, never created on demand.
//
//   auto* s = SoundManager::Play("SE", clip);      // a SoundObject, or null without a clip
//   SoundManager::Instance()->GetPlayer("BGM")->SetVolume(0.5f);
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "vantic/core/SingletonComponent.h"
#include "vantic/sound/SoundData.h"

namespace Vantic::Sound {

class ISoundModel;
class SoundObject;
class SoundPlayer;

class SoundManager final : public Vantic::SingletonComponent<SoundManager> {
 public:
  /// Real (unscaled) seconds between the last two frames; 0 without a manager.
  static float realDeltaTime();

  /// Plays `clip` on the channel of `type` (created on first use) with the given priority
  /// (clamped to 0..255) and loop region; null without a clip or without a manager.
  static SoundObject* Play(const std::string& type, std::shared_ptr<engine::AudioClip> clip, int priority = 255,
                           std::optional<SoundData::Loop> loopData = std::nullopt);
  /// The cue-sheet form: cue sheets belong to an outside middleware this game does not include,
  /// so this always answers null.
  static SoundObject* Play(const std::string& type, const std::string& filePath, const std::string& sheetName,
                           const std::string& cueName, int priority = 255,
                           std::optional<SoundData::Loop> loopData = std::nullopt);

  /// The channel of `type`, created on first request.
  SoundPlayer* GetPlayer(const std::string& type);
  /// A sound object for `model`: taken from the pool (renamed, reactivated) or made anew.
  SoundObject* CreateSoundObject(const std::string& name, std::shared_ptr<ISoundModel> model);
  /// Handler of each sound's OnStopped: puts it back into the pool, once.
  void OnStoppedSoundObject(SoundObject* obj);

  /// Idle sound objects waiting in the pool.
  size_t pooledCount() const;
  /// The object "Pool" that parents idle sound objects.
  engine::Transform* poolRoot() const { return m_SoundObjectPoolRoot.Get(); }

  void Awake() override;
  void Update() override;

 private:
  std::map<std::string, engine::Ref<SoundPlayer>> m_PlayerList;
  std::vector<engine::Ref<SoundObject>> m_SoundObjectPool;  // a stack: last in, first out
  engine::Ref<engine::Transform> m_SoundObjectPoolRoot;
  float m_RealDeltaTime = 0;
  double m_PrevElapsedTime = 0;
  std::unordered_map<int, int> stopTokens_;  // sound's instance id → its OnStopped subscription
};

}  // namespace Vantic::Sound
