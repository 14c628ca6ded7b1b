#include "game/result/ResultScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collect/CollectScene.h"
#include "game/menus/DialogLook.h"
#include "game/menus/ScreenPictures.h"
#include "game/result/CollectResultView.h"

using engine::RectTransform;
using engine::Transform;

void ResultScene::Register() { CollectScene::SetResultScreen(Build); }

engine::Behaviour* ResultScene::Build(engine::GameObject& root) {
  engine::Canvas* canvas = DialogLook::CreateCanvas("ResultCanvas", CollectScene::ResultSorting, root.transform());
  Transform* c = canvas->transform();
  auto* view = root.AddComponent<CollectResultView>();
  RectTransform* bg = DialogLook::CreateStretched("ResultBackground", c);
  auto* bgImage = bg->gameObject()->AddComponent<engine::Image>();
  if (auto sprite = ScreenPictures::Optional("Results/Background/result"))
    bgImage->SetSprite(sprite);
  else
    bgImage->SetColor({0.98f, 0.93f, 0.85f, 1});
  bgImage->SetRaycastTarget(false);
  if (ScreenPictures::Optional("Results/Logos/result"))
    ScreenPictures::Picture("ResultLogo", c, {0, 290}, {520, 180}, "Results/Logos/result", {});
  else
    DialogLook::CreateLabel("ResultTitle", c, "けっか", {0, 290}, {520, 120}, 72)->SetFontStyle(engine::Text::FontStyle::Bold);
  view->caughtCaption = DialogLook::CreateLabel("CaughtCaption", c, "", {0, 175}, {900, 50}, 32);
  view->caughtParent = DialogLook::CreateRect("Caught", c, {0, 80}, {960, 150});
  view->escapedCaption = DialogLook::CreateLabel("EscapedCaption", c, "", {0, -45}, {900, 50}, 32);
  view->escapedParent = DialogLook::CreateRect("Escaped", c, {0, -140}, {960, 150});
  view->againButton = ScreenPictures::PictureButton("AgainButton", c, {-220, -300}, {360, 120},
                                                    "Results/Buttons/again", "もういちど", DialogLook::DECIDE);
  view->returnButton = ScreenPictures::PictureButton("ReturnButton", c, {220, -300}, {360, 120},
                                                     "Results/Buttons/return", "もどる", DialogLook::CANCEL);
  return view;
}
