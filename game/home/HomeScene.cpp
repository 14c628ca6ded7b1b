/*
 * Assembles the Home screen in code. Build runs the helpers below in turn, and their order on the
 * main canvas is also the stacking order: water, decorations, bubbles, creatures, hint, buttons,
 * footer and last the touch blocker. Dialogs get a canvas of their own. Helpers return what they
 * made, and Build passes those objects to the background manager and the controller, which are
 * created once the parts they need exist. Artwork is looked up as optional, with a plain colour or
 * a text standing in for a missing picture.
 */
#include "game/home/HomeScene.h"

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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdViews.h"
#include "game/footer/FooterBar.h"
#include "game/home/AquariumAmbience.h"
#include "game/home/HomeBackGroundManager.h"
#include "game/home/HomeController.h"
#include "game/home/HomeDewlet.h"
#include "game/home/HomeDewletManager.h"
#include "game/home/NewPlayerHint.h"
#include "game/home/RewardDialog.h"
#include "game/menus/DialogLook.h"
#include "game/menus/MenuDialogs.h"
#include "game/menus/ScreenPictures.h"
#include "game/menus/TutorialDialog.h"
#include "vantic/dialog/DialogContainer.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Vector2 kScreen{1334, 750};
// Root, body and picture share this size, so the touchable picture covers the same area as the
// root that moves between the spots.
constexpr Vector2 kDewletSize{180, 180};
constexpr int kBubbles = 16;

engine::SpritePtr Optional(const std::string& path) { return ScreenPictures::Optional(path); }

// A picture that takes no touches; a plain colour where the picture is missing.
Image* Picture(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& path,
               Color fallback = Color::clear()) {
  // The fallback colour is set only when no sprite was found. With the default clear fallback, a
  // missing picture therefore leaves an invisible object that callers can still position and
  // reference.
  RectTransform* rt = DialogLook::CreateRect(name, parent, pos, size);
  auto* image = rt->gameObject()->AddComponent<Image>();
  if (auto sprite = Optional(path))
    image->SetSprite(sprite);
  else
    image->SetColor(fallback);
  image->SetRaycastTarget(false);
  return image;
}

// The creature template: the root moves between spots; the body turns; the picture bobs. The
// side view stands at right angles to the picture, so the body shows it while edge-on: the turn
// reads as a creature turning round, not a card flipping through nothing. The emotion bubble
// and the talk sign hang on the root (they never mirror); the speech bubble turns with the body
// and its line is turned back at the edge-on moment.
}  // namespace

// Hierarchy: the root holds Body, Emotion and TalkSign; Body holds Picture, Speech and Word;
// Picture holds Side. A part's parent decides which motion it follows, so moving one to another
// parent changes how it turns or bobs. The builder captures nothing and wires each part into the
// HomeDewlet of the root it is given, so creatures share no objects.
std::shared_ptr<engine::Prefab> HomeScene::DewletTemplate() {
  return std::make_shared<engine::Prefab>("HomeDewlet", [](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta(kDewletSize);
    auto* dewlet = root.AddComponent<Home::HomeDewlet>();
    dewlet->parentRect = rt;

    RectTransform* body = DialogLook::CreateRect("Body", rt, {0, 0}, kDewletSize);
    dewlet->dewletRect = body->gameObject();

    RectTransform* picture = DialogLook::CreateRect("Picture", body, {0, 0}, kDewletSize);
    auto* image = picture->gameObject()->AddComponent<Image>();
    image->SetPreserveAspect(true);  // the touch target of the creature
    dewlet->dewletSprite = image;

    // Being a child of Picture, the side view follows the bobbing as well as the turn. It is 180 *
    // 0.55 = 99 units wide and as tall as the picture.
    RectTransform* side = DialogLook::CreateRect("Side", picture, {0, 0}, {kDewletSize.x * 0.55f, kDewletSize.y});
    side->SetLocalEulerAngles({0, 90, 0});
    auto* sideImage = side->gameObject()->AddComponent<Image>();
    sideImage->SetColor({0.80f, 0.84f, 0.92f, 1});  // the far side, a little in shadow
    sideImage->SetRaycastTarget(false);
    dewlet->dewletSide = sideImage;

    Image* speech = Picture("Speech", body, {40, 165}, {300, 180}, "Dewlet/SpeechBubble/000", Color::white());
    dewlet->speechSprite = speech;
    // The line is a sibling of the bubble, not its child, so switching one object on or off leaves
    // the other as it was. It is created after the bubble in order to lie over it.
    engine::Text* word = DialogLook::CreateLabel("Word", body, "", {40, 185}, {272, 104}, 23, DialogLook::INK);
    word->SetRaycastTarget(false);
    dewlet->wordText = word;

    // A missing emotion picture shows nothing, because the fallback is clear, while a missing talk
    // sign still shows as a white square.
    dewlet->emotionSprite = Picture("Emotion", rt, {88, 104}, {96, 96}, "Dewlet/SpeechBubble/001");
    dewlet->receptSprite = Picture("TalkSign", rt, {82, 92}, {76, 76}, "Home/UI/talk_sign", Color::white());
  });
}

namespace {

// A content of the reward dialog: the card of one level.
std::shared_ptr<engine::Prefab> RewardCard(int level) {
  const std::string path = "Home/Rewards/reward" + std::to_string(level);
  // Path and level are captured by value because the builder runs when the dialog instantiates the
  // card, long after this function has returned.
  return std::make_shared<engine::Prefab>("Reward" + std::to_string(level), [path, level](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta make the card fill its parent, whatever
    // size the dialog's body has.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    if (auto sprite = Optional(path)) {
      auto* image = root.AddComponent<Image>();
      image->SetSprite(sprite);
      image->SetPreserveAspect(true);
      image->SetRaycastTarget(false);
    } else {
      DialogLook::CreateLabel("Message", rt, "かざりがふえたよ！\nレベル " + std::to_string(level), {0, 0}, {560, 200}, 34);
    }
  });
}

// The water: backdrop, light shafts, plants, bubbles; returns the ambience that moves them.
Home::AquariumAmbience* BuildWater(Transform* ui) {
  RectTransform* bg = DialogLook::CreateStretched("Background", ui);
  auto* bgImage = bg->gameObject()->AddComponent<Image>();
  bgImage->SetRaycastTarget(false);
  if (auto sprite = Optional("Home/Background/deep_water"))
    bgImage->SetSprite(sprite);
  else
    bgImage->SetColor({0.20f, 0.45f, 0.75f, 1});

  // The ambience sits on the backdrop and gets references to the shafts and plants made here. Its
  // bubbles and their limits are still unset when this function returns; BuildBubbles fills them
  // in.
  auto* ambience = bg->gameObject()->AddComponent<Home::AquariumAmbience>();
  const float shaftX[] = {-470, -150, 170, 480};
  for (size_t i = 0; i < std::size(shaftX); ++i) {
    Image* shaft = Picture("LightShaft" + std::to_string(i + 1), bg, {shaftX[i], 55}, {220, 640},
                           "Home/Effects/light_shaft", {1, 1, 1, 0.12f});
    // Hung from its top edge: 750 * 0.5 = 375 is the top of the screen, so a shaft of 640 units
    // reaches down to -265.
    shaft->rectTransform()->SetPivot({0.5f, 1});
    shaft->rectTransform()->SetAnchoredPosition({shaftX[i], kScreen.y * 0.5f});
    // Opacity alternates between 0.55 and 0.65, so neighbouring shafts do not look alike.
    shaft->SetColor({1, 1, 1, 0.55f + 0.1f * static_cast<float>(i % 2)});
    ambience->lightShafts.emplace_back(shaft);
  }
  struct PlantPlace {
    int kind;
    Vector2 root;
    float scale;
  };
  const PlantPlace plants[] = {{1, {-640, -190}, 1.0f}, {3, {-360, -200}, 0.8f}, {2, {-40, -205}, 0.75f},
                               {1, {250, -200}, 0.8f}, {3, {640, -190}, 0.95f}};
  // Indexed directly by kind; kinds start at 1, so entry 0 is only a filler. Kind 3 at scale 0.8
  // becomes 128 by 216 units. A new kind needs an entry here and a picture with the same number.
  const Vector2 plantSize[] = {{0, 0}, {160, 350}, {180, 230}, {160, 270}};
  int n = 0;
  for (const PlantPlace& p : plants) {
    Image* plant = Picture("Plant" + std::to_string(++n), bg, p.root, plantSize[p.kind] * p.scale,
                           "Home/Plants/plant" + std::to_string(p.kind), {0.3f, 0.6f, 0.4f, 1});
    // With the pivot at the foot, the root position is where the plant stands, and any turn or
    // scaling leaves the foot in place. The first plant reaches from -190 up to 160.
    plant->rectTransform()->SetPivot({0.5f, 0});
    plant->rectTransform()->SetAnchoredPosition(p.root);
    ambience->plants.emplace_back(plant->rectTransform());
  }
  return ambience;
}

// Kept apart from BuildWater so that Build can place the decorations in between: the bubbles then
// rise in front of them.
void BuildBubbles(Transform* ui, Home::AquariumAmbience* ambience) {
  RectTransform* layer = DialogLook::CreateStretched("Bubbles", ui);
  for (int i = 0; i < kBubbles; ++i) {
    // Multiplying by 7 before taking the remainder mixes the sizes without a random draw: 14, 24,
    // 34, 19, 29, then the same five again.
    const float size = 14.0f + static_cast<float>((i * 7) % 5) * 5.0f;
    Image* b = Picture("Bubble" + std::to_string(i + 1), layer, {0, 0}, {size, size}, "Home/Effects/bubble",
                       {1, 1, 1, 0.4f});
    ambience->bubbles.emplace_back(b->rectTransform());
  }
  // All bubbles are created at the centre; these limits give the ambience their vertical range.
  // The upper one is 375 + 20 = 395, and as the largest bubble has a radius of 17, it is wholly
  // above the screen there.
  ambience->bubbleBottom = -230;
  ambience->bubbleTop = kScreen.y * 0.5f + 20;
}

// Returns the decorations in level order, element 0 being level 1. BuildDialogs makes one reward
// card per entry of the same DecorationPlaces array, which keeps pictures and cards matched.
std::vector<engine::Ref<Image>> BuildDecorations(Transform* ui) {
  std::vector<engine::Ref<Image>> out;
  for (size_t i = 0; i < HomeScene::DecorationPlaces.size(); ++i) {
    const std::string path = "Home/Decorations/decoration" + std::to_string(i + 1);
    engine::SpritePtr sprite = Optional(path);
    // A found picture is shown at its texture's size, one pixel to a canvas unit; a missing one
    // becomes a coloured box of 200 by 160.
    const Vector2 size = sprite ? Vector2{static_cast<float>(sprite->texture()->width()),
                                          static_cast<float>(sprite->texture()->height())}
                                : Vector2{200, 160};
    Image* d = Picture("Decoration" + std::to_string(i + 1), ui, HomeScene::DecorationPlaces[i], size, path,
                       {0.95f, 0.75f, 0.55f, 1});
    d->SetType(Image::Type::Filled);  // how a new decoration is drawn in; whole ones show plain
    // The radial fill goes to whichever entry is last, not to a fixed number. Appending a place to
    // DecorationPlaces would hand it to the new decoration and give the crown the vertical fill.
    if (i + 1 == HomeScene::DecorationPlaces.size()) {
      d->SetFillMethod(engine::FillMethod::Radial360);  // the crown opens like a fan of light
      d->SetFillOrigin(static_cast<int>(engine::Origin360::Bottom));
    } else {
      d->SetFillMethod(engine::FillMethod::Vertical);  // the others grow up from the sand
      d->SetFillOrigin(static_cast<int>(engine::OriginVertical::Bottom));
    }
    // Every decoration starts hidden, so a level not yet reached shows nothing until the holder of
    // the returned list switches it on.
    d->gameObject()->SetActive(false);
    out.emplace_back(d);
  }
  return out;
}

// Only the manager and its scene data are made here; creatures appear when InitDewlet is called.
// Both areas are stretched over the screen, so a spot's local position is valid for creatures
// living under the manager.
Home::HomeDewletManager* BuildCreatures(Transform* ui) {
  RectTransform* area = DialogLook::CreateStretched("DewletManager", ui);
  auto* manager = area->gameObject()->AddComponent<Home::HomeDewletManager>();
  manager->dewletTemplate = HomeScene::DewletTemplate();
  manager->emotionProbability = HomeScene::EmotionProbability;
  manager->wordProbability = HomeScene::WordProbability;
  RectTransform* spots = DialogLook::CreateStretched("Spots", area);
  // Order matters: a Spot's id is its 1-based position in this list, and the object names count
  // the same way.
  for (size_t i = 0; i < HomeScene::Spots.size(); ++i)
    manager->originSpots.emplace_back(
        DialogLook::CreateRect("Spot" + std::to_string(i + 1), spots, HomeScene::Spots[i], {10, 10}));
  return manager;
}

// The hint is centred at x 250 and its arrow sits 110 to the right of that, which gives the 360 of
// the footer button. Moving the bubble means correcting the arrow's offset by the same amount.
GameObject* BuildNewPlayerHint(Transform* ui) {
  GameObject* hint = DialogLook::CreateShape("NewPlayerHint", ui, {250, -60}, {520, 190}, {1, 1, 1, 0.92f}, 44);
  hint->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
  Transform* t = hint->transform();
  DialogLook::CreateLabel("HintText", t, Home::NewPlayerHint::HINT_TEXT, {0, 0}, {480, 170}, 28, DialogLook::INK);
  auto* component = hint->AddComponent<Home::NewPlayerHint>();
  // A clear image over the whole bubble gives the button something to be touched on; the bubble's
  // own shape takes no touches.
  RectTransform* tap = DialogLook::CreateStretched("LibraryHintButton", t);
  tap->gameObject()->AddComponent<Image>()->SetColor(Color::clear());
  component->button = tap->gameObject()->AddComponent<engine::Button>();
  // The arrow points down at the footer's picture-book button (x 360).
  GameObject* arrow = DialogLook::CreateShape("HintArrow", t, {110, -150}, {44, 60}, {1, 0.55f, 0.65f, 1}, 14);
  arrow->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
  DialogLook::CreateLabel("HintArrowMark", arrow->transform(), "▼", {0, -4}, {44, 44}, 30, DialogLook::WHITE);
  component->arrow = static_cast<RectTransform*>(arrow->transform());
  // Hidden by default; the controller receives the object and can show it.
  hint->SetActive(false);
  return hint;
}

struct Dialogs {
  RewardDialog* reward = nullptr;
};

// Creates every dialog of the scene under one container on a canvas with its own sorting order,
// which keeps them above the aquarium and its touch blocker.
Dialogs BuildDialogs() {
  Dialogs d;
  engine::Canvas* canvas = DialogLook::CreateCanvas("DialogCanvas", DialogLook::DIALOG_SORTING);
  Transform* c = canvas->transform();
  auto* container = canvas->gameObject()->AddComponent<Vantic::Dialog::DialogContainer>();
  container->background = DialogLook::CreateBackground(c);

  DialogLook::Frame f = DialogLook::CreateFrame(c, "RewardDialog", {620, 540}, "ごほうび");
  d.reward = DialogLook::AttachDialog<RewardDialog>(f);
  d.reward->parent = f.body;
  // Element level - 1 holds the card of a level, as RewardDialog::SetDialog expects. With six
  // places, levels 1 to 6 are accepted.
  for (int level = 1; level <= static_cast<int>(HomeScene::DecorationPlaces.size()); ++level)
    d.reward->contents.push_back(RewardCard(level));
  d.reward->closeButton = DialogLook::CreateButton("CloseButton", f.panel, "かざる",
                                                   {0, -f.panel->sizeDelta().y * 0.5f + 64}, {240, 76},
                                                   DialogLook::DECIDE);

  const std::vector<std::string> pages = {
      "ここはアクアリウム。\nおきにいりのデューレットがおよぐよ。",
      "デューレットに「…」が出たらタッチしてみよう。\nおしゃべりしてくれるよ。",
      "デューレットをあつめると、\nアクアリウムのかざりがふえていくよ。",
  };
  auto* tutorial = DialogLook::CreateTutorialDialog(c, "TutorialDialog", "アクアリウム", pages);
  DialogLook::UsePackagedPictures(*tutorial, "Tutorials/Home/page");

  // Each dialog has to pass through this list to reach the container, so a new one must be added
  // here as well as created. OnValidate is called after the container's list is complete.
  std::vector<engine::Component*> dialogs = {d.reward, tutorial};
  for (engine::Component* menuDialog : MenuDialogs::Create(c)) dialogs.push_back(menuDialog);
  for (engine::Component* adDialog : AdViews::CreateDialogs(c).all()) dialogs.push_back(adDialog);
  for (engine::Component* dialog : dialogs) container->dialogList.emplace_back(dialog);
  container->OnValidate();
  return d;
}

}  // namespace

void HomeScene::Register() { engine::SceneManager::Register(SCENE_NAME, Build); }

// The helpers on the main canvas are called from back to front, so swapping two calls changes what
// covers what. Decorations come after the water and before the bubbles, and creatures swim in
// front of both.
void HomeScene::Build(engine::Scene) {
  engine::Canvas* canvas = DialogLook::CreateCanvas("Canvas", 0);
  Transform* ui = canvas->transform();

  Home::AquariumAmbience* ambience = BuildWater(ui);
  std::vector<engine::Ref<Image>> decorations = BuildDecorations(ui);
  BuildBubbles(ui, ambience);
  Home::HomeDewletManager* manager = BuildCreatures(ui);
  GameObject* hint = BuildNewPlayerHint(ui);

  engine::Button* menu = ScreenPictures::PictureButton("MenuButton", ui, {-kScreen.x * 0.5f + 80, kScreen.y * 0.5f - 70},
                                                      {120, 120}, "Menus/Buttons/menu", "≡", DialogLook::TITLE_BAR);
  AdViews::CreateAdTimeButton(ui, {kScreen.x * 0.5f - 130, kScreen.y * 0.5f - 60});
  FooterBar::Create(ui);

  // Over the whole screen (under the dialogs): keeps touches off while decorations are awarded.
  RectTransform* blarRect = DialogLook::CreateStretched("Blar", ui);
  // Invisible, yet unlike the images made by Picture it is left as a touch target, and that is
  // what lets it hold touches back while it is active.
  auto* blar = blarRect->gameObject()->AddComponent<Image>();
  blar->SetColor(Color::clear());

  GameObject* bgObject = GameObject::Create("HomeBackGroundManager");
  auto* background = bgObject->AddComponent<HomeBackGroundManager>();
  background->rewards = std::move(decorations);
  background->blar = blar;

  BuildDialogs();

  auto* controller = GameObject::Create("HomeController")->AddComponent<HomeController>();
  controller->dewletManager = manager;
  controller->menuButton = menu;
  controller->newPlayerHint = hint;
}
