#include "vantic/sound/SoundResources.h"

#include <fmt/format.h>

#include "engine/resources/Resources.h"

namespace Vantic::Sound::SoundResources {

engine::GameObject* CreateObject(const std::string& name, engine::Transform* parent) {
  auto* go = engine::GameObject::Create(name, parent);
  auto* t = go->transform();
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalEulerAngles({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
  if (parent && parent->gameObject() && parent->gameObject()->layer() != 0) go->SetLayer(parent->gameObject()->layer());
  return go;
}

void LoadClip(const std::string& path, const ClipLoaded& done) {
  auto clip = engine::Resources::Load<engine::AudioClip>(path);
  if (done) done(std::move(clip));
}

std::shared_ptr<engine::JsonAsset> LoadSettings(const std::string& name) {
  return engine::Resources::Load<engine::JsonAsset>(fmt::format("_Vantic/{}", name));
}

std::string StreamingAssetsPath() {
  auto root = engine::Resources::root();
  if (root.empty()) return "StreamingAssets";
  return (root.parent_path() / "StreamingAssets").generic_string();
}

}  // namespace Vantic::Sound::SoundResources
