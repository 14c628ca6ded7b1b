/*
 * Puts a stable scene object in front of a replaceable model. Without one, before Initialize or
 * after OnDestroy, setters do nothing and getters give neutral values such as volume 0, pitch 1
 * and priority 128. LateUpdate lets the model notice the end of its clip. Stop, Fade and
 * LateUpdate work on a local shared_ptr, because an event handler they trigger may replace model_
 * while the old model is still running.
 */
#include "vantic/sound/SoundObject.h"

namespace Vantic::Sound {

float SoundObject::Volume() const { return model_ ? model_->Volume() : 0.0f; }
void SoundObject::SetVolume(float volume) {
  if (model_) model_->SetVolume(volume);
}
float SoundObject::Pitch() const { return model_ ? model_->Pitch() : 1.0f; }
void SoundObject::SetPitch(float pitch) {
  if (model_) model_->SetPitch(pitch);
}
int SoundObject::Priority() const { return model_ ? model_->Priority() : 128; }
void SoundObject::SetPriority(int priority) {
  if (model_) model_->SetPriority(priority);
}
std::shared_ptr<engine::AudioClip> SoundObject::Clip() const { return model_ ? model_->Clip() : nullptr; }
void SoundObject::SetClip(std::shared_ptr<engine::AudioClip> clip) {
  if (model_) model_->SetClip(std::move(clip));
}
std::string SoundObject::ClipName() const { return model_ ? model_->ClipName() : std::string(); }
void SoundObject::SetClipName(const std::string& name) {
  if (model_) model_->SetClipName(name);
}
std::optional<SoundData::Loop> SoundObject::LoopData() const {
  return model_ ? model_->LoopData() : std::nullopt;
}
void SoundObject::SetLoopData(std::optional<SoundData::Loop> loop) {
  if (model_) model_->SetLoopData(loop);
}
bool SoundObject::IsPlaying() const { return model_ && model_->IsPlaying(); }
bool SoundObject::IsValid() const { return model_ && model_->IsValid(); }

// The reference belongs to the current model, so subscriptions do not carry over to the next use
// and must be made again after each Initialize.
SoundObject::SoundEvent& SoundObject::OnStopped() { return model_ ? model_->OnStopped() : detached_; }
SoundObject::SoundEvent& SoundObject::OnFadeFinished() { return model_ ? model_->OnFadeFinished() : detached_; }

void SoundObject::Initialize(std::shared_ptr<ISoundModel> model) {
  model_ = std::move(model);
  if (model_) model_->Initialize(this);
}

void SoundObject::Pause() {
  if (model_) model_->Pause();
}
void SoundObject::Resume() {
  if (model_) model_->Resume();
}
void SoundObject::Stop() {
  if (auto m = model_) m->Stop(this);  // held: a stop handler may give this object a new model
}
void SoundObject::FadeIn(float duration) {
  // The fade starts from the volume it finds, so the 0 has to be set first; with a duration of 2
  // the volume is about 0.5 after one second.
  SetVolume(0.0f);
  Fade(duration, 1.0f);
}
void SoundObject::FadeOut(float duration) { Fade(duration, 0.0f); }
void SoundObject::Fade(float duration, float targetVolume) {
  // A duration of 0 finishes inside this call, so FadeOut(0) on an active object has already
  // stopped the sound on return.
  if (auto m = model_) m->Fade(this, duration, targetVolume);
}
void SoundObject::CancelFade() {
  if (model_) model_->CancelFade(this);
}

void SoundObject::Play() {
  if (model_) model_->Play();
}
float SoundObject::MasterVolume() const { return model_ ? model_->MasterVolume() : 0.0f; }
void SoundObject::SetMasterVolume(float volume) {
  if (model_) model_->SetMasterVolume(volume);
}

void SoundObject::LateUpdate() {
  if (auto m = model_) m->FrameCheck(this);
}

void SoundObject::OnApplicationPause(bool paused) {
  if (model_) model_->ApplicationPause(paused);
}

void SoundObject::OnDestroy() {
  // Drops the subscribers without raising OnStopped, so neither the manager nor the channel is
  // told; they find the loss through their null references.
  if (model_) model_->Dispose();
  model_.reset();
}

}  // namespace Vantic::Sound
