#include "game/menus/VolumeSettingDialog.h"

#include "engine/ui/Slider.h"
#include "game/data/PrefsData.h"
#include "vantic/sound/BGMPlayer.h"
#include "vantic/sound/SEPlayer.h"

void VolumeSettingDialog::LoadSliders() {
  // A scene builder wires the sliders after the component is created; whichever of the creation
  // and first-frame steps first sees them gives them the stored volumes.
  if (loaded_ || !bgmSlider || !seSlider) return;
  PrefsData::LoadUserVolume();
  bgmSlider->SetValueWithoutNotify(PrefsData::BgmVolume());
  seSlider->SetValueWithoutNotify(PrefsData::SeVolume());
  loaded_ = true;
}

void VolumeSettingDialog::Awake() {
  LoadSliders();
  SingleButtonDialog::Awake();
}

void VolumeSettingDialog::Start() {
  LoadSliders();
  if (auto* s = bgmSlider.Get()) s->onValueChanged().AddListener([](float v) { Vantic::Sound::BGMPlayer::SetVolume(v); });
  if (auto* s = seSlider.Get()) s->onValueChanged().AddListener([](float v) { Vantic::Sound::SEPlayer::SetVolume(v); });
  SingleButtonDialog::Start();
}

void VolumeSettingDialog::Hide() {
  // Stored on every hide once the player could have moved a slider; the hide every dialog runs
  // at creation writes nothing (a first start that is declined leaves no file behind).
  if (loaded_ && showRequested_) PrefsData::SetUserVolume(bgmSlider ? bgmSlider->value() : PrefsData::BgmVolume(),
                                        seSlider ? seSlider->value() : PrefsData::SeVolume());
  SingleButtonDialog::Hide();
}
