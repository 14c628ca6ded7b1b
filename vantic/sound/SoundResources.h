#pragma once
// The few services the sound code takes from the library's resources layer: empty scene objects
// from the object manager and clip loads through the resource loader (which also serves
// registered bundles). Kept in one place so the sound code names them once.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace Vantic::Sound::SoundResources {

/// A new empty object named `name` under `parent` (a root when null): local position and
/// rotation zero, scale one, and the parent's layer when that is not 0.
engine::GameObject* CreateObject(const std::string& name, engine::Transform* parent);

using ClipLoaded = std::function<void(std::shared_ptr<engine::AudioClip>)>;
/// Loads the audio clip at resource `path`; `done` receives it (null when missing). Packaged
/// resources load at once, before this returns; a bundle's clip arrives on a later frame.
void LoadClip(const std::string& path, const ClipLoaded& done);

/// The folder of files shipped beside the packaged resources (cue sheets would live there).
std::string StreamingAssetsPath();

}  // namespace Vantic::Sound::SoundResources
