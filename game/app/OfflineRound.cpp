/*
 * Registers the screens, then puts the sound and access managers on one new object that survives
 * scene loads.
 */
#include "game/app/OfflineRound.h"

#include "engine/core/GameObject.h"
#include "game/app/GameSetup.h"
#include "vantic/net/AccessManager.h"
#include "vantic/sound/SoundManager.h"

namespace Dewlets {

void PrepareOfflineRound() {
  RegisterScreens();
  auto* system = engine::GameObject::Create("System");
  engine::GameObject::DontDestroyOnLoad(system);
  system->AddComponent<Vantic::Sound::SoundManager>();
  system->AddComponent<Vantic::AccessManager>();
}

}  // namespace Dewlets
