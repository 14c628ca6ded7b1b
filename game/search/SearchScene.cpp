/*
 * Builds the object tree of the Search scene in code and wires the controllers to it. One canvas
 * holds the stage view, the three spot views and the footer; a second one holds the dialogs. The
 * SearchController is created early because the stage and spot controllers are handed a pointer to
 * it. List order carries meaning: a stage's position picks its spot view, and a spot's position
 * picks its open flag and its dialog pages. Fields are filled in after AddComponent returns, so a
 * component must not count on them before its Start.
 */
#include "game/search/SearchScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdViews.h"
#include "game/footer/FooterButtonManager.h"
#include "game/menus/DialogLook.h"
#include "game/menus/ScreenPictures.h"
#include "game/menus/TutorialDialog.h"
#include "game/search/Cloud.h"
#include "game/search/CompleteDialog.h"
#include "game/search/ScaleChange.h"
#include "game/search/SearchAnimation.h"
#include "game/search/SearchController.h"
#include "game/search/SpotButtonController.h"
#include "game/search/SpotDialog.h"
#include "game/search/StageButtonController.h"
#include "game/search/StageDialog.h"
#include "vantic/dialog/DialogContainer.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

// The positions below are laid out for this size with the origin in the middle, so x runs from
// -667 to 667 and y from -375 to 375.
constexpr Vector2 kScreen{1334, 750};
constexpr float kFooterHeight = 130;

// Indexed by stage position, and used both as the stage button's label and as the title of that
// stage's spot view, so the order must match SPOTS.
const char* const kStageNames[3] = {"こんぺいとう海岸", "ドロップの森", "デューレット・ワンダーランド"};

// A page of text (with an optional picture above it) inside a dialog's body.
GameObject* Page(const std::string& name, Transform* body, const std::string& text, const std::string& picture = "") {
  // The page stretches over the dialog's body, so several pages can lie on top of each other there
  // and the dialog picks one by switching it on.
  RectTransform* page = DialogLook::CreateStretched(name, body);
  // A picture that can't be found is treated like no picture: the text then takes the middle of
  // the page, in a taller box and a larger size, instead of leaving a gap above it.
  if (!picture.empty() && ScreenPictures::Optional(picture)) {
    ScreenPictures::Picture("Picture", page, {0, 60}, {160, 160}, picture, Color::white());
    DialogLook::CreateLabel("Text", page, text, {0, -75}, {640, 110}, 28);
  } else {
    DialogLook::CreateLabel("Text", page, text, {0, 0}, {640, 220}, 30);
  }
  // Pages start switched off; otherwise all the pages of a dialog would show through each other
  // until one is chosen.
  page->gameObject()->SetActive(false);
  return page->gameObject();
}

// The drifting icon: a picture that blinks and rises, pooled by the controller.
std::shared_ptr<engine::Prefab> IconTemplate(std::vector<engine::SpritePtr> sprites) {
  // The sprites are captured by value because the prefab keeps this function and runs it after
  // IconTemplate has returned. The list may be empty when none of the icon pictures exist.
  return std::make_shared<engine::Prefab>("DriftIcon", [sprites](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta({72, 72});
    auto* image = root.AddComponent<engine::Image>();
    // Icons drift across the screen, so they must not catch taps meant for the buttons.
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    auto* anim = root.AddComponent<SearchAnimation>();
    anim->flashImage = image;
    anim->images = sprites;
    anim->durationSeconds = 1.4f;
  });
}

// The footer hangs on the bottom centre of the screen. Its centre is raised by half its height,
// 130 * 0.5 = 65, so that its lower edge lies on the screen's edge whatever the canvas height.
void BuildFooter(Transform* ui) {
  RectTransform* footer = DialogLook::CreateRect("Footer", ui, {0, 0}, {kScreen.x, kFooterHeight});
  footer->SetAnchors({0.5f, 0}, {0.5f, 0});
  footer->SetAnchoredPosition({0, kFooterHeight * 0.5f});
  auto* bar = footer->gameObject()->AddComponent<engine::Image>();
  // Without the bar picture a nearly opaque pale colour stands in, so the buttons still have a
  // strip behind them.
  if (auto sprite = ScreenPictures::Optional("Footer/bar")) bar->SetSprite(sprite);
  else bar->SetColor({1.0f, 0.93f, 0.96f, 0.95f});
  auto* manager = footer->gameObject()->AddComponent<FooterButtonManager>();
  manager->homeButton = ScreenPictures::PictureButton("HomeButton", footer, {-360, 0}, {200, kFooterHeight}, "Footer/home", "ホーム",
                                      {0.95f, 0.50f, 0.62f, 1});
  manager->searchButton = ScreenPictures::PictureButton("SearchButton", footer, {0, 0}, {200, kFooterHeight}, "Footer/search", "さがす",
                                        {0.40f, 0.65f, 0.90f, 1});
  manager->libraryButton = ScreenPictures::PictureButton("LibraryButton", footer, {360, 0}, {200, kFooterHeight}, "Footer/library",
                                         "ずかん", {0.55f, 0.75f, 0.40f, 1});
}

// The x of spot i of n, spread across the screen.
float SpotX(int i, int n) {
  // Five buttons need the tighter step. With n = 5 the centres run from -500 to 500, and a 220
  // wide button ends at 610, inside the half width of 667; a step of 290 would put the outer
  // centres at 580 and the edges at 690. With n = 4 the centres are -435, -145, 145 and 435.
  const float step = n > 4 ? 250.0f : 290.0f;
  return (static_cast<float>(i) - (static_cast<float>(n) - 1) * 0.5f) * step;
}

}  // namespace

// Only hands the builder over; the objects come into being when Build is run for the scene.
void SearchScene::Register() { engine::SceneManager::Register(SCENE_NAME, Build); }

// Order matters here: the controller comes before the views that point to it, the spot views
// before the back button that is handed to them, and the dialogs before the container that lists
// them.
void SearchScene::Build(engine::Scene) {
  engine::Canvas* canvas = DialogLook::CreateCanvas("SearchCanvas", 0);
  Transform* ui = canvas->transform();
  engine::Image* bg = ScreenPictures::Picture("Background", DialogLook::CreateStretched("BackgroundRoot", ui), {0, 0}, kScreen,
                              "Search/Background/search", {0.85f, 0.93f, 0.80f, 1});
  // Anchors in opposite corners with a zero size delta make the picture follow the canvas size,
  // replacing the fixed size it was created with. Keeping the aspect ratio is turned off below so
  // that it fills the area without bars.
  static_cast<RectTransform*>(bg->transform())->SetAnchors({0, 0}, {1, 1});
  static_cast<RectTransform*>(bg->transform())->SetSizeDelta({0, 0});
  bg->SetPreserveAspect(false);

  auto* controller = GameObject::Create("SearchController", ui)->AddComponent<SearchController>();

  // Drifting icons behind the stages: spawn points along the bottom edge; pulsing sparkles.
  RectTransform* drift = DialogLook::CreateStretched("Drift", ui);
  // Missing icon files are skipped, so this list can be shorter than six and a position in it need
  // not match the number in the file name.
  std::vector<engine::SpritePtr> icons;
  for (int n = 1; n <= 6; ++n)
    if (auto s = ScreenPictures::Optional("Search/Icons/icon" + std::to_string(n))) icons.push_back(s);
  controller->baseTemplate = IconTemplate(icons);
  // The spawn points stand at x = -560, -336, -112, 112, 336 and 560. Their y of -420 is 45 below
  // the bottom edge, and a 72 high icon reaches only 36 above its centre, so an icon starts out of
  // sight and rises into view.
  for (int i = 0; i < 6; ++i)
    controller->sponers.emplace_back(
        DialogLook::CreateRect("Sponer" + std::to_string(i + 1), drift, {-560.0f + 224.0f * i, -420}, {10, 10}));
  const Vector2 sparkles[] = {{-600, 280}, {-250, 320}, {260, 300}, {610, 250}, {-640, -100}, {640, -60}};
  // The modulo keeps the picture number within 1 to 6: the six entries use icon1 to icon6, and a
  // seventh would start again at icon1.
  for (size_t i = 0; i < std::size(sparkles); ++i) {
    engine::Image* s = ScreenPictures::Picture("Sparkle" + std::to_string(i + 1), drift, sparkles[i], {64, 64},
                               "Search/Icons/icon" + std::to_string(i % 6 + 1), {1, 1, 1, 0.6f});
    controller->animationObject.emplace_back(s->gameObject());
  }

  // The stage view.
  RectTransform* stageView = DialogLook::CreateStretched("StageView", ui);
  // The controller gets the whole view object, the counterpart of the spot view it receives
  // through FadeComplete.
  controller->stageObject = stageView->gameObject();
  GameObject* titlePlate = DialogLook::CreateShape("TitlePlate", stageView, {0, 290}, {560, 90}, {1, 1, 1, 0.85f}, 45);
  // The plate is decoration, so it lets taps through.
  titlePlate->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
  DialogLook::CreateLabel("Title", titlePlate->transform(), "ステージをえらぼう", {0, 0}, {540, 80}, 44)
      ->SetFontStyle(engine::Text::FontStyle::Bold);
  auto* stages = stageView->gameObject()->AddComponent<StageButtonController>();
  stages->searchController = controller;
  // The centres are at x = -430, 0 and 430. The position in this list becomes StageId - 1 when a
  // button is tapped, so the buttons must be added in stage order.
  for (int s = 0; s < 3; ++s)
    stages->stageButtonList.emplace_back(ScreenPictures::PictureButton("StageButton" + std::to_string(s + 1), stageView,
                                                       {-430.0f + 430.0f * s, 40}, {360, 300},
                                                       "Search/Stages/stage" + std::to_string(s + 1), kStageNames[s],
                                                       DialogLook::TITLE_BAR));

  // The cloud over the special stage; while it is there it takes the stage's taps.
  engine::Image* cloudBack = ScreenPictures::Picture("CloudBackGround", ui, {0, 0}, kScreen, "Search/UI/cloud_background",
                                     {0.8f, 0.9f, 1, 0.5f});
  // Stretched over the canvas in the same way as the background.
  static_cast<RectTransform*>(cloudBack->transform())->SetAnchors({0, 0}, {1, 1});
  static_cast<RectTransform*>(cloudBack->transform())->SetSizeDelta({0, 0});
  cloudBack->gameObject()->SetActive(false);
  controller->cloudBackGround = cloudBack->gameObject();
  // Placed at 430, 40, the centre of the third stage button. As a child of the stage view it
  // disappears with it when a spot view takes over.
  engine::Image* cloudImage = ScreenPictures::Picture("Cloud", stageView, {430, 40}, {480, 270}, "Search/UI/cloud", {1, 1, 1, 0.95f});
  cloudImage->SetRaycastTarget(true);
  auto* cloud = cloudImage->gameObject()->AddComponent<Cloud>();
  cloud->cloudObject = static_cast<RectTransform*>(cloudImage->transform());
  controller->cloudObject = cloudImage;
  controller->cloud = cloud;
  // The button sits on the cloud's own object, so switching the cloud off also removes its taps
  // and frees the stage button beneath.
  stages->cloudButton = cloudImage->gameObject()->AddComponent<engine::Button>();

  // One spot view per stage.
  for (int s = 0; s < 3; ++s) {
    RectTransform* view = DialogLook::CreateStretched("SpotView" + std::to_string(s + 1), ui);
    GameObject* plate = DialogLook::CreateShape("TitlePlate", view, {0, 290}, {700, 90}, {1, 1, 1, 0.85f}, 45);
    plate->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    DialogLook::CreateLabel("Title", plate->transform(), kStageNames[s], {0, 0}, {680, 80}, 42)
        ->SetFontStyle(engine::Text::FontStyle::Bold);
    auto* spots = view->gameObject()->AddComponent<SpotButtonController>();
    spots->searchController = controller;
    // The third stage has five spots, the others four; SpotX spreads them according to this count.
    const int n = SPOTS[s];
    for (int i = 0; i < n; ++i) {
      SpotButtonController::SpotButtonObject spot;
      // Ids count from 1 and are what the server is sent, while the open flags and dialog pages
      // use the position from 0. The fifth spot thus has id 5 and index 4.
      spot.id = i + 1;
      spot.button = ScreenPictures::PictureButton("SpotButton" + std::to_string(i + 1), view, {SpotX(i, n), 30}, {220, 220},
                                  "Search/Spots/stage" + std::to_string(s + 1) + "_spot" + std::to_string(i + 1),
                                  std::to_string(i + 1), DialogLook::DECIDE);
      // The lock is a child of the button and has its size, so it covers the button and moves with
      // it. It stays off until SpotButtonController finds the spot closed.
      engine::Image* lock = ScreenPictures::Picture("Lock", spot.button->transform(), {0, 0}, {220, 220}, "Search/UI/lock",
                                    {0.2f, 0.2f, 0.3f, 0.7f});
      lock->gameObject()->SetActive(false);
      spot.image = lock->gameObject();
      if (s == 2 && i == 4) spot.button->gameObject()->AddComponent<ScaleChange>();  // the final spot draws the eye
      // The entry is copied into the list, so its id, button and lock must be set before this
      // point.
      spots->spotButtonObjects.push_back(spot);
    }
    // Pushed in stage order, because StageButtonController looks a view up by the index of the
    // tapped button.
    stages->spotObjList.emplace_back(view->gameObject());
    // Switching the view on later is what makes its controller prepare the buttons and, the first
    // time, work out which spots are open.
    view->gameObject()->SetActive(false);
  }
  engine::Button* back = ScreenPictures::PictureButton("BackButton", ui, {-590, 300}, {120, 120}, "Search/UI/back", "もどる",
                                       DialogLook::CANCEL);
  // Hidden while the stages are on display; a spot view turns it on when it appears.
  back->gameObject()->SetActive(false);
  controller->backButton = back;
  // The spot views share this one button. It is created after them, hence the second pass to hand
  // it out.
  for (auto& v : stages->spotObjList)
    if (auto* spots = v->GetComponent<SpotButtonController>()) spots->backButton = back;

  BuildFooter(ui);
  // The advert-period button, in the corner until Home carries it.
  AdViews::CreateAdTimeButton(ui, {500, 300});

  // Dialogs.
  engine::Canvas* dialogCanvas = DialogLook::CreateCanvas("DialogCanvas", DialogLook::DIALOG_SORTING);
  Transform* dc = dialogCanvas->transform();
  auto* container = dialogCanvas->gameObject()->AddComponent<Vantic::Dialog::DialogContainer>();
  container->background = DialogLook::CreateBackground(dc);

  DialogLook::Frame spotFrame = DialogLook::CreateFrame(dc, "SpotDialog", {760, 460}, "スポット");
  auto* spotDialog = DialogLook::AttachDialog<SpotDialog>(spotFrame);
  // One reason per spot index of the third stage, the last for the final spot. Other stages have
  // no locked spots, so they need no texts.
  const char* lockedWhy[5] = {
      "このスポットはまだひらいていないよ。\nDewletをあつめると、ひらくかも？",
      "このスポットはまだひらいていないよ。\nもっとたくさんのDewletをあつめよう。",
      "このスポットはまだひらいていないよ。\nいろんなステージでさがしてみよう。",
      "このスポットはまだひらいていないよ。\nもう少しでひらきそう！",
      "王さまの玉座は、Dewletを1種類をのこして\nぜんぶあつめるとひらくよ。",
  };
  // Both lists get five pages in spot order, since SpotDialog uses the spot index directly: index
  // 4 selects Locked5 in one and Opened5 in the other.
  for (int i = 0; i < 5; ++i) {
    spotDialog->spotDialogs.push_back({Page("Locked" + std::to_string(i + 1), spotFrame.body, lockedWhy[i],
                                            "Search/UI/lock")});
    spotDialog->spotOpneDialogs.push_back(
        {Page("Opened" + std::to_string(i + 1), spotFrame.body,
              i == 4 ? "「王さまの玉座」がひらいたよ！\nさいごのDewletが待っているかも…"
                     : "あたらしいスポットがひらいたよ！\nさっそくさがしにいこう。",
              "Search/Spots/stage3_spot" + std::to_string(i + 1))});
  }
  spotDialog->closeButton = DialogLook::CreateButton("CloseButton", spotFrame.panel, "とじる", {0, -166}, {220, 72},
                                                      DialogLook::CANCEL);

  DialogLook::Frame stageFrame = DialogLook::CreateFrame(dc, "StageDialog", {760, 460}, "デューレット・ワンダーランド");
  auto* stageDialog = DialogLook::AttachDialog<StageDialog>(stageFrame);
  // This must stay the first page: a tap on the cloud opens page 0.
  stageDialog->stageDialog.emplace_back(Page("CloudPage", stageFrame.body,
                                             "ふしぎな雲にかくれているよ。\nDewletを5種類あつめると、\n雲が晴れるかも？",
                                             "Search/UI/cloud"));
  stageDialog->stageDialog.emplace_back(Page("OpenPage", stageFrame.body,
                                             "雲が晴れて、\nデューレット・ワンダーランドに\nいけるようになったよ！",
                                             "Search/Stages/stage3"));
  stageDialog->closeButton = DialogLook::CreateButton("CloseButton", stageFrame.panel, "とじる", {0, -166}, {220, 72},
                                                       DialogLook::CANCEL);

  auto* complete = DialogLook::CreateSingleButtonDialog<CompleteDialog>(
      dc, "CompleteDialog", "コンプリート！",
      "すべてのDewletをあつめたよ！\nおめでとう！\n王さまの玉座はひとやすみ中です。");

  const std::vector<std::string> pages = {
      "ステージをえらんで、\nDewletをさがすスポットをタップしよう。",
      "雲にかくれたステージは、\nDewletをあつめると行けるようになるよ。",
      "ワンダーランドのスポットは、\nずかんがうまるほどひらいていくよ。",
  };
  auto* tutorial = DialogLook::CreateTutorialDialog(dc, "TutorialDialog", "さがしかた", pages);
  DialogLook::UsePackagedPictures(*tutorial, "Tutorials/Search/page");

  AdViews::Dialogs ads = AdViews::CreateDialogs(dc);
  // The advert dialogs are appended to the scene's own four, so the container knows them too. A
  // dialog added to this scene has to be put in this list as well.
  std::vector<engine::Component*> dialogs = {spotDialog, stageDialog, complete, tutorial};
  for (engine::Component* d : ads.all()) dialogs.push_back(d);
  for (engine::Component* d : dialogs) container->dialogList.emplace_back(d);
  // Called last, when the background and the full list are in place.
  container->OnValidate();
}
