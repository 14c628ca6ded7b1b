/*
 * Assembles the bar from the back forward: the background, then the manager component, then three
 * buttons parented to the bar and stored in the manager's fields. Each picture is looked up on its
 * own, so a missing one changes only its own element.
 */
#include "game/footer/FooterBar.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/footer/FooterButtonManager.h"
#include "game/menus/DialogLook.h"
#include "game/menus/ScreenPictures.h"

namespace {

constexpr float kWidth = 1334;

engine::Button* FooterButton(const char* name, engine::Transform* footer, float x, const char* picture,
                             const char* label, engine::Color color) {
  if (auto sprite = ScreenPictures::Optional(picture)) {
    engine::RectTransform* rt = DialogLook::CreateRect(name, footer, {x, 0}, {200, FooterBar::HEIGHT});
    rt->gameObject()->AddComponent<engine::Image>()->SetSprite(sprite);
    return rt->gameObject()->AddComponent<engine::Button>();
  }
  // The plain button is 90 high where the pictured one takes the bar's full 130; both are given
  // the same name, which scripted presses rely on.
  return DialogLook::CreateButton(name, footer, label, {x, 0}, {200, 90}, color);
}

}  // namespace

FooterButtonManager* FooterBar::Create(engine::Transform* screenCanvas) {
  engine::RectTransform* footer = DialogLook::CreateRect("Footer", screenCanvas, {0, 0}, {kWidth, HEIGHT});
  footer->SetAnchors({0.5f, 0}, {0.5f, 0});
  footer->SetAnchoredPosition({0, HEIGHT * 0.5f});
  auto* bar = footer->gameObject()->AddComponent<engine::Image>();
  if (auto sprite = ScreenPictures::Optional("Footer/bar"))
    bar->SetSprite(sprite);
  else
    bar->SetColor({1.0f, 0.93f, 0.96f, 0.95f});
  auto* manager = footer->gameObject()->AddComponent<FooterButtonManager>();
  // Centres 360 apart with buttons 200 wide leave gaps of 160 between them.
  manager->homeButton = FooterButton("HomeButton", footer, -360, "Footer/home", "ホーム", {0.95f, 0.50f, 0.62f, 1});
  manager->searchButton = FooterButton("SearchButton", footer, 0, "Footer/search", "さがす", {0.40f, 0.65f, 0.90f, 1});
  manager->libraryButton =
      FooterButton("LibraryButton", footer, 360, "Footer/library", "ずかん", {0.55f, 0.75f, 0.40f, 1});
  return manager;
}
