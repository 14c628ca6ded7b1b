#include "vantic/sound/SoundModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "vantic/sound/SoundManager.h"
#include "vantic/sound/SoundObject.h"

namespace Vantic::Sound {

namespace {
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Loop bounds come from authored data: a value outside the int range must not become undefined
// behaviour when truncated to a sample index.
int TruncateToSamples(float v) {
  if (!std::isfinite(v)) return 0;
  constexpr auto kMax = static_cast<float>(std::numeric_limits<int>::max() / 2);
  return static_cast<int>(std::clamp(v, -kMax, kMax));
}
}  // namespace

void SoundModel::ApplyOutputVolume() {
  if (auto* src = m_AudioSource.Get()) src->SetVolume(m_Volume * m_MasterVolume);
}

void SoundModel::SetVolume(float volume) {
  m_Volume = Clamp01(volume);
  ApplyOutputVolume();
}

void SoundModel::SetMasterVolume(float volume) {
  m_MasterVolume = Clamp01(volume);
  ApplyOutputVolume();
}

float SoundModel::Pitch() const {
  auto* src = m_AudioSource.Get();
  return src ? src->pitch() : 1.0f;
}

void SoundModel::SetPitch(float pitch) {
  if (auto* src = m_AudioSource.Get()) src->SetPitch(pitch);
}

int SoundModel::Priority() const {
  auto* src = m_AudioSource.Get();
  return src ? src->priority() : 128;
}

void SoundModel::SetPriority(int priority) {
  if (auto* src = m_AudioSource.Get()) src->SetPriority(priority);
}

std::shared_ptr<engine::AudioClip> SoundModel::Clip() const {
  auto* src = m_AudioSource.Get();
  return src ? src->clip() : nullptr;
}

void SoundModel::SetClip(std::shared_ptr<engine::AudioClip> clip) {
  if (auto* src = m_AudioSource.Get()) src->SetClip(std::move(clip));
}

std::string SoundModel::ClipName() const {
  auto clip = Clip();
  return clip ? clip->name() : std::string();
}

void SoundModel::SetClipName(const std::string& name) {
  if (auto clip = Clip()) clip->SetName(name);
}

void SoundModel::SetLoopData(std::optional<SoundData::Loop> loop) {
  m_LoopData = loop;
  if (auto* src = m_AudioSource.Get()) src->SetLoop(m_LoopData.has_value());
}

void SoundModel::Initialize(SoundObject* obj) {
  if (!obj || !obj->gameObject()) return;
  auto* src = obj->gameObject()->GetComponent<engine::AudioSource>();
  if (!src) {
    src = obj->gameObject()->AddComponent<engine::AudioSource>();
    src->SetPlayOnAwake(false);
  }
  m_AudioSource = src;
  // A recycled source still holds its last use's pitch; this use starts at normal speed (clip,
  // priority and loop are set by every play anyway).
  src->SetPitch(1.0f);
  ApplyOutputVolume();
}

void SoundModel::ApplicationPause(bool pause) {
  m_ApplicationPause = pause;
  if (pause) return;
  // Coming back: restart the output at the same position, so the device picks the sound up
  // cleanly where it was.
  auto* src = m_AudioSource.Get();
  if (!src || !src->isPlaying()) return;
  int samples = src->timeSamples();
  src->Stop();
  src->SetTimeSamples(samples);
  src->Play();
}

void SoundModel::FrameCheck(SoundObject* obj) {
  if (m_ApplicationPause || m_PlayState != PlayState::Play) return;
  auto* src = m_AudioSource.Get();
  if (!src || !src->isPlaying()) {
    Stop(obj);  // played to its end (or lost its voice): stop and go back to the pool
    return;
  }
  if (!m_LoopData || engine::Mathf::Approximately(m_LoopData->start, m_LoopData->end)) return;
  if (m_LoopData->type == SoundData::Loop::Type::Sampling) {
    int start = TruncateToSamples(m_LoopData->start);
    int end = TruncateToSamples(m_LoopData->end);
    int pos = src->timeSamples();
    if (pos >= end) src->SetTimeSamples(pos + (start - end));
  } else {
    float t = src->time();
    // The overshoot is kept so the loop stays in time with the music.
    if (t >= m_LoopData->end) src->SetTime(m_LoopData->start + (t - m_LoopData->end));
  }
}

void SoundModel::Play() {
  m_PlayState = PlayState::Play;
  if (auto* src = m_AudioSource.Get()) src->Play();
}

void SoundModel::Pause() {
  m_PlayState = PlayState::Pause;
  if (auto* src = m_AudioSource.Get()) src->Pause();
}

void SoundModel::Resume() {
  if (m_PlayState != PlayState::Pause) return;
  Play();  // a paused source continues where it was
}

bool SoundModel::FadeRunning() const { return m_ExecRoutine && m_ExecRoutine.IsRunning(); }

void SoundModel::Stop(SoundObject* obj) {
  if (FadeRunning()) {
    engine::RoutineHandle fade = m_ExecRoutine;
    m_ExecRoutine = {};
    onFadeFinished_.Invoke(obj);  // a fade cut off by the stop still ends for its listeners
    if (obj) obj->StopCoroutine(fade);
  }
  m_PlayState = PlayState::Stop;
  if (auto* src = m_AudioSource.Get()) {
    src->Stop();
    src->SetClip(nullptr);
  }
  onStopped_.Invoke(obj);
}

void SoundModel::CancelFade(SoundObject* obj) {
  if (!FadeRunning()) return;
  engine::RoutineHandle fade = m_ExecRoutine;
  m_ExecRoutine = {};
  if (obj) obj->StopCoroutine(fade);
}

void SoundModel::Fade(SoundObject* obj, float duration, float targetVolume) {
  CancelFade(obj);  // a replaced fade does not report an end
  if (!obj || !obj->gameObject() || !obj->gameObject()->activeInHierarchy()) return;  // a pooled sound
  engine::RoutineHandle h = obj->StartCoroutine(FadeRoutine(obj, duration, targetVolume));
  // A fade with nothing to do has already finished inside StartCoroutine.
  if (h.IsRunning()) m_ExecRoutine = h;
}

engine::Routine SoundModel::FadeRoutine(SoundObject* obj, float duration, float targetVolume) {
  return FadeSteps(shared_from_this(), engine::Ref<SoundObject>(obj), duration, targetVolume);
}

engine::Routine SoundModel::FadeSteps(std::shared_ptr<SoundModel> self, engine::Ref<SoundObject> obj, float duration,
                                      float targetVolume) {
  float elapsed = 0;
  const float first = self->m_Volume;
  while (elapsed < duration) {
    auto* src = self->m_AudioSource.Get();
    if (src && src->isPlaying()) {  // a paused sound holds its fade
      elapsed += SoundManager::realDeltaTime();
      // Not limited to the target on the last step: the setter clamps to 0..1.
      self->SetVolume(first + (targetVolume - first) * (1.0f - (duration - elapsed) / duration));
    }
    co_await engine::NextFrame();
  }
  self->SetVolume(targetVolume);
  self->m_ExecRoutine = {};
  self->onFadeFinished_.Invoke(obj.Get());
  if (engine::Mathf::Approximately(targetVolume, 0.0f)) self->Stop(obj.Get());
}

void SoundModel::Dispose() {
  onStopped_.Clear();
  onFadeFinished_.Clear();
}

}  // namespace Vantic::Sound
