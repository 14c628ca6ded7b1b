#include "vantic/sound/SoundResources.h"

#include "vantic/data/FileAccessor.h"
#include "vantic/resources/ObjectManager.h"
#include "vantic/resources/UResources.h"

namespace Vantic::Sound::SoundResources {

engine::GameObject* CreateObject(const std::string& name, engine::Transform* parent) {
  return Vantic::ObjectManager::Create(name, parent);
}

void LoadClip(const std::string& path, const ClipLoaded& done) {
  // Packaged resources are loaded at once; a path registered to a bundle calls back later.
  Vantic::UResources::Load<engine::AudioClip>(
      path, [done](const std::string&, std::shared_ptr<engine::AudioClip> clip) {
        if (done) done(std::move(clip));
      },
      true);
}

std::string StreamingAssetsPath() { return Vantic::FileAccessor::StreamingAssetsPath(); }

}  // namespace Vantic::Sound::SoundResources
