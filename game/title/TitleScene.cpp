/*
 * Assembles the title screen when the scene opens: pictures first, a clear tap area over them and
 * the menu button on top. Two components on objects of their own then take over, one for the tap
 * and one for the blinking prompt. The notice and the menu dialogs go on a second canvas and into
 * its container's list.
 */
#include "game/title/TitleScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/DialogLook.h"
#include "game/menus/MenuDialogs.h"
#include "game/title/HeadsUp.h"
#include "game/title/TitleAnimation.h"
#include "game/title/TitleButtonDown.h"
#include "game/title/TitleLook.h"
#include "vantic/dialog/DialogContainer.h"

using engine::Vector2;

namespace {

constexpr const char* kNotice =
    "Dewlets をはじめる前に、おしらせです。\n"
    "・この端末には、あなたを見分けるための識別子を\n　暗号化して保存します。\n"
    "・つかまえたデューレットなどの記録は、\n　ゲームサーバーに保存します。\n"
    "・名前や連絡先などの個人情報は集めません。";

HeadsUp* CreateNotice(engine::Transform* canvas) {
  DialogLook::Frame f = DialogLook::CreateFrame(canvas, "HeadsUp", {880, 600}, "はじめに");
  auto* d = DialogLook::AttachDialog<HeadsUp>(f);
  Vector2 body = f.body->sizeDelta();
  // The label stops 80 above the bottom of the body: its centre is raised by 40 and its height cut
  // by 80. The link, 56 high and centred 30 above the bottom edge, fits into that strip.
  DialogLook::CreateLabel("Message", f.body, kNotice, {0, 40}, {body.x, body.y - 80}, 28, DialogLook::INK,
                          engine::TextAnchor::MiddleLeft);
  // A link-like button: underlined-looking text without a face of its own.
  engine::RectTransform* link = DialogLook::CreateRect("HeadsUpTermsButton", f.body, {0, -body.y * 0.5f + 30}, {420, 56});
  auto* hit = link->gameObject()->AddComponent<engine::Image>();
  hit->SetColor(engine::Color::clear());
  d->termsButton = link->gameObject()->AddComponent<engine::Button>();
  DialogLook::CreateLabel("Text", link, "利用規約を読む ›", {0, 0}, {420, 56}, 28, {0.20f, 0.45f, 0.85f, 1});
  DialogLook::CreateShape("Underline", link, {0, -22}, {230, 3}, {0.20f, 0.45f, 0.85f, 1})
      ->GetComponent<engine::Graphic>()
      ->SetRaycastTarget(false);
  // Both buttons are centred 64 above the panel's bottom edge; a panel 600 high gives y = -300 +
  // 64 = -236.
  float y = -f.panel->sizeDelta().y * 0.5f + 64;
  d->cancelButton =
      DialogLook::CreateButton("HeadsUpCancelButton", f.panel, "やめる", {-200, y}, {260, 76}, DialogLook::CANCEL);
  d->okButton = DialogLook::CreateButton("HeadsUpOkButton", f.panel, "同意してはじめる", {200, y}, {320, 76},
                                         DialogLook::DECIDE);
  return d;
}

void Build(engine::Scene) {
  engine::Transform* ui = TitleLook::CreateScreen("Title/background", {0.99f, 0.90f, 0.80f, 1});
  TitleLook::CreatePicture("Logo", ui, "Title/logo", {0, 110}, {810, 324});
  // Null when the picture is missing; TitleAnimation then starts no tween, and the tap area works
  // without it.
  engine::Image* prompt = TitleLook::CreatePicture("TapToStart", ui, "Title/tap_to_start", {0, -170}, {600, 96});

  engine::RectTransform* tap = DialogLook::CreateStretched("TapArea", ui);
  tap->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
  auto* title = engine::GameObject::Create("TitleButtonDown")->AddComponent<TitleButtonDown>();
  // TitleButtonDown binds this button in its Start, so it must be set before that runs.
  title->button = tap->gameObject()->AddComponent<engine::Button>();
  auto* blink = engine::GameObject::Create("TitleAnimation")->AddComponent<TitleAnimation>();
  blink->titleText = prompt;
  blink->durationSeconds = 0.9f;
  blink->startTextType = engine::Ease::InOutSine;
  // Over the tap area, so a press on the corner opens the menu and not the game.
  MenuDialogs::CreateMenuButton(ui, {590, 300});

  Vantic::Dialog::DialogContainer* container = TitleLook::CreateDialogCanvas();
  // The container sits on the dialog canvas, so its transform is the parent for the dialogs.
  engine::Transform* dialogs = container->transform();
  container->dialogList.emplace_back(CreateNotice(dialogs));
  for (auto* d : MenuDialogs::Create(dialogs)) container->dialogList.emplace_back(d);
  container->OnValidate();
}

}  // namespace

void TitleScene::Register() { engine::SceneManager::Register(SCENE_NAME, Build); }
