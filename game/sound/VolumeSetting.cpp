/*
 * Reads both volumes through the installed loader, bounds each one and passes it to its player;
 * the loader is shared by all instances.
 */
#include "game/sound/VolumeSetting.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "vantic/sound/BGMPlayer.h"
#include "vantic/sound/SEPlayer.h"

namespace {
// Stored preferences are outside input: a damaged value must not silence the game for good.
float Checked(float v, const char* what) {
  // This test must come before the clamp: NaN would pass through it unchanged, and minus infinity
  // would become 0, which is silence.
  if (!std::isfinite(v)) {
    engine::Debug::LogWarningFormat("stored {} volume is not a number; full volume is used", what);
    return VolumeSetting::MaxVolume;
  }
  return std::clamp(v, 0.0f, VolumeSetting::MaxVolume);
}
}  // namespace

void VolumeSetting::SetVolumeLoader(VolumeLoader loader) { loader_ = std::move(loader); }

void VolumeSetting::ApplyStoredVolumes() {
  StoredVolumes v = loader_ ? loader_() : StoredVolumes{};
  Vantic::Sound::BGMPlayer::SetVolume(Checked(v.bgm, "music"));
  Vantic::Sound::SEPlayer::SetVolume(Checked(v.se, "effect"));
}

void VolumeSetting::Start() { ApplyStoredVolumes(); }
