/*
 * Builds the whole Collect scene in code: camera, field, round logic, interface, result root and
 * dialogs, wired together through public reference fields. Build runs the helpers in dependency
 * order, so each component exists before another is pointed at it, and the round and the interface
 * manager end up referring to each other. Pictures come from packaged resources where present and
 * from drawn shapes otherwise, so the scene also works without art. The Result screen is supplied
 * from outside through a stored builder, which has to be set before the scene is built.
 */
#include "game/collect/CollectScene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collect/CollectBackground.h"
#include "game/collect/CollectContoller.h"
#include "game/collect/CollectDewletUi.h"
#include "game/collect/CollectField.h"
#include "game/collect/CollectLogo.h"
#include "game/collect/CollectQuitModal.h"
#include "game/collect/CollectSpriteScaler.h"
#include "game/collect/CollectTemplates.h"
#include "game/collect/CollectTimeManager.h"
#include "game/collect/SandSound.h"
#include "game/collect/CollectUiManager.h"
#include "game/collect/DewletUiManager.h"
#include "game/collect/DialogCanvasSwitch.h"
#include "game/collect/EffectManager.h"
#include "game/collect/FieldShapes.h"
#include "game/collect/GameController.h"
#include "game/collect/HorizontalAlert.h"
#include "game/collect/PauseModal.h"
#include "game/collect/ShakeAlert.h"
#include "game/collect/TiltKeyHint.h"
#include "game/menus/DialogLook.h"
#include "game/menus/ScreenPictures.h"
#include "game/menus/DesignResolution.h"
#include "game/menus/TutorialDialog.h"
#include "vantic/dialog/DialogContainer.h"
#include "vantic/resources/ObjectPool.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Vector2 kScreen = DesignResolution::kSize;
constexpr int kStages = 3;

engine::SpritePtr Optional(const std::string& path) { return ScreenPictures::Optional(path); }

// An interface picture: the packaged one, else a plain rounded shape of `fallback`.
engine::Image* Picture(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& path,
                       Color fallback, float radius = 16) {
  // A radius of half the size turns the fallback into a disc, as the clock does with 180 and 90.
  RectTransform* rt = DialogLook::CreateRect(name, parent, pos, size);
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  engine::SpritePtr sprite = Optional(path);
  if (!sprite)
    sprite = FieldShapes::Box(static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(radius), fallback);
  image->SetSprite(sprite);
  image->SetPreserveAspect(true);
  // Pictures made here are decoration and let touches through to the controls; buttons are made by
  // PictureButton instead.
  image->SetRaycastTarget(false);
  return image;
}

engine::Button* PictureButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                              const std::string& path, const std::string& caption, Color color) {
  return ScreenPictures::PictureButton(name, parent, pos, size, path, caption, color);
}

void RegisterClips() {
  // The scene can be built many times in one process, but its clips need registering only once.
  static bool done = false;
  if (done) return;
  done = true;
  CollectTemplates::RegisterClips();
  // The shake warning wobbles while it is up.
  engine::AnimationClip::Register(engine::AnimationClip("ShakeWobble", 0.4f, true, [](float t) {
    engine::AnimationPose p;
    // One full swing per loop of 0.4 s: +4 degrees at 0.1 s, back to 0 at 0.2 s, -4 degrees at 0.3
    // s. It is 0 at both ends, so the loop closes without a jump.
    p.rotationZ = 4.0f * std::sin(t / 0.4f * 2.0f * engine::Mathf::PI);
    // Twice the frequency of the swing, so the size pulses two times per loop, between 0.96 and
    // 1.04.
    const float s = 1.0f + 0.04f * std::sin(t / 0.4f * 4.0f * engine::Mathf::PI);
    p.scale = {s, s, 1};
    return p;
  }));
}

// The touch sparkle: a pooled world picture in front of the field.
std::shared_ptr<engine::Prefab> SparkleTemplate() {
  // Created on the first call and shared by later builds of the scene. The pool component sits on
  // the template's root, and the sorting order puts the sparkle above the vanishing-sand effect,
  // which uses EffectOrder itself.
  static auto prefab = std::make_shared<engine::Prefab>("TouchSparkle", [](GameObject& root) {
    root.AddComponent<Vantic::ObjectPool>();
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->SetSortingOrder(CollectTemplates::EffectOrder + 10);
    r->SetSprite(FieldShapes::Or(Optional("Collects/Effects/touch_sparkle"), FieldShapes::Disc(64, {1, 1, 0.8f, 0.9f})));
    root.transform()->SetLocalScale({0.6f, 0.6f, 1});
  });
  return prefab;
}

// One slot: background, the Dewlet's picture, its frame, the happy and lost marks and the cover.
CollectDewletUi* BuildSlot(Transform* parent, int index, Vector2 pos) {
  // The children below are created from back to front, with the cover last so that it lies over
  // the rest. Changing the order changes what hides what.
  RectTransform* root = DialogLook::CreateRect("DewletSlot" + std::to_string(index + 1), parent, pos, {160, 160});
  auto* slot = root->gameObject()->AddComponent<CollectDewletUi>();
  Picture("SlotBackground", root, {0, 0}, {160, 160}, "Collects/UI/slot_background", {1, 0.98f, 0.92f, 0.9f}, 24);
  engine::Image* dewlet = Picture("Dewlet", root, {0, 0}, {124, 124}, "", {0.6f, 0.85f, 0.95f, 1}, 62);
  slot->dewlet = dewlet->gameObject();
  slot->dewletImage = dewlet;
  slot->dewletAnimation = dewlet->gameObject()->AddComponent<engine::Animator>();
  // The trigger name comes from the slot class, so the binding here and the code that raises it
  // cannot drift apart.
  slot->dewletAnimation->Bind(CollectDewletUi::LookTrigger, "bounce");
  // Made without the Picture helper because it gets no sprite yet: the slot receives its frame
  // picture in Initialize.
  auto* frame = DialogLook::CreateRect("Frame", root, {0, 0}, {160, 160})->gameObject()->AddComponent<engine::Image>();
  frame->SetRaycastTarget(false);
  slot->frame = frame;
  slot->emotion = Picture("Emotion", root, {48, 48}, {64, 64}, "Collects/UI/found", {1, 0.6f, 0.3f, 1}, 32)->gameObject();
  slot->fallUi = Picture("FallUi", root, {0, 0}, {160, 160}, "Collects/UI/lost", {0.3f, 0.3f, 0.4f, 0.8f}, 24)->gameObject();
  slot->DontLook = Picture("DontLook", root, {0, 0}, {160, 160}, "Collects/UI/dont_look", {0.45f, 0.4f, 0.55f, 0.9f}, 24)
                       ->gameObject();
  // Only the parts that must not show yet are switched off; the cover stays active, which gives
  // the covered state a slot starts in.
  slot->emotion->SetActive(false);
  slot->fallUi->SetActive(false);
  slot->dewlet->SetActive(false);
  return slot;
}

// A frame picture for a rarity, or a plain ring in its colour.
engine::SpritePtr FrameSprite(const char* name, Color color) {
  return FieldShapes::Or(Optional(std::string("Collects/Frames/") + name), FieldShapes::Ring(160, 12, color));
}

struct Ui {
  CollectUiManager* manager = nullptr;
};

// Puts the round's interface on one canvas below `parent` and records each part in the
// CollectUiManager. Later children are drawn over earlier ones, so the logo layer covers the
// clock, buttons and slots, and the level-phone notice comes last, on top of them all. `round`
// must already exist; the link back from the round to the manager is set by Build. The pause
// dialog is not linked here either, since it is built later on its own canvas.
Ui BuildUi(Transform* parent, CollectContoller* round) {
  Ui ui;
  engine::Canvas* canvas = DialogLook::CreateCanvas("CollectCanvas", CollectScene::UiSorting, parent);
  Transform* c = canvas->transform();
  auto* manager = canvas->gameObject()->AddComponent<CollectUiManager>();
  ui.manager = manager;
  manager->collectContoller = round;

  // The clock: a dial that drains, and the seconds left.
  RectTransform* clock = DialogLook::CreateRect("Clock", c, {-540, 250}, {180, 180});
  auto* time = clock->gameObject()->AddComponent<CollectTimeManager>();
  Picture("ClockFace", clock, {0, 0}, {180, 180}, "Collects/UI/clock", {1, 1, 1, 0.9f}, 90);
  engine::Image* fill = Picture("ClockFill", clock, {0, 0}, {180, 180}, "Collects/UI/clock_fill", {1, 0.7f, 0.4f, 0.8f}, 90);
  // Filled from the top and counter-clockwise, so as the amount falls the gap opens clockwise from
  // twelve o'clock, like the sweep of a hand. At 0.75 the upper right quarter is empty.
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::FillMethod::Radial360);
  fill->SetFillOrigin(static_cast<int>(engine::Origin360::Top));
  fill->SetFillClockwise(false);
  time->timerImage = fill;
  // The text is only a starting value, in line with the 30 seconds the tutorial promises, until
  // the time manager writes its own.
  engine::Text* seconds = DialogLook::CreateLabel("TimeText", clock, "30", {0, -4}, {160, 100}, 72, DialogLook::INK);
  seconds->SetFontStyle(engine::Text::FontStyle::Bold);
  time->timeText = seconds;
  manager->collectTimeManager = time;

  manager->pauseButton =
      PictureButton("PauseButton", c, {-590, 70}, {110, 110}, "Collects/UI/pause_button", "II", DialogLook::CANCEL);
  manager->howToButton =
      PictureButton("HowToButton", c, {-470, 70}, {110, 110}, "Collects/UI/howto_button", "?", DialogLook::TITLE_BAR);

  // The three slots down the right-hand side.
  RectTransform* slots = DialogLook::CreateRect("DewletSlots", c, {540, 40}, {180, 560});
  auto* dewletUi = slots->gameObject()->AddComponent<DewletUiManager>();
  // The slots sit at y = 180, 0 and -180. Each is 160 high, which leaves gaps of 20 and spans 520
  // of the column's 560. More slots than three would need a smaller step or a taller column.
  for (int i = 0; i < DewletUiManager::DewletUiNumber; ++i)
    dewletUi->dewletUis[static_cast<size_t>(i)] = BuildSlot(slots, i, {0, 180.0f - 180.0f * static_cast<float>(i)});
  // Only the position in this list tells the frames apart, so a new rarity must keep the existing
  // order intact.
  dewletUi->frameTemp = {FrameSprite("frame_nomal", {0.85f, 0.8f, 0.75f, 1}),
                         FrameSprite("frame_blond", {0.95f, 0.85f, 0.55f, 1}),
                         FrameSprite("frame_gold", {1.0f, 0.75f, 0.2f, 1}),
                         FrameSprite("frame_rainbow", {0.8f, 0.5f, 0.95f, 1})};
  manager->dewletUiManager = dewletUi;

  // The desktop's controls.
  RectTransform* hint = DialogLook::CreateRect("KeyHint", c, {-420, -310}, {480, 90});
  hint->gameObject()->AddComponent<TiltKeyHint>();
  auto* plate = hint->gameObject()->AddComponent<engine::Image>();
  // Drawn at the same 480 × 90 as its rect, so the rounded corners are not stretched.
  plate->SetSprite(FieldShapes::Box(480, 90, 20, {1, 1, 1, 0.75f}));
  plate->SetRaycastTarget(false);
  DialogLook::CreateLabel("HintText", hint, TiltKeyHint::TEXT, {0, 0}, {470, 80}, 20, DialogLook::INK);

  // The shake warning (shown while the phone is shaken too hard).
  engine::Image* shake = Picture("ShakeAlert", c, {0, 300}, {520, 160}, "Collects/UI/shake_alert", {1, 0.4f, 0.35f, 0.9f}, 30);
  auto* shakeAlert = shake->gameObject()->AddComponent<ShakeAlert>();
  shakeAlert->alertAnimator = shake->gameObject()->AddComponent<engine::Animator>();
  shakeAlert->alertAnimator->Bind("StartAlert", "ShakeWobble");
  shakeAlert->alertAnimator->Bind("EndAlert", "rest");
  // Starts hidden; the animator is already bound, so the warning can be triggered as soon as the
  // object is switched on.
  shake->gameObject()->SetActive(false);
  manager->shakeAlert = shakeAlert;

  // The countdown and the two logos over a dimming layer.
  RectTransform* logoRoot = DialogLook::CreateStretched("Logo", c);
  // The component sits on the parent and not on the dimming layer, because Init switches that
  // layer off and the logo's own object has to stay active.
  auto* logo = logoRoot->gameObject()->AddComponent<CollectLogo>();
  // Created before the label and the logos so that it dims the field behind them without dimming
  // them.
  RectTransform* dim = DialogLook::CreateStretched("LogoBackground", logoRoot);
  auto* dimImage = dim->gameObject()->AddComponent<engine::Image>();
  dimImage->SetColor({0.05f, 0.03f, 0.1f, 0.45f});
  logo->background = dim->gameObject();
  engine::Text* count = DialogLook::CreateLabel("CountDown", logoRoot, "3", {0, 0}, {400, 320}, 260, Color::white());
  count->SetFontStyle(engine::Text::FontStyle::Bold);
  logo->countDownText = count;
  logo->startLogo = Picture("StartLogo", logoRoot, {0, 0}, {640, 240}, "Collects/Logos/start", {1, 0.85f, 0.4f, 1}, 60);
  logo->endLogo = Picture("EndLogo", logoRoot, {0, 0}, {640, 240}, "Collects/Logos/end", {0.5f, 0.75f, 1, 1}, 60);
  manager->collectLogo = logo;

  // The level-phone notice; its gate component stays on while the notice comes and goes.
  RectTransform* gate = DialogLook::CreateStretched("HorizontalAlert", c);
  auto* horizontal = gate->gameObject()->AddComponent<HorizontalAlert>();
  engine::Image* notice =
      Picture("AlertObject", gate, {0, 0}, {640, 360}, "Collects/UI/horizontal_alert", {1, 1, 1, 0.92f}, 40);
  // The caption is added only when the packaged picture is absent, since the plain box alone would
  // say nothing.
  if (!Optional("Collects/UI/horizontal_alert"))
    DialogLook::CreateLabel("AlertText", notice->transform(), "スマホを平らにしてね", {0, 0}, {600, 120}, 44);
  horizontal->AlertObject = notice->gameObject();
  notice->gameObject()->SetActive(false);
  manager->horizontalAlert = horizontal;
  return ui;
}

struct Dialogs {
  PauseModal* pause = nullptr;
};

// Creates the pause, quit and tutorial dialogs on a canvas of their own. It is given no parent, so
// it does not hang below the Collect object and is unaffected when that object is switched off.
// Only the pause dialog is returned, because the quit dialog is reached through it and the
// tutorial through the container's list.
Dialogs BuildDialogs() {
  Dialogs d;
  engine::Canvas* canvas = DialogLook::CreateCanvas("DialogCanvas", DialogLook::DIALOG_SORTING);
  Transform* c = canvas->transform();
  auto* container = canvas->gameObject()->AddComponent<Vantic::Dialog::DialogContainer>();
  container->background = DialogLook::CreateBackground(c);

  auto* pause = DialogLook::CreateMulchButtonDialog<PauseModal>(c, "PauseDialog", "ポーズ", "ゲームをとめています。");
  if (pause->decideText) pause->decideText->SetText("つづける");
  if (pause->cancelText) pause->cancelText->SetText("やめる");
  auto* quit = DialogLook::CreateMulchButtonDialog<CollectQuitModal>(
      c, "QuitDialog", "ゲームをやめる？", "ラウンドをやめて「さがす」にもどりますか？\n見つけたDewletは持ち帰れません。");
  // Each button says what it does: decide keeps playing, cancel leaves for the Search screen.
  if (quit->decideText) quit->decideText->SetText("つづける");
  if (quit->cancelText) quit->cancelText->SetText("やめる");
  // The pause dialog opens the quit dialog through this link; the two stay separate objects, so
  // hiding the quit dialog leaves the pause dialog as it was.
  pause->quitModal = quit;

  const std::vector<std::string> pages = {
      "スマホをかたむけて、ふるいの砂をゆらそう。",
      "砂の下にはDewletがかくれているよ。\n砂がけずれてなくなると見つかるよ。",
      "ふちで強くゆらしすぎると、\nかくれたDewletがこぼれて逃げてしまうよ。",
      "時間は30秒。\nスマホを平らにするとスタート！",
  };
  auto* tutorial = DialogLook::CreateTutorialDialog(c, "TutorialDialog", "あそびかた", pages);
  DialogLook::UsePackagedPictures(*tutorial, "Tutorials/InGame/page");

  // The three classes differ, so they are listed through their common base. A new dialog has to be
  // added both here and to the canvas switch below.
  for (engine::Component* dialog : std::vector<engine::Component*>{pause, quit, tutorial})
    container->dialogList.emplace_back(dialog);
  // Called after the list is complete, so it sees all three dialogs.
  container->OnValidate();
  auto* canvasSwitch = canvas->gameObject()->AddComponent<DialogCanvasSwitch>();
  canvasSwitch->canvas = canvas;
  canvasSwitch->dialogs = {pause, quit, tutorial};
  d.pause = pause;
  return d;
}

}  // namespace

CollectScene::ResultScreenBuilder& CollectScene::ResultBuilder() {
  // A local static is created on first use, so a builder can be set at any point of start-up. It
  // is returned by reference because SetResultScreen assigns through it.
  static ResultScreenBuilder builder;
  return builder;
}

void CollectScene::SetResultScreen(ResultScreenBuilder builder) { ResultBuilder() = std::move(builder); }

void CollectScene::Register() { engine::SceneManager::Register(SCENE_NAME, Build); }

// The order matters: clips before the animators that play them, the field before the round that
// refers to its managers, the round before the interface that takes a pointer to it, and the
// dialogs last, when the interface manager is there to receive the pause dialog.
void CollectScene::Build(engine::Scene) {
  RegisterClips();
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // The view is 7.5 units high, so a sieve of radius 3 at the centre leaves 0.75 units free above
  // and below.
  camera->SetOrthographicSize(CameraSize);
  camera->SetBackgroundColor(Color::FromBytes(250, 236, 214));

  auto* controller = GameObject::Create("GameController")->AddComponent<GameController>();

  // Root of the round itself. The camera, the controller, the result root and the dialogs stay
  // outside it, so switching it off hides the round and leaves those working.
  GameObject* collect = GameObject::Create("Collect");
  controller->collectObject = collect;

  // The stage's picture fills the view (1334 × 750 pixels at 100 per unit is the camera's view).
  GameObject* backgroundObject = GameObject::Create("Background", collect->transform());
  // Behind the field as seen from the camera at z = -10, in addition to having its own sorting
  // order.
  backgroundObject->transform()->SetLocalPosition({0, 0, 5});
  auto* backgroundRenderer = backgroundObject->AddComponent<engine::SpriteRenderer>();
  backgroundRenderer->SetSortingOrder(CollectTemplates::BackgroundOrder);
  backgroundRenderer->SetSprite(
      FieldShapes::Box(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y), 0, Color::FromBytes(250, 230, 200)));
  auto* background = backgroundObject->AddComponent<CollectBackground>();
  background->background = backgroundRenderer;
  // A missing picture is still pushed, as an empty sprite, so that stage n stays at index n - 1.
  // Until a picture is set, the plain box above is what shows.
  for (int stage = 1; stage <= kStages; ++stage)
    background->backgroundImages.push_back(Optional("Collects/Backgrounds/stage" + std::to_string(stage)));

  GameObject* field = GameObject::Create("Field", collect->transform());
  // Placed on the field alone, so that fitting the sieve to the screen does not shrink the
  // background or the interface.
  auto* scaler = field->AddComponent<CollectSpriteScaler>();
  CollectField::Parts parts = CollectField::Build(field->transform());

  auto* round = GameObject::Create("CollectContoller", collect->transform())->AddComponent<CollectContoller>();
  round->sandManager = parts.sandManager;
  round->dewletManager = parts.dewletManager;
  round->background = background;
  round->spriteScaler = scaler;
  controller->collectContoller = round;
  round->gameObject()->AddComponent<SandSound>()->round = round;

  auto* effects = GameObject::Create("EffectManager", collect->transform())->AddComponent<EffectManager>();
  effects->touchEffectTemplate = SparkleTemplate();

  Ui ui = BuildUi(collect->transform(), round);
  // Closes the circle: the manager was given the round when it was built, and the round can get
  // the manager only now.
  round->collectUiManager = ui.manager;

  GameObject* result = GameObject::Create("ResultView");
  controller->resultObject = result;
  // An empty builder does not stop the build: the error is logged, resultManager stays unset and
  // the round remains playable.
  if (ResultBuilder()) {
    controller->resultManager = ResultBuilder()(*result);
  } else {
    engine::Debug::LogError(
        "no Result screen is plugged into the scene Collect: the round ends without showing its catch "
        "(the game's set-up plugs it in; a test that builds Collect alone must call ResultScene::Register)");
  }

  Dialogs dialogs = BuildDialogs();
  ui.manager->pauseModal = dialogs.pause;
}
