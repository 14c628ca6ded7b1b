/*
 * Registers builders that assemble simple scenes when the scene manager opens them. Each builder
 * starts with BuildScreen, which makes both canvases and the screen component, then adds its own
 * buttons and ends with FinishDialogs. What happens after the build is left to the click handlers
 * and to the timers of PlaceholderScreen. Scene changes go through SceneController, unless an
 * action given at registration takes their place.
 */
#include "game/standins/PlaceholderScenes.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/footer/FooterBar.h"
#include "game/footer/FooterButtonManager.h"
#include "game/standins/PlaceholderScreen.h"
#include "game/nav/SceneController.h"
#include "game/menus/BaseButtonDown.h"
#include "game/menus/DialogLook.h"
#include "game/menus/ScreenPictures.h"
#include "game/menus/DesignResolution.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogContainer.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Vector2 kScreen = DesignResolution::kSize;

engine::SpritePtr OptionalSprite(const char* path) { return ScreenPictures::Optional(path); }

// Carries the objects of one scene from BuildScreen to the later build steps. It is a local of
// each builder and its raw pointers own nothing.
struct Screen {
  engine::Canvas* canvas = nullptr;
  Transform* ui = nullptr;
  Transform* dialogs = nullptr;
  Vantic::Dialog::DialogContainer* container = nullptr;
  PlaceholderScreen* screen = nullptr;
};

// The screen's canvas with its background and label, the dialog canvas and the screen component.
Screen BuildScreen(const std::string& sceneName, const std::string& caption, const char* backgroundPicture,
                   Color backgroundColor) {
  Screen s;
  s.canvas = DialogLook::CreateCanvas("Canvas", 0);
  s.ui = s.canvas->transform();
  engine::RectTransform* bg = DialogLook::CreateStretched("Background", s.ui);
  auto* bgImage = bg->gameObject()->AddComponent<engine::Image>();
  bgImage->SetRaycastTarget(false);
  // The colour is set only when no picture is found, so a picture is never tinted by it.
  if (auto sprite = OptionalSprite(backgroundPicture)) {
    bgImage->SetSprite(sprite);
  } else {
    bgImage->SetColor(backgroundColor);
  }
  engine::GameObject* plate = DialogLook::CreateShape("LabelPlate", s.ui, {0, 250}, {620, 150}, {1, 1, 1, 0.82f}, 40);
  // The plate is decoration, so it must not take presses meant for a button.
  plate->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
  DialogLook::CreateLabel("SceneName", plate->transform(), sceneName, {0, 24}, {600, 80}, 60, DialogLook::INK)
      ->SetFontStyle(engine::Text::FontStyle::Bold);
  DialogLook::CreateLabel("Caption", plate->transform(), caption, {0, -38}, {600, 50}, 28, DialogLook::PANEL_EDGE);

  engine::Canvas* dialogCanvas = DialogLook::CreateCanvas("DialogCanvas", DialogLook::DIALOG_SORTING);
  s.dialogs = dialogCanvas->transform();
  // The container sits on the dialog canvas itself and shares its background with the dialogs, so
  // it has to exist before FinishDialogs can fill it.
  s.container = dialogCanvas->gameObject()->AddComponent<Vantic::Dialog::DialogContainer>();
  s.container->background = DialogLook::CreateBackground(s.dialogs);

  // The object is named after the text on the label, not after the registered scene: the splash
  // passes "Dewlets" and so gets "DewletsScreen".
  s.screen = GameObject::Create(sceneName + "Screen")->AddComponent<PlaceholderScreen>();
  return s;
}

// Registers the dialogs with the scene's container and gives them its background.
void FinishDialogs(Screen& s, std::vector<engine::Component*> dialogs) {
  // The list is filled before OnValidate, so that call sees each dialog passed in. The builders
  // here pass none and still make the call.
  for (auto* d : dialogs) s.container->dialogList.emplace_back(d);
  s.container->OnValidate();
}

void BuildFooter(Screen& s) { FooterBar::Create(s.ui); }

// Two ways lead on to the title: the timer after 3.5 s and the skip button, which the screen binds
// at 0.5 s. Both end in PlaceholderScreen::MoveOn, which lets only the first one move.
void BuildSplash(engine::Scene) {
  Screen s = BuildScreen("Dewlets", "スプラッシュ（仮）", "Title/background", {0.99f, 0.95f, 0.88f, 1});
  // PlaceholderScreen::Start reads these fields to set its timers, so they must be filled before
  // it runs.
  s.screen->autoMoveScene = SceneController::TITLE_SCENE;
  s.screen->autoMoveAfter = PlaceholderScenes::SPLASH_SECONDS;
  engine::RectTransform* skip = DialogLook::CreateStretched("SkipButton", s.ui);
  // The image is there to catch presses over the whole screen; its clear colour keeps the picture
  // below visible.
  skip->gameObject()->AddComponent<engine::Image>()->SetColor(Color::clear());
  s.screen->skipButton = skip->gameObject()->AddComponent<engine::Button>();
  s.screen->skipFrom = PlaceholderScenes::SPLASH_SKIP_FROM;  // a tap in the first moment is no skip
  FinishDialogs(s, {});
}

void BuildTitle(const std::function<void()>& tapAction) {
  Screen s = BuildScreen(SceneController::TITLE_SCENE, "タイトル（仮）　タップではじめる", "Title/background",
                         {0.99f, 0.90f, 0.80f, 1});
  engine::RectTransform* tap = DialogLook::CreateStretched("TapArea", s.ui);
  tap->gameObject()->AddComponent<engine::Image>()->SetColor(Color::clear());
  BaseButtonDown::OnClick(
      tap->gameObject()->AddComponent<engine::Button>(),
      [tapAction] {
        // The handler holds its own copy of the action, because it runs long after the builder has
        // returned. A given action replaces the move to Home completely.
        if (tapAction) return tapAction();
        if (auto* c = SceneController::Instance()) c->NextScene(SceneController::HOME_SCENE);
      },
      SoundData::SE_BUTTON);
  FinishDialogs(s, {});
}

// Follows the title's builder, with the footer bar added and one labelled button in place of the
// full-screen tap area.
void BuildSearch(const std::function<void()>& spotAction) {
  Screen s = BuildScreen(SceneController::SEARCH_SCENE, "さがす（仮）", "Search/Background/search",
                         {0.85f, 0.93f, 0.80f, 1});
  BuildFooter(s);
  BaseButtonDown::OnClick(
      DialogLook::CreateButton("SpotButton", s.ui, "このスポットでさがす", {0, 40}, {420, 90}, DialogLook::DECIDE),
      [spotAction] {
        if (spotAction) return spotAction();
        // The sifting scene uncovers the screen itself once its round is ready.
        if (auto* c = SceneController::Instance())
          c->NextScene(SceneController::CORRECT_SCENE, engine::LoadSceneMode::Single, true);
      },
      SoundData::SE_BUTTON);
  FinishDialogs(s, {});
}

}  // namespace

void PlaceholderScenes::RegisterSplash() { engine::SceneManager::Register(SPLASH_SCENE, BuildSplash); }

// The action moves into the registered builder and stays there, so the scene can be opened
// repeatedly and each new button gets a copy.
void PlaceholderScenes::RegisterTitle(std::function<void()> tapAction) {
  engine::SceneManager::Register(SceneController::TITLE_SCENE,
                                 [tapAction = std::move(tapAction)](engine::Scene) { BuildTitle(tapAction); });
}

void PlaceholderScenes::RegisterSearch(std::function<void()> spotAction) {
  engine::SceneManager::Register(SceneController::SEARCH_SCENE,
                                 [spotAction = std::move(spotAction)](engine::Scene) { BuildSearch(spotAction); });
}


void PlaceholderScenes::RegisterFooterScreen(const std::string& sceneName) {
  // The name is captured by value, since the builder runs later, when the caller's string may be
  // gone. It serves as scene key and label alike.
  engine::SceneManager::Register(sceneName, [sceneName](engine::Scene) {
    Screen s = BuildScreen(sceneName, "（仮）", "", {0.93f, 0.90f, 0.95f, 1});
    BuildFooter(s);
    FinishDialogs(s, {});
  });
}
