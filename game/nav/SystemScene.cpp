#include "game/nav/SystemScene.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/nav/FadeController.h"
#include "game/fade/FadeIris.h"
#include "game/fade/FadeManager.h"
#include "game/nav/Initialize.h"
#include "game/nav/SceneChanger.h"
#include "game/nav/SceneController.h"
#include "game/sound/VolumeSetting.h"
#include "vantic/core/DontDestroy.h"
#include "vantic/sound/SoundManager.h"

namespace {

std::vector<std::pair<std::string, SystemScene::ManagerBuilder>>& Managers() {
  static std::vector<std::pair<std::string, SystemScene::ManagerBuilder>> m;
  return m;
}

// A root object that survives every later load (DontDestroy on an active root).
engine::GameObject* PersistentRoot(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->AddComponent<Vantic::DontDestroy>();
  return go;
}

void BuildSystemScene(engine::Scene) {
  // The fade: a full-screen image whose material draws the closing iris, on a canvas over
  // everything. The canvas is off while no fade runs; the managers sit on an active parent.
  engine::GameObject* fadeRoot = PersistentRoot("FadeManager");
  engine::GameObject* canvasObject = engine::GameObject::Create("FadeCanvas", fadeRoot->transform());
  canvasObject->AddComponent<engine::RectTransform>();
  auto* fadeCanvas = canvasObject->AddComponent<engine::Canvas>();
  fadeCanvas->SetSortingOrder(SystemScene::FADE_SORTING);
  canvasObject->AddComponent<engine::CanvasScaler>();
  engine::GameObject* imageObject = engine::GameObject::Create("FadeImage", canvasObject->transform());
  auto* imageRect = imageObject->AddComponent<engine::RectTransform>();
  imageRect->SetAnchors({0, 0}, {1, 1});
  imageRect->SetSizeDelta({0, 0});
  auto* fadeImage = imageObject->AddComponent<engine::Image>();
  fadeImage->SetColor(engine::Color{0.07f, 0.05f, 0.12f, 1.0f});
  fadeImage->SetMaterial(Fade::FadeIris::CreateMaterial());  // also blocks touches while a fade runs
  canvasObject->SetActive(false);

  auto* fadeManager = fadeRoot->AddComponent<Fade::FadeManager>();
  fadeManager->fadeImg = fadeImage;
  auto* fadeController = fadeRoot->AddComponent<FadeController>();
  fadeController->fadeCanvas = fadeCanvas;

  engine::GameObject* controllerRoot = PersistentRoot("SceneController");
  auto* changer = controllerRoot->AddComponent<SceneChanger>();
  changer->fadeCanvas = fadeCanvas;
  auto* controller = controllerRoot->AddComponent<SceneController>();
  controller->sceneChanger = changer;

  engine::GameObject* soundRoot = PersistentRoot("SoundManager");
  soundRoot->AddComponent<Vantic::Sound::SoundManager>();
  soundRoot->AddComponent<VolumeSetting>();  // applies the stored volumes before the first frame

  // The server access manager and the advertiser join through AddManager.
  for (auto& [name, builder] : Managers()) {
    engine::GameObject* root = PersistentRoot(name);
    if (builder) builder(*root);
  }
}

}  // namespace

void SystemScene::Register() { engine::SceneManager::Register(Initialize::InitializeSceneName, BuildSystemScene); }

void SystemScene::AddManager(const std::string& name, ManagerBuilder builder) {
  for (auto& entry : Managers())
    if (entry.first == name) {
      entry.second = std::move(builder);
      return;
    }
  Managers().emplace_back(name, std::move(builder));
}

void SystemScene::ClearManagers() { Managers().clear(); }
