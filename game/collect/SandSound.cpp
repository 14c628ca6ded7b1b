#include "game/collect/SandSound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/collect/CollectContoller.h"
#include "game/collect/SandManager.h"
#include "game/collect/SandModel.h"
#include "vantic/sound/SEPlayer.h"
#include "vantic/sound/SoundObject.h"
#include "vantic/sound/SoundPlayerUtility.h"
#include "vantic/sound/SoundType.h"

float SandSound::VolumeForSpeed(float meanSpeed) {
  float t = std::clamp((meanSpeed - STILL_SPEED) / (LOUD_SPEED - STILL_SPEED), 0.0f, 1.0f);
  // Eased at both ends: a few settling grains stay quiet, and a hard tilt does not jump.
  return MAX_VOLUME * t * t * (3 - 2 * t);
}

void SandSound::Awake() {
  // Decoded now, so the first slide of the round does not decode inside its frame.
  clip_ = Vantic::Sound::SoundPlayerUtility::Preload(Vantic::Sound::SoundType::SE, SOUND_NAME);
}

bool SandSound::playing() const {
  // A pooled sound object stolen by the channel limit may play another clip by now.
  return loop_ && loop_->IsPlaying() && loop_->Clip() == clip_;
}

float SandSound::MeanGrainSpeed() const {
  if (!round || !round->sandManager) return 0;
  float sum = 0;
  int n = 0;
  for (const auto& grain : round->sandManager->sands()) {
    if (!grain || !grain->rigidbody || !grain->gameObject()->activeInHierarchy()) continue;
    sum += grain->rigidbody->velocity().magnitude();
    ++n;
  }
  return n ? sum / static_cast<float>(n) : 0.0f;
}

void SandSound::LateUpdate() {
  const bool live = round && round->IsUpdate && !round->IsPause;
  const float target = live ? VolumeForSpeed(MeanGrainSpeed()) : 0.0f;
  const float seconds = !live ? STOP_FADEOUT_SEC : target > volume_ ? ATTACK_SEC : RELEASE_SEC;
  // Real time: the pause dialog may stop game time, and the fade must still run.
  const float dt = engine::Time::unscaledDeltaTime();
  const float step = seconds > 0 ? MAX_VOLUME * dt / seconds : MAX_VOLUME;
  volume_ = target > volume_ ? std::min(target, volume_ + step) : std::max(target, volume_ - step);

  if (volume_ <= 0.0f) {
    StopLoop();
    return;
  }
  if (!playing() && clip_) {
    // The whole clip loops (equal loop bounds).
    loop_ = Vantic::Sound::SEPlayer::Play(clip_, 0.0f, 1.0f, Vantic::Sound::SoundData::Loop{});
  }
  if (loop_) loop_->SetVolume(volume_);
}

void SandSound::StopLoop() {
  volume_ = 0;
  if (playing()) loop_->Stop();
  loop_.Reset();
}

void SandSound::OnDestroy() { StopLoop(); }
