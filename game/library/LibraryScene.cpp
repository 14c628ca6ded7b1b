/*
 * Builds the picture book scene in code: background, scroll area, top bar, footer and a second
 * canvas with the cards. Build creates the objects and connects their references, but makes no
 * tiles; LibraryDewletManager::Initialize does that later from the template set here. The helpers
 * above Build each make one part and hand back the component to be wired. The atlas and the tile
 * template outlive the scene and are shared by later visits, while everything else is made anew.
 */
#include "game/library/LibraryScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/AdViews.h"
#include "game/data/Cache.h"
#include "game/footer/FooterBar.h"
#include "game/footer/FooterButtonManager.h"
#include "game/library/FavoriteOverModal.h"
#include "game/library/HintModal.h"
#include "game/library/LibraryContoroller.h"
#include "game/library/LibraryDetailModal.h"
#include "game/library/LibraryDewlet.h"
#include "game/library/LibraryDewletButtonManager.h"
#include "game/library/LibraryDewletManager.h"
#include "game/menus/DialogLook.h"
#include "game/menus/ScreenPictures.h"
#include "game/menus/TutorialDialog.h"
#include "game/nav/SceneController.h"
#include "vantic/dialog/DialogContainer.h"
#include "vantic/ui/AtlasImage.h"
#include "vantic/ui/SetCanvasBounds.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using Vantic::UI::AtlasImage;

namespace {

constexpr Vector2 kScreen{1334, 750};
constexpr Color kInk{0.36f, 0.22f, 0.30f, 1};

engine::SpritePtr Optional(const std::string& path) { return ScreenPictures::Optional(path); }

// An image of the atlas sprite `name` in a rectangle.
AtlasImage* AtlasPicture(const std::string& objectName, Transform* parent, Vector2 pos, Vector2 size,
                         const engine::SpriteAtlasPtr& atlas, const std::string& spriteName) {
  RectTransform* rt = DialogLook::CreateRect(objectName, parent, pos, size);
  auto* img = rt->gameObject()->AddComponent<AtlasImage>();
  // The atlas is set before the sprite, which is given by name only.
  img->SetSpriteAtlas(atlas);
  img->SetSprite(std::string_view(spriteName));
  img->SetPreserveAspect(true);
  // Pictures let presses through to the button they lie on; a picture that is itself a button has
  // to turn this on again.
  img->SetRaycastTarget(false);
  return img;
}

engine::Text* Label(const std::string& name, Transform* parent, const std::string& text, Vector2 pos, Vector2 size,
                    int fontSize, Color color = kInk, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
  engine::Text* t = DialogLook::CreateLabel(name, parent, text, pos, size, fontSize, color, anchor);
  // As with the pictures, a text must not take the press meant for the tile or button under it.
  t->SetRaycastTarget(false);
  return t;
}

// The tile template: frame, picture, silhouette, name plate, badges and the heart.
std::shared_ptr<engine::Prefab> TileTemplate(engine::SpriteAtlasPtr atlas) {
  // The atlas is captured by value, so the lambda keeps its own hold on it after this function has
  // returned.
  return std::make_shared<engine::Prefab>("LibraryDewlet", [atlas](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta({180, 218});
    auto* frame = root.AddComponent<AtlasImage>();
    frame->SetSpriteAtlas(atlas);
    frame->SetSprite(std::string_view("Library/UI/tile"));
    auto* tile = root.AddComponent<LibraryDewlet>();
    auto* button = root.AddComponent<engine::Button>();
    // The whole tile is the button for the detail or hint card; the root's frame image gives it
    // its area.
    tile->dewletDetailButton = button;
    Transform* t = root.transform();
    tile->unacquiredBackground = AtlasPicture("Unacquired", t, {0, 0}, {180, 218}, atlas, "Library/UI/tile_unacquired")
                                     ->gameObject();
    // Picture and silhouette share one rectangle. Their sprites depend on the species, so
    // LibraryDewlet::Initialize sets them for each tile.
    tile->dewletSprite = AtlasPicture("Picture", t, {0, 18}, {150, 150}, atlas, "");
    tile->silhouetteImage = AtlasPicture("Silhouette", t, {0, 18}, {150, 150}, atlas, "")->gameObject();
    tile->name = Label("Name", t, "", {0, -86}, {164, 30}, 20);
    // Both badges occupy the same place, which works because a tile never shows the two together.
    tile->newIcon = AtlasPicture("NewIcon", t, {-52, 92}, {80, 40}, atlas, "Library/UI/new")->gameObject();
    tile->featureIcon = AtlasPicture("FeatureIcon", t, {-52, 92}, {80, 40}, atlas, "Library/UI/feature")->gameObject();
    // The empty heart is the button and the full heart is its child. The child ignores presses, so
    // they reach the button, and clearing the colour of the empty heart on a species not owned
    // leaves the full one visible.
    auto* heart = AtlasPicture("FavoriteButton", t, {62, 84}, {52, 52}, atlas, "Library/UI/heart_off");
    heart->SetRaycastTarget(true);
    tile->favoriteButton = heart->gameObject()->AddComponent<engine::Button>();
    tile->favoriteIcon =
        AtlasPicture("FavoriteIcon", heart->transform(), {0, 0}, {52, 52}, atlas, "Library/UI/heart_on")->gameObject();
  });
}

LibraryDetailModal* BuildDetailCard(Transform* dialogs, const engine::SpriteAtlasPtr& atlas) {
  DialogLook::Frame f = DialogLook::CreateFrame(dialogs, "LibraryDetailModal", {1120, 660}, "ずかん");
  auto* d = DialogLook::AttachDialog<LibraryDetailModal>(f);
  Transform* p = f.panel;
  // Left: the picture on a soft plate, the type icon, name and stars.
  DialogLook::CreateShape("PicturePlate", p, {-340, 60}, {330, 330}, {1.0f, 0.96f, 0.90f, 1}, 30);
  RectTransform* pic = DialogLook::CreateRect("DewletImage", p, {-340, 60}, {300, 300});
  // A plain Image, not an AtlasImage: DetailsUpdate hands it a sprite from the Cache instead of an
  // atlas name. The type icon below works the same way.
  d->dewletImage = pic->gameObject()->AddComponent<engine::Image>();
  d->dewletImage->SetPreserveAspect(true);
  d->dewletImage->SetRaycastTarget(false);
  RectTransform* type = DialogLook::CreateRect("CharaType", p, {-470, 190}, {64, 64});
  d->CharaType = type->gameObject()->AddComponent<engine::Image>();
  d->CharaType->SetPreserveAspect(true);
  d->CharaType->SetRaycastTarget(false);
  d->dewletName = Label("DewletName", p, "", {-340, -150}, {360, 50}, 34);
  d->dewletName->SetFontStyle(engine::Text::FontStyle::Bold);
  d->rare = Label("Rare", p, "", {-340, -200}, {360, 44}, 34, {0.98f, 0.70f, 0.20f, 1});
  // Right: habitat, count and the descriptions.
  Label("StageCaption", p, "すみか", {-30, 200}, {120, 36}, 24, {0.6f, 0.45f, 0.5f, 1});
  d->stage = Label("Stage", p, "", {190, 200}, {330, 36}, 26, kInk, engine::TextAnchor::MiddleLeft);
  d->spot = Label("Spot", p, "", {190, 160}, {330, 36}, 26, kInk, engine::TextAnchor::MiddleLeft);
  Label("PossessionCaption", p, "つかまえた数", {-10, 115}, {170, 36}, 24, {0.6f, 0.45f, 0.5f, 1});
  d->possession = Label("Possession", p, "", {130, 115}, {120, 36}, 28, kInk, engine::TextAnchor::MiddleLeft);
  // The window that clips the descriptions. The three texts are centred at 100, 0 and -100 and are
  // 96 high, so together they span 148 to -148 and fit its height of 300.
  RectTransform* area = DialogLook::CreateRect("Statements", p, {185, -65}, {620, 300});
  area->gameObject()->AddComponent<engine::RectMask2D>();
  // Starts at the origin, the same position DetailsUpdate returns it to whenever another species
  // is shown.
  RectTransform* contents = DialogLook::CreateRect("StatementContents", area, {0, 0}, {620, 300});
  d->statementContents = contents;
  d->statement1 = Label("Statement1", contents, "", {0, 100}, {600, 96}, 24, kInk, engine::TextAnchor::UpperLeft);
  d->statement2 = Label("Statement2", contents, "", {0, 0}, {600, 96}, 24, kInk, engine::TextAnchor::UpperLeft);
  d->statement3 = Label("Statement3", contents, "", {0, -100}, {600, 96}, 24, kInk, engine::TextAnchor::UpperLeft);
  // Attached to the panel, not to the clipped contents: the badge reaches left to x = -135, while
  // the mask begins at -125 and would cut it.
  d->newStatement = AtlasPicture("NewStatement", p, {-95, 60}, {80, 40}, atlas, "Library/UI/feature")->gameObject();
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    // Numbering is shifted by one against the texts: plate 1 at y = 0 covers statement2 and plate
    // 2 at y = -100 covers statement3. The first description has no plate.
    auto* plate = AtlasPicture("LabelStatement" + n, contents, {0, -i * 100.0f}, {600, 86}, atlas, "Library/UI/lock_plate");
    Label("Need" + n, plate->transform(), "あと", {-170, 0}, {80, 40}, 26, {1, 1, 1, 1});
    // Only this middle label changes; the fixed labels on both sides complete the sentence around
    // the number that DetailsUpdate writes.
    auto* count = Label("OpenStatement" + n, plate->transform(), "", {-110, 0}, {70, 40}, 30, {1, 1, 0.8f, 1});
    count->SetFontStyle(engine::Text::FontStyle::Bold);
    Label("NeedTail" + n, plate->transform(), "匹つかまえるとひらくよ", {75, 0}, {300, 40}, 24, {1, 1, 1, 1});
    (i == 0 ? d->labelStatement1 : d->labelStatement2) = plate->gameObject();
    (i == 0 ? d->openStatement1 : d->openStatement2) = count;
  }
  d->closeButton = DialogLook::CreateButton("DetailCloseButton", p, "とじる", {0, -270}, {240, 80}, DialogLook::CANCEL);
  return d;
}

HintModal* BuildHintCard(Transform* dialogs) {
  DialogLook::Frame f = DialogLook::CreateFrame(dialogs, "HintModal", {780, 460}, "ヒント");
  auto* d = DialogLook::AttachDialog<HintModal>(f);
  Transform* p = f.panel;
  d->dialogType = MulchButtonDialog::DialogType::NONE;  // the card binds its own buttons
  // The question and the hint itself are two groups of the full card size on the same spot, so
  // their children use panel coordinates and each group can be switched as a whole.
  RectTransform* confirm = DialogLook::CreateRect("Confirmation", p, {0, 0}, {780, 460});
  d->confirmation = confirm->gameObject();
  Label("Question", confirm, "動画を見て、このDewletの\nヒントを見る？", {0, 40}, {680, 120}, 30);
  // Filled by the CreateButton calls through their last argument, so they can be stored on the
  // card only after both buttons exist.
  engine::Text* decideCaption = nullptr;
  engine::Text* cancelCaption = nullptr;
  d->cancelButton =
      DialogLook::CreateButton("HintCancelButton", confirm, "やめる", {-170, -165}, {240, 80}, DialogLook::CANCEL, &cancelCaption);
  d->decideButton =
      DialogLook::CreateButton("HintDecideButton", confirm, "動画を見る", {170, -165}, {240, 80}, DialogLook::DECIDE, &decideCaption);
  d->decideText = decideCaption;
  d->cancelText = cancelCaption;
  // Fits between the question, which ends at y = -20, and the buttons, which begin at -125: the
  // warning covers -25 to -95 and can be shown together with them.
  RectTransform* warning = DialogLook::CreateRect("RareWarning", p, {0, -60}, {680, 70});
  d->rareWarning = warning->gameObject();
  d->rareWarningText = Label("RareWarningText", warning, "レアなDewletのヒントは、動画を見るとひらくよ。", {0, 0},
                             {680, 70}, 22, {0.85f, 0.35f, 0.45f, 1});
  RectTransform* details = DialogLook::CreateRect("HintDetails", p, {0, 0}, {780, 460});
  d->hintDetails = details->gameObject();
  d->hintDetailsText = Label("HintDetailsText", details, "", {0, 30}, {680, 220}, 28);
  // A child of the details group, so this button comes and goes with the hint text, and it may lie
  // in the same row as the two buttons of the question.
  d->closeButton = DialogLook::CreateButton("HintCloseButton", details, "とじる", {0, -165}, {240, 80}, DialogLook::CANCEL);
  return d;
}

engine::Prefab* KeepTemplate(std::shared_ptr<engine::Prefab> prefab) {
  // Templates live as long as the process (scenes are rebuilt from them on every visit).
  static std::vector<std::shared_ptr<engine::Prefab>> kept;
  kept.push_back(std::move(prefab));
  // The returned pointer is to the prefab itself, not to the list entry, so it stays valid when
  // the list grows.
  return kept.back().get();
}

}  // namespace

// Only hands Build over as the scene's builder; nothing is created at this point.
void LibraryScene::Register() { engine::SceneManager::Register(SCENE_NAME, Build); }

void LibraryScene::Build(engine::Scene) {
  static engine::SpriteAtlasPtr atlas;  // kept for the process: the texture is uploaded once
  if (!atlas) atlas = AtlasImage::LoadAtlas(ATLAS);
  static engine::Prefab* tileTemplate = nullptr;
  // Needs the atlas loaded above, because the template captures it. Made on the first visit only,
  // so repeated visits do not add further entries to the kept list.
  if (!tileTemplate) tileTemplate = KeepTemplate(TileTemplate(atlas));

  engine::Canvas* canvas = DialogLook::CreateCanvas("Canvas", 0);
  Transform* ui = canvas->transform();
  RectTransform* bg = DialogLook::CreateStretched("Background", ui);
  auto* bgImage = bg->gameObject()->AddComponent<engine::Image>();
  bgImage->SetRaycastTarget(false);
  // Without the background picture a plain colour is used, so the scene works with the file
  // absent.
  if (auto sprite = Optional("Library/Background/library"))
    bgImage->SetSprite(sprite);
  else
    bgImage->SetColor({0.93f, 0.88f, 0.97f, 1});

  // The scroll view between the top bar and the footer.
  RectTransform* view = DialogLook::CreateStretched("DewletScroll", ui);
  // The offsets keep the list clear of the footer below and the top bar above; they use the same
  // height constants as the bars, so a changed height carries over.
  view->SetOffsetMin({0, FooterBar::HEIGHT});
  view->SetOffsetMax({0, -TOP_BAR_HEIGHT});
  auto* viewImage = view->gameObject()->AddComponent<engine::Image>();
  viewImage->SetColor(Color::clear());  // catches drags between the tiles
  view->gameObject()->AddComponent<engine::RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  RectTransform* content = DialogLook::CreateRect("Content", view, {0, 0}, {0, 100});
  // Anchored along the top edge with a top pivot, so the content follows the view's width and
  // grows downwards when Initialize sets its height. That is also why the width passed there is 0.
  // The height of 100 only lasts until then.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  scroll->SetContent(content);
  scroll->SetViewport(view);
  RectTransform* dewlets = DialogLook::CreateRect("Dewlets", content, {0, 0}, {1200, 10});
  // Centred horizontally, because tile positions run to both sides of x = 0, from -496 to 504.
  dewlets->SetAnchors({0.5f, 1}, {0.5f, 1});
  // Moves the grid down by half a label, 66 units, because the first section label is placed at y
  // = 0 and needs room above it.
  dewlets->SetAnchoredPosition({0, -LibraryDewletManager::labelSize * 0.5f});

  // Controller, button manager and grid live on one object and find each other through the
  // references set here. The controller's own are filled in step by step until the end of Build.
  auto* controllerObject = GameObject::Create("LibraryContoroller");
  auto* controller = controllerObject->AddComponent<LibraryContoroller>();
  auto* buttons = controllerObject->AddComponent<LibraryDewletButtonManager>();
  auto* grid = controllerObject->AddComponent<LibraryDewletManager>();
  grid->libraryDewletTemplate = tileTemplate;
  grid->rectTransform = content;
  grid->libraryDewletButtonManager = buttons;
  grid->dewletParent = dewlets;
  // Initialize calls Sections again and matches labels by index, so they must be added in this
  // order, one for each section. The position is provisional; Initialize sets the final one.
  // Without master data there are no labels.
  for (const auto& section : LibraryDewletManager::Sections()) {
    auto* label = AtlasPicture("Label_stage" + std::to_string(section.stageIdAlbum), dewlets, {0, 0}, {1100, 110},
                               atlas, "Library/Labels/stage" + std::to_string(section.stageIdAlbum));
    grid->labelImages.emplace_back(label->rectTransform());
  }
  controller->libraryDewletManager = grid;

  // The bars sit inside the device's safe area (a notch on one side moves them in).
  RectTransform* safe = DialogLook::CreateStretched("SafeArea", ui);
  safe->gameObject()->AddComponent<Vantic::UI::SetCanvasBounds>()->isScaling = false;
  RectTransform* top = DialogLook::CreateRect("TopBar", safe, {0, 0}, {0, TOP_BAR_HEIGHT});
  top->SetAnchors({0, 1}, {1, 1});
  top->SetPivot({0.5f, 1});
  top->SetAnchoredPosition({0, 0});
  top->gameObject()->AddComponent<engine::Image>()->SetColor({1.0f, 0.95f, 0.97f, 0.92f});
  Label("Title", top, "ずかん", {-480, 0}, {300, 70}, 44, kInk)->SetFontStyle(engine::Text::FontStyle::Bold);
  Label("RateCaption", top, "あつめたDewlet", {300, 0}, {260, 50}, 26, kInk, engine::TextAnchor::MiddleRight);
  // Shows 0 until the controller writes the number of species owned.
  controller->UserRate = Label("UserRate", top, "0", {475, 0}, {80, 60}, 40, {0.90f, 0.38f, 0.52f, 1},
                               engine::TextAnchor::MiddleRight);
  controller->UserRate->SetFontStyle(engine::Text::FontStyle::Bold);
  auto master = Cache::MasterData();
  // The total is read once while the scene is built and is 0 when there is no master data.
  Label("RateTotal", top, "/ " + std::to_string(master ? master->masterCharas().size() : 0), {565, 0}, {100, 50},
        30, kInk, engine::TextAnchor::MiddleLeft);
  controller->footerButtonManager = FooterBar::Create(safe);

  // Cards.
  engine::Canvas* dialogCanvas = DialogLook::CreateCanvas("DialogCanvas", DialogLook::DIALOG_SORTING);
  Transform* dialogs = dialogCanvas->transform();
  auto* container = dialogCanvas->gameObject()->AddComponent<Vantic::Dialog::DialogContainer>();
  container->background = DialogLook::CreateBackground(dialogs);
  auto* detail = BuildDetailCard(dialogs, atlas);
  auto* hint = BuildHintCard(dialogs);
  auto* over = DialogLook::CreateSingleButtonDialog<FavoriteOverModal>(dialogs, "FavoriteOverModal", "お気に入り",
                                                                       FavoriteOverModal::MESSAGE);
  // The shared builder names the button itself; a distinct name sets it apart from the close
  // buttons of the other cards when one is looked up by name.
  if (auto* b = over->closeButton.Get()) b->gameObject()->SetName("OverCloseButton");
  // One entry for each tutorial page. The last text states the limit of three favourites in words,
  // so it has to change together with MAX_FAVORITES.
  const std::vector<std::string> pages = {
      "ここは「ずかん」。\nつかまえたDewletがのっているよ。",
      "Dewletをタップすると、くわしい説明が見られるよ。\nたくさんつかまえると説明がふえるよ。",
      "ハートをタップすると「お気に入り」。\n3匹までホームの水そうでおよぐよ。",
  };
  auto* tutorial = DialogLook::CreateTutorialDialog(dialogs, "TutorialDialog", "ずかんのつかいかた", pages);
  // Picture names count from 1, so index 0 looks for page1. A page without a picture keeps the
  // content it was created with.
  for (size_t i = 0; i < tutorial->tutorialContents.size(); ++i)
    if (auto sprite = Optional("Tutorials/Library/page" + std::to_string(i + 1)))
      tutorial->tutorialContents[i].content = DialogLook::PicturePage("Page" + std::to_string(i + 1), sprite);
  if (auto last = Optional("Tutorials/Buttons/last")) tutorial->lastButtonImage = last;
  std::vector<engine::Component*> all{detail, hint, over, tutorial};
  for (engine::Component* c : AdViews::CreateDialogs(dialogs).all()) all.push_back(c);  // AdvertiseErrorModal
  // The container knows the cards through this list, so a new dialog has to be added to it as
  // well. OnValidate follows once the list is complete.
  for (engine::Component* c : all) container->dialogList.emplace_back(c);
  container->OnValidate();
  // The controller gets only these two cards directly. The button manager fetches its dialogs,
  // including the over-limit notice, by type from the DialogManager.
  controller->hintModal = hint;
  controller->libraryDetailModal = detail;
}
