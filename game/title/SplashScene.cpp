/*
 * Assembles the splash when the scene opens: the logo, a cover over it, a clear skip button over
 * both, and the controller that drives the last two. The creation order matters, as later children
 * of the canvas lie above earlier ones.
 */
#include "game/title/SplashScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/DialogLook.h"
#include "game/title/SplashController.h"
#include "game/title/TitleLook.h"

namespace {

void Build(engine::Scene) {
  engine::Transform* ui = TitleLook::CreateScreen("", {0.99f, 0.95f, 0.90f, 1});
  TitleLook::CreatePicture("Logo", ui, "Splash/logo", {0, 20}, {640, 320});
  // The fade image covers the logo at first; the splash clears it and covers it again.
  engine::RectTransform* cover = DialogLook::CreateStretched("FadeImage", ui);
  auto* fade = cover->gameObject()->AddComponent<engine::Image>();
  // This is the colour given to CreateScreen, at full alpha, so the logo seems to emerge from the
  // background.
  fade->SetColor({0.99f, 0.95f, 0.90f, 1});
  fade->SetRaycastTarget(false);
  engine::RectTransform* skip = DialogLook::CreateStretched("SkipButton", ui);
  skip->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
  auto* controller = engine::GameObject::Create("SplashController")->AddComponent<SplashController>();
  controller->fadeImage = fade;
  controller->skipButton = skip->gameObject()->AddComponent<engine::Button>();
  TitleLook::CreateDialogCanvas();
}

}  // namespace

void SplashScene::Register() { engine::SceneManager::Register(SCENE_NAME, Build); }
