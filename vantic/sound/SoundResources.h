#pragma once
// The few library services the sound code takes from the resources layer: empty scene objects
// made the object manager's way, clip loads by resource path, and the library's settings files.
// Kept in one place so the sound code does not care where they are implemented.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/resources/JsonAsset.h"

namespace Vantic::Sound::SoundResources {

/// A new empty object named `name` under `parent` (a root when null): local position and
/// rotation zero, scale one, and the parent's layer when that is not 0.
engine::GameObject* CreateObject(const std::string& name, engine::Transform* parent);

using ClipLoaded = std::function<void(std::shared_ptr<engine::AudioClip>)>;
/// Loads the audio clip at resource `path`; `done` receives it (null when missing). Packaged
/// resources load at once, before this returns.
void LoadClip(const std::string& path, const ClipLoaded& done);

/// The library's settings file "_Vantic/<name>" from the packaged resources, or null (warned).
std::shared_ptr<engine::JsonAsset> LoadSettings(const std::string& name);

/// The folder of files shipped beside the packaged resources (cue sheets would live there).
std::string StreamingAssetsPath();

}  // namespace Vantic::Sound::SoundResources
