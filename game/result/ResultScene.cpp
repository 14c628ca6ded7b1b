/*
 * Builds the objects of the Result screen in code and wires them into the fields of ResultManager
 * and of the dialogs, which use them once the screen runs. Register hands Build to CollectScene;
 * Build fills the main canvas from back to front, from the background to the touch blocking layer,
 * and then BuildDialogs adds a second canvas with its own sorting order. Figures and tiles are not
 * placed here: their prefabs go into template fields for later use. The order of creation matters,
 * because later siblings are drawn over earlier ones.
 */
#include "game/result/ResultScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertiseErrorModal.h"
#include "game/collect/CollectScene.h"
#include "game/menus/DialogLook.h"
#include "game/menus/ScreenPictures.h"
#include "game/result/ResultAdvertiseDialog.h"
#include "game/result/ResultAdvertiseDialogDewlet.h"
#include "game/result/ResultCompleteDialog.h"
#include "game/result/ResultDetailDialog.h"
#include "game/result/ResultDewlet.h"
#include "game/result/ResultFeatureDewlet.h"
#include "game/result/ResultFeatureDialog.h"
#include "game/result/ResultManager.h"
#include "vantic/dialog/DialogContainer.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

// A hopping figure: a tap area, and inside it the part that hops with the picture and badges.
std::shared_ptr<engine::Prefab> FigureTemplate() {
  // The function-local static makes one Prefab on the first call and hands the same one to later
  // calls. The lambda captures nothing, so it can outlive the screen that asked for it first.
  static auto prefab = std::make_shared<engine::Prefab>("ResultDewlet", [](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta({150, 170});
    root.AddComponent<engine::Image>()->SetColor(Color::clear());  // takes the taps
    auto* figure = root.AddComponent<ResultDewlet>();
    RectTransform* move = DialogLook::CreateRect("Move", &*rt, {0, -10}, {150, 150});
    figure->moveObject = move;
    // The shadow hangs on the root and not on Move, so it stays on the ground while the figure
    // hops. It is created after Move and would be drawn over the picture, hence SetAsFirstSibling.
    // At y -78 it lies just above the root's lower edge, which is at -85 for a height of 170. With
    // its raycast target off it leaves taps to the root's clear image.
    GameObject* shadow = DialogLook::CreateShape("Shadow", rt, {0, -78}, {100, 22}, {0.2f, 0.15f, 0.1f, 0.25f}, 11);
    shadow->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    shadow->transform()->SetAsFirstSibling();
    figure->dewletSprite = ScreenPictures::Picture("Dewlet", move, {0, 0}, {140, 140}, "", Color::white());
    figure->dewletSprite->SetPreserveAspect(true);
    figure->newSprite = ScreenPictures::Picture("New", move, {-44, 60}, {96, 54}, "Results/Badges/new", {1, 0.4f, 0.4f, 1})->gameObject();
    figure->featureSprite =
        ScreenPictures::Picture("Feature", move, {44, 60}, {110, 50}, "Results/Badges/feature", {1, 0.8f, 0.2f, 1})->gameObject();
    // Both badges start switched off, so a figure is plain until the code that fills it turns on
    // the ones that apply. The fields hold the GameObject and not the Image, so that a badge is
    // switched as a whole.
    figure->newSprite->SetActive(false);
    figure->featureSprite->SetActive(false);
  });
  return prefab;
}

// A tile of the advert offer: picture, mask, badges and the count owned.
std::shared_ptr<engine::Prefab> AdvertTileTemplate() {
  // Siblings are stacked in the order of creation: plate, picture, mask, then the two badges. The
  // mask therefore covers the picture, while the badges stay readable on top of it. Moving the
  // mask further down would hide them as well.
  static auto prefab = std::make_shared<engine::Prefab>("AdvertiseDewlet", [](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta({190, 230});
    auto* tile = root.AddComponent<ResultAdvertiseDialogDewlet>();
    DialogLook::CreateShape("Plate", rt, {0, 20}, {180, 180}, {1, 0.95f, 0.85f, 1}, 24)
        ->GetComponent<engine::Graphic>()
        ->SetRaycastTarget(false);
    tile->dewletSprite = ScreenPictures::Picture("Dewlet", rt, {0, 20}, {160, 160}, "", Color::white());
    tile->dewletSprite->SetPreserveAspect(true);
    tile->maskImage = ScreenPictures::Picture("Mask", rt, {0, 20}, {180, 180}, "Results/UI/advertise_mask", {0.3f, 0.3f, 0.4f, 0.9f})
                          ->gameObject();
    tile->newImage = ScreenPictures::Picture("New", rt, {-50, 100}, {90, 50}, "Results/Badges/new", {1, 0.4f, 0.4f, 1})->gameObject();
    tile->featureImage =
        ScreenPictures::Picture("Feature", rt, {50, 100}, {100, 46}, "Results/Badges/feature", {1, 0.8f, 0.2f, 1})->gameObject();
    tile->featureImage->SetActive(false);
    // The count has a holder of its own, so that the caption can be switched off together with its
    // rectangle while the text field is filled separately. At y -95 with a height of 40 it ends at
    // -115, exactly the lower edge of the 230 high tile.
    RectTransform* possession = DialogLook::CreateRect("Possession", rt, {0, -95}, {180, 40});
    tile->possessionObject = possession->gameObject();
    tile->possessionText = DialogLook::CreateLabel("PossessionText", possession, "", {0, 0}, {180, 40}, 24);
  });
  return prefab;
}

// A tile of the feature dialog: the picture with the name below it. It is 170 wide, so four tiles
// and three gaps of 16 take 728 of the row's 820 units, while five would need 914.
std::shared_ptr<engine::Prefab> FeatureTileTemplate() {
  static auto prefab = std::make_shared<engine::Prefab>("FeatureDewlet", [](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta({170, 200});
    auto* tile = root.AddComponent<ResultFeatureDewlet>();
    tile->dewletSprite = ScreenPictures::Picture("Dewlet", rt, {0, 20}, {150, 150}, "", Color::white());
    tile->dewletSprite->SetPreserveAspect(true);
    tile->dewletName = DialogLook::CreateLabel("Name", rt, "", {0, -80}, {170, 40}, 22);
  });
  return prefab;
}

// A row that lays its tiles out side by side, centred.
GameObject* TileRow(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  // The layout only places the tiles and leaves their size alone: child control is off, so each
  // tile keeps the size its prefab sets, and force expand is off, so spare width stays at the
  // sides instead of spreading the tiles apart. Four advert tiles of 190 with gaps of 16 take 808
  // of 820 units; a fifth would reach past the row.
  RectTransform* row = DialogLook::CreateRect(name, parent, pos, size);
  auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(16);
  layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  return row->gameObject();
}

// Confetti pieces that fall over the screen again and again.
void BuildConfetti(GameObject* root) {
  const Color colors[] = {{1, 0.55f, 0.65f, 1}, {1, 0.85f, 0.3f, 1}, {0.5f, 0.8f, 1, 1}, {0.6f, 0.9f, 0.5f, 1},
                          {0.85f, 0.6f, 1, 1}};
  // The scatter comes from remainders of the index and not from Random, so it is the same on every
  // build. The 36 columns are about 35.6 units apart, each shifted by 0 to 22. For i = 1, x is
  // -640 + 35.6 + 14 = -590.4, y is 420 + 53 = 473, the fall lasts 5 + 1.7 = 6.7 s and the delay
  // is 2.9 s.
  for (int i = 0; i < 36; ++i) {
    const float x = -640.0f + 1280.0f * static_cast<float>(i) / 36.0f + static_cast<float>((i * 37) % 23);
    const float y = 420.0f + static_cast<float>((i * 53) % 160);
    GameObject* piece = DialogLook::CreateShape("Piece", root->transform(), {x, y}, {14, 22}, colors[i % 5], 3);
    piece->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    const float fall = 5.0f + static_cast<float>((i * 17) % 30) / 10.0f;
    // Restart puts the piece back at its starting height for the next fall, where Yoyo would make
    // it rise again. Falls last 5.0 to 7.9 s and delays run from 0 to 3.9 s, so the pieces drift
    // out of step and do not come down as one sheet. The loops have no end of their own.
    engine::DOLocalMoveY(piece->transform(), -420, fall)
        .SetEase(engine::Ease::Linear)
        .SetDelay(static_cast<float>((i * 29) % 40) / 10.0f)
        .SetLoops(-1, engine::LoopType::Restart);
    engine::DOLocalRotate(piece->transform(), {0, 0, 360.0f * ((i % 2) ? 1 : -1)}, 1.6f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
  }
}

struct ResultDialogs {
  std::vector<engine::Component*> all;
};

// Puts the five dialogs on one canvas with a shared background and lists them in its container.
// Each block follows the same steps: create the frame, attach the dialog class to it, then fill
// the fields that class reads. A new dialog also has to be added to the list at the end, or the
// container will not hold it.
void BuildDialogs(Transform* parent) {
  engine::Canvas* canvas = DialogLook::CreateCanvas("ResultDialogCanvas", ResultScene::DIALOG_SORTING, parent);
  Transform* c = canvas->transform();
  auto* container = canvas->gameObject()->AddComponent<Vantic::Dialog::DialogContainer>();
  container->background = DialogLook::CreateBackground(c);

  // The advert offer.
  DialogLook::Frame af = DialogLook::CreateFrame(c, "ResultAdvertiseDialog", {900, 540}, "");
  auto* advert = DialogLook::AttachDialog<ResultAdvertiseDialog>(af);
  af.title->SetText("");
  // The frame's own title is blanked and only its position is kept, for two titles that take its
  // place. Both lie on exactly the same spot, so only one of them may be active at a time, or
  // their texts overlap.
  const Vector2 titleAt{af.title->transform()->localPosition().x, af.title->transform()->localPosition().y};
  advert->dialogStartTitle = DialogLook::CreateLabel("StartTitle", af.panel, "どうがでとりもどす？",
                                                     titleAt, {800, 60}, 34,
                                                     DialogLook::WHITE)
                                 ->gameObject();
  advert->dialogEndTitle = DialogLook::CreateLabel("EndTitle", af.panel, "とりもどしたよ！",
                                                   titleAt, {800, 60}, 34,
                                                   DialogLook::WHITE)
                               ->gameObject();
  advert->subTitle = DialogLook::CreateLabel("SubTitle", af.body, "", {0, 150}, {820, 50}, 30);
  advert->parentObject = TileRow("Tiles", af.body, {0, -20}, {820, 240});
  advert->dialogDewlet = AdvertTileTemplate();
  // Counted from the lower edge of the 540 high panel: -270, plus 36 for half of the 72 high
  // button, plus 28 of margin, gives -206. The other dialogs write the same sum as half their
  // height plus 64, for example -250 + 64 = -186. When a frame's height changes, this number has
  // to change with it.
  const float by = -270 + 36 + 28;
  advert->closeButton = DialogLook::CreateButton("CloseButton", af.panel, "とじる", {-190, by}, {220, 72}, DialogLook::CANCEL);
  advert->decideButton = DialogLook::CreateButton("DecideButton", af.panel, "どうがをみる", {190, by}, {260, 72},
                                                  DialogLook::DECIDE);

  // The newly revealed descriptions.
  DialogLook::Frame ff = DialogLook::CreateFrame(c, "ResultFeatureDialog", {900, 500}, "あたらしいせつめいがふえたよ！");
  auto* feature = DialogLook::AttachDialog<ResultFeatureDialog>(ff);
  feature->parentObject = TileRow("Tiles", ff.body, {0, 0}, {820, 220});
  feature->dewletTemplate = FeatureTileTemplate();
  feature->closeButton = DialogLook::CreateButton("CloseButton", ff.panel, "とじる", {0, -250 + 64}, {220, 72},
                                                  DialogLook::CANCEL);

  // The detail card.
  DialogLook::Frame df = DialogLook::CreateFrame(c, "ResultDetailDialog", {1000, 620}, "");
  auto* detail = DialogLook::AttachDialog<ResultDetailDialog>(df);
  // The card has no name label of its own: the frame's title serves as one, which is why the frame
  // is created with an empty title.
  detail->dewletName = df.title;
  Transform* body = df.body;
  detail->dewletImage = ScreenPictures::Picture("DewletImage", body, {-300, 70}, {250, 250}, "", Color::white());
  detail->dewletImage->SetPreserveAspect(true);
  detail->CharaType = ScreenPictures::Picture("CharaType", body, {-420, 170}, {64, 64}, "", Color::white());
  detail->CharaType->SetPreserveAspect(true);
  detail->rare = DialogLook::CreateLabel("Rare", body, "", {-300, -90}, {300, 44}, 36, {0.95f, 0.65f, 0.1f, 1});
  DialogLook::CreateLabel("PossessionCaption", body, "もっている数", {-340, -140}, {220, 40}, 24);
  detail->possession = DialogLook::CreateLabel("Possession", body, "", {-200, -140}, {100, 40}, 28);
  detail->stage = DialogLook::CreateLabel("Stage", body, "", {180, 190}, {560, 36}, 24, DialogLook::PANEL_EDGE,
                                          engine::TextAnchor::MiddleLeft);
  detail->spot = DialogLook::CreateLabel("Spot", body, "", {180, 150}, {560, 36}, 24, DialogLook::PANEL_EDGE,
                                         engine::TextAnchor::MiddleLeft);
  RectTransform* statements = DialogLook::CreateRect("StatementContents", body, {180, -20}, {560, 300});
  detail->statementContents = statements;
  // Makes one block of description text. The three blocks are centred at 100, 0 and -100 and are
  // 90 high, which leaves a gap of 10 between them. Text starts at the upper left, so short and
  // long descriptions begin on the same line.
  auto statement = [&](const char* name, float y) {
    engine::Text* t = DialogLook::CreateLabel(name, statements, "", {0, y}, {560, 90}, 22, DialogLook::INK,
                                              engine::TextAnchor::UpperLeft);
    return t;
  };
  detail->statement1 = statement("Statement1", 100);
  detail->statement2 = statement("Statement2", 0);
  detail->statement3 = statement("Statement3", -100);
  // Makes the plate that stands in for a description still locked and returns it, while the label
  // for the missing number goes out through `count`. The two wide spaces in the sentence leave
  // room for that number, which is laid over them at x -60. Changing the sentence or its font size
  // means moving the label too.
  auto locked = [&](const char* name, float y, engine::Ref<engine::Text>& count) {
    GameObject* plate = DialogLook::CreateShape(name, statements, {0, y}, {560, 80}, {0.9f, 0.88f, 0.84f, 1}, 16);
    plate->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    DialogLook::CreateLabel("Text", plate->transform(), "あと　　匹であらわれるよ", {0, 0}, {540, 60}, 24);
    count = DialogLook::CreateLabel("Count", plate->transform(), "", {-60, 0}, {80, 60}, 28, {0.9f, 0.4f, 0.3f, 1});
    return plate;
  };
  // The numbering is shifted by one: LabelStatement1 lies at y 0, the place of Statement2, and
  // LabelStatement2 at -100, the place of Statement3. Statement1 has no plate. A plate and the
  // text beneath it share one place, so they are meant to be shown in turn.
  detail->labelStatement1 = locked("LabelStatement1", 0, detail->openStatement1);
  detail->labelStatement2 = locked("LabelStatement2", -100, detail->openStatement2);
  detail->closeButton = DialogLook::CreateButton("CloseButton", df.panel, "とじる", {0, -310 + 64}, {220, 72},
                                                 DialogLook::CANCEL);

  // The completion dialog of the final spot.
  DialogLook::Frame cf = DialogLook::CreateFrame(c, "ResultCompleteDialog", {760, 560}, "おめでとう！");
  auto* complete = DialogLook::AttachDialog<ResultCompleteDialog>(cf);
  ScreenPictures::Picture("Picture", cf.body, {0, 40}, {460, 296}, "Results/Dialogs/complete", {1, 0.9f, 0.6f, 1});
  DialogLook::CreateLabel("Message", cf.body, "王さまの玉座でDewletを見つけたよ！", {0, -150}, {680, 50}, 28);
  complete->closeButton = DialogLook::CreateButton("CloseButton", cf.panel, "とじる", {0, -280 + 64}, {220, 72},
                                                   DialogLook::CANCEL);

  auto* error = DialogLook::CreateSingleButtonDialog<AdvertiseErrorModal>(
      c, "AdvertiseErrorModal", "どうががありません",
      "いまは見られるどうががありません。\nしばらくしてから、もういちどためしてね。");

  // The explicit vector type turns five different dialog pointers into one common base, which a
  // bare brace list could not deduce. OnValidate is called after the loop so that it finds the
  // list complete.
  for (engine::Component* d : std::vector<engine::Component*>{advert, feature, detail, complete, error})
    container->dialogList.emplace_back(d);
  container->OnValidate();
}

}  // namespace

// Passes the function itself and does not call it. It has to run before "Collect" is built, as
// only later builds pick the screen up.
void ResultScene::Register() { CollectScene::SetResultScreen(Build); }

// The manager sits on resultRoot and not on the canvas, so it is the parent of both canvases and
// can be returned as the one handle to the screen. It is added early because the steps below store
// their objects in its fields.
engine::Behaviour* ResultScene::Build(GameObject& resultRoot) {
  engine::Canvas* canvas = DialogLook::CreateCanvas("ResultCanvas", CollectScene::ResultSorting, resultRoot.transform());
  Transform* c = canvas->transform();
  auto* manager = resultRoot.AddComponent<ResultManager>();
  RectTransform* bg = DialogLook::CreateStretched("ResultBackground", c);
  auto* bgImage = bg->gameObject()->AddComponent<engine::Image>();
  // The picture may be missing; a plain cream colour then fills the background, so the screen
  // still covers what lies behind it.
  if (auto sprite = ScreenPictures::Optional("Results/Background/result")) bgImage->SetSprite(sprite);
  else bgImage->SetColor({0.98f, 0.93f, 0.85f, 1});
  bgImage->SetRaycastTarget(false);
  ScreenPictures::Picture("ResultLogo", c, {0, 300}, {440, 152}, "Results/Logos/result", {1, 0.8f, 0.5f, 1});

  RectTransform* confetti = DialogLook::CreateStretched("Confetti", c);
  BuildConfetti(confetti->gameObject());
  manager->confetti = confetti->gameObject();

  // Places for the figures, scattered over the middle of the screen in two staggered rows.
  RectTransform* figures = DialogLook::CreateRect("Figures", c, {0, 40}, {1200, 360});
  manager->parentObject = figures;
  // Even indexes give the upper row and odd ones the lower, shifted 80 to the right. Index 0 lands
  // at (-530, 90), 1 at (-450, -70) and 13 at (570, -70). Places in a row are 170 apart, which
  // leaves 20 between figures 150 wide. The list runs column by column, alternating between the
  // rows, and isUse keeps its default false, so each place starts free.
  for (int i = 0; i < PLACES; ++i) {
    const int row = i % 2;
    const int col = i / 2;
    const float x = -510.0f + 170.0f * static_cast<float>(col) + (row ? 60.0f : -20.0f);
    const float y = row ? -70.0f : 90.0f;
    ResultManager::CreateSpot spot;
    spot.transform = DialogLook::CreateRect("Place" + std::to_string(i + 1), figures, {x, y}, {10, 10});
    manager->createPositions.push_back(spot);
  }
  manager->dewletTemplate = FigureTemplate();

  manager->advertiseButton = ScreenPictures::PictureButton("AdvertiseButton", c, {-440, -290}, {360, 120}, "Results/Buttons/advertise",
                                           "どうがでとりもどす", {1, 0.63f, 0.25f, 1});
  // The count is a child of the button, so it moves and disappears with it. At (170, 50) it sits
  // on the upper right corner, which is at (180, 60) for a button of 360 by 120.
  manager->advertiseCountSprite =
      ScreenPictures::Picture("AdvertiseCount", manager->advertiseButton->transform(), {170, 50}, {76, 76}, "", Color::white());
  manager->againButton = ScreenPictures::PictureButton("AgainButton", c, {0, -290}, {360, 120}, "Results/Buttons/again", "もういちど",
                                       DialogLook::DECIDE);
  manager->returnButton = ScreenPictures::PictureButton("ReturnButton", c, {440, -290}, {360, 120}, "Results/Buttons/return", "もどる",
                                        DialogLook::CANCEL);

  // Over everything of the screen, under its dialogs: blocks touches while a feature dialog is due.
  RectTransform* blar = DialogLook::CreateStretched("Blar", c);
  // An image is needed even though nothing is to be seen, because touches are caught by a graphic.
  // It starts with the raycast target off; left on, the clear layer would swallow the taps meant
  // for the buttons and figures below it.
  manager->blar = blar->gameObject()->AddComponent<engine::Image>();
  manager->blar->SetColor(Color::clear());
  manager->blar->SetRaycastTarget(false);

  BuildDialogs(resultRoot.transform());
  return manager;
}
