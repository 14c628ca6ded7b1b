#include "game/api/AccessSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/api/AccessErrorModal.h"
#include "game/api/AccessRetryModal.h"
#include "game/api/ApiAccess.h"
#include "game/api/AppAccessLoader.h"
#include "game/menus/DialogLook.h"
#include "vantic/dialog/DialogContainer.h"
#include "vantic/net/AccessManager.h"

AccessSystem::Parts AccessSystem::Build(engine::GameObject& root) {
  Parts parts;
  root.AddComponent<Vantic::AccessManager>();
  root.AddComponent<ApiAccess>();
  parts.loader = AppAccessLoader::Create(root.transform());

  engine::Canvas* canvas = DialogLook::CreateCanvas("AccessDialogs", DIALOG_SORTING, root.transform());
  engine::GameObject* background = DialogLook::CreateBackground(canvas->transform());
  parts.errorModal = AccessErrorModal::Create(canvas->transform());
  parts.retryModal = AccessRetryModal::Create(canvas->transform());
  // The container registers its list when it wakes: fill the list first, whether or not a scene
  // builder is running (outside one, a component on an active object wakes at once).
  auto* holder = engine::GameObject::Create("DialogContainer", canvas->transform());
  holder->SetActive(false);
  auto* container = holder->AddComponent<Vantic::Dialog::DialogContainer>();
  container->background = background;
  container->dialogList = {parts.errorModal, parts.retryModal};
  container->OnValidate();
  holder->SetActive(true);
  return parts;
}
