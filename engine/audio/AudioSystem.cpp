/*
 * Owns the mixer and the output that drives it: the sound card if one opens, otherwise a null
 * output that OnBeginFrame advances by elapsed real time. Losing the card at run time switches to
 * the null output with the same mixer, so voices and their handles survive. paused_ and tap_ are
 * remembered here so that an output created later can take them over.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformEvents.h"

namespace engine {

namespace {
AudioSystem* g_current = nullptr;
}

AudioSystem::AudioSystem() : mixer_(std::make_unique<AudioMixer>()) {
  app_ = App::Current();
  g_current = this;
  // Starts the clock now, so the first frame does not advance the sounds by all the time that
  // passed before.
  lastClock_ = Time::realtimeAsDouble();
  bool headless = (app_ && app_->options().headless) || Platform::headless();
  if (!headless) {
    if (auto card = SdlAudioOutput::Open(*mixer_)) {
      deviceId_ = card->device();
      device_ = std::move(card);
    }
  }
  if (!device_) null_ = std::make_unique<NullAudioOutput>(*mixer_);
  if (!headless && !device_) Debug::LogWarning(
      "no sound card could be opened: sound plays silently on the null output; connect one, or pick another "
      "SDL audio driver with SDL_AUDIODRIVER");
  // A sound card unplugged mid-game: keep the game's sounds running (and ending) on the null output.
  listener_ = PlatformEvents::Events().Add([this](const SDL_Event& e) {
    if (e.type == SDL_AUDIODEVICEREMOVED && !e.adevice.iscapture && device_ && e.adevice.which == deviceId_) {
      Debug::LogWarning("the sound device was removed; sound continues on the null output");
      UseNullOutput();
    }
  });
}

AudioSystem::~AudioSystem() {
  // The listener captures `this`, so it is removed before anything it uses is torn down.
  PlatformEvents::Events().Remove(listener_);
  device_.reset();  // SDL's thread stops pulling before the mixer goes
  if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Find() {
  App* app = App::Current();
  if (!app) return nullptr;
  // The shortcut counts only if it belongs to the current App; otherwise that App is asked for its
  // own system, which may be null.
  if (g_current && g_current->app_ == app) return g_current;
  return app->GetSystem<AudioSystem>();
}

AudioSystem& AudioSystem::Require() {
  if (AudioSystem* s = Find()) return *s;
  return App::Require().GetOrAddSystem<AudioSystem>();
}

void AudioSystem::UseNullOutput() {
  // The card is closed first, so two outputs do not advance the same mixer at once.
  device_.reset();
  deviceId_ = 0;
  if (!null_) {
    null_ = std::make_unique<NullAudioOutput>(*mixer_);
    null_->SetPaused(paused_);
    null_->SetTap(tap_);
    lastClock_ = Time::realtimeAsDouble();
  }
}

void AudioSystem::SetOutputTap(NullAudioOutput::Tap tap) {
  tap_ = std::move(tap);
  if (null_) null_->SetTap(tap_);
}

void AudioSystem::OnBeginFrame() {
  bool paused = app_ && app_->applicationPaused();
  if (paused != paused_) {
    paused_ = paused;
    if (device_) device_->SetPaused(paused);
    if (null_) null_->SetPaused(paused);
  }
  // Real (unscaled, uncut) time, as a sound card would play it.
  double now = Time::realtimeAsDouble();
  double elapsed = now - lastClock_;
  // Updated even while a card is playing or output is paused, so that time is not made up later in
  // one jump.
  lastClock_ = now;
  if (null_) null_->Advance(elapsed);
}

}  // namespace engine
