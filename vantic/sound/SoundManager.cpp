/*
 * Turns a play request into a running sound: it takes or builds a sound object, gives it a fresh
 * model, loads it with clip, priority and loop, then lets the channel of its type start it. When
 * the sound stops, the OnStopped handler unsubscribes and parks the object for a later request. An
 * entry in stopTokens_ marks a sound object as in use, which keeps one stop from parking it twice.
 * Update measures the frame time that fades read through realDeltaTime.
 */
#include "vantic/sound/SoundManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "vantic/sound/SoundModel.h"
#include "vantic/sound/SoundObject.h"
#include "vantic/sound/SoundPlayer.h"
#include "vantic/sound/SoundResources.h"
#include "vantic/sound/SoundSetting.h"

namespace Vantic::Sound {

float SoundManager::realDeltaTime() {
  SoundManager* m = Instance();
  return m ? m->m_RealDeltaTime : 0.0f;
}

void SoundManager::Awake() {
  SingletonComponent<SoundManager>::Awake();
  if (Instance() != this) return;  // a duplicate loses its component
  m_SoundObjectPoolRoot = SoundResources::CreateObject("Pool", transform())->transform();
  // Fades measure from here; the first frame's delta is then the time since this moment, not
  // the whole time since start-up.
  m_PrevElapsedTime = engine::Time::realtimeAsDouble();
  m_RealDeltaTime = 0;
  if (SoundSetting::IsLoaded()) SoundSetting::Instance()->ApplySetting();
}

void SoundManager::Update() {
  double now = engine::Time::realtimeAsDouble();
  // Subtract as doubles and narrow only the small difference: after 100000 seconds a float clock
  // could step by no less than about 0.008 seconds.
  m_RealDeltaTime = static_cast<float>(now - m_PrevElapsedTime);
  m_PrevElapsedTime = now;
}

SoundObject* SoundManager::Play(const std::string& type, std::shared_ptr<engine::AudioClip> clip, int priority,
                                std::optional<SoundData::Loop> loopData) {
  if (!clip) return nullptr;
  SoundManager* m = Instance();
  if (!m) {
    engine::Debug::LogErrorFormat("no SoundManager is loaded; {} ({}) is not played", clip->name(), type);
    return nullptr;
  }
  // A new model for each play starts at volume 1 with no subscribers, so nothing set during the
  // object's last use carries over.
  auto model = std::make_shared<SoundModel>();
  SoundObject* obj = m->CreateSoundObject(clip->name(), model);
  obj->SetClip(std::move(clip));
  obj->SetPriority(std::clamp(priority, 0, 255));
  obj->SetLoopData(loopData);
  static_cast<SoundPrivate::ISoundPlayer&>(*m->GetPlayer(type)).Play(obj);
  return obj;
}

SoundObject* SoundManager::Play(const std::string& /*type*/, const std::string& /*filePath*/,
                                const std::string& /*sheetName*/, const std::string& /*cueName*/, int /*priority*/,
                                std::optional<SoundData::Loop> /*loopData*/) {
  return nullptr;
}

SoundPlayer* SoundManager::GetPlayer(const std::string& type) {
  // The entry of a destroyed channel gives null here; the code below then replaces it with a new
  // channel, which starts at volume 1 without a limit.
  if (auto it = m_PlayerList.find(type); it != m_PlayerList.end())
    if (auto* p = it->second.Get()) return p;
  auto* player = SoundResources::CreateObject(type, transform())->AddComponent<SoundPlayer>();
  m_PlayerList[type] = player;
  return player;
}

SoundObject* SoundManager::CreateSoundObject(const std::string& name, std::shared_ptr<ISoundModel> model) {
  SoundObject* obj = nullptr;
  while (!obj && !m_SoundObjectPool.empty()) {
    obj = m_SoundObjectPool.back().Get();  // null when it was destroyed while parked
    m_SoundObjectPool.pop_back();
  }
  if (obj) {
    obj->gameObject()->SetName(name);
    obj->gameObject()->SetActive(true);
  } else {
    obj = SoundResources::CreateObject(name, nullptr)->AddComponent<SoundObject>();
  }
  obj->Initialize(std::move(model));
  engine::Ref<SoundManager> self(this);
  // Must follow Initialize, because OnStopped() returns the event of the current model;
  // subscribing earlier would attach to the previous one.
  stopTokens_[obj->GetInstanceID()] = obj->OnStopped().Add([self](SoundObject* s) {
    if (auto* m = self.Get()) m->OnStoppedSoundObject(s);
  });
  return obj;
}

void SoundManager::OnStoppedSoundObject(SoundObject* obj) {
  if (!obj) return;
  auto it = stopTokens_.find(obj->GetInstanceID());
  if (it == stopTokens_.end()) return;  // already back in the pool
  obj->OnStopped().Remove(it->second);
  stopTokens_.erase(it);
  m_SoundObjectPool.emplace_back(obj);
  obj->transform()->SetParent(m_SoundObjectPoolRoot.Get(), false);
  obj->gameObject()->SetActive(false);
}

// Counts live references only, since sounds destroyed while parked stay in the vector until
// CreateSoundObject pops them.
size_t SoundManager::pooledCount() const {
  return static_cast<size_t>(
      std::count_if(m_SoundObjectPool.begin(), m_SoundObjectPool.end(), [](const auto& r) { return bool(r); }));
}

}  // namespace Vantic::Sound
