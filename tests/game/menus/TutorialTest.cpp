// First-visit tutorials: paging forward and back, the pictures of the forward button, the stored
// flag, and a start during a fade.
#include "GameTestSupport.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PrefsData.h"
#include "game/fade/FadeIn.h"
#include "game/fade/FadeIris.h"
#include "game/fade/FadeManager.h"
#include "game/menus/DialogLook.h"
#include "game/menus/TutorialController.h"
#include "game/menus/TutorialDefine.h"
#include "game/menus/TutorialDialog.h"
#include "vantic/dialog/DialogContainer.h"
#include "vantic/dialog/DialogManager.h"

namespace game_test {
namespace {

// Follows a first-visit tutorial from the coroutine that opens it to the flag stored when it ends.
// Load builds a scene with one tutorial dialog and a bare screen object, and Start runs the show
// coroutine on that screen with a follow-up that only counts. The tests then press the dialog's
// buttons directly and read the page text, the forward button's picture and the stored flag. The
// show waits for the hide a new dialog begins with, so frames have to pass between a start and the
// first tap.
class TutorialTest : public GameTest {
 protected:
  // Called by each test rather than from SetUp, because the number of pages differs and one test
  // needs no dialog at all.
  void Load(std::vector<std::string> pages) {
    StartSound();
    // The pages are captured by value, so the builder registered with the scene manager owns its
    // copy.
    engine::SceneManager::Register("Tutorial", [pages](engine::Scene) {
      auto* canvas = DialogLook::CreateCanvas("DialogCanvas", DialogLook::DIALOG_SORTING);
      auto* container = canvas->gameObject()->AddComponent<Vantic::Dialog::DialogContainer>();
      container->background = DialogLook::CreateBackground(canvas->transform());
      container->dialogList = {DialogLook::CreateTutorialDialog(canvas->transform(), "Tutorial", "はじめて", pages)};
      container->OnValidate();
      // The screen that starts the tutorial.
      engine::GameObject::Create("Screen")->AddComponent<engine::Behaviour>();
    });
    engine::SceneManager::LoadScene("Tutorial");
    // No frame passes before these lookups: they rely on LoadScene having run the builder by the
    // time it returns.
    dialog = Vantic::Dialog::DialogManager::GetInstance().GetDialog<TutorialDialog>();
    screen = engine::GameObject::Find("Screen")->GetComponent<engine::Behaviour>();
  }
  // The controller is a temporary that is gone after this line, while the coroutine goes on over
  // later frames.
  void Start(const char* key) {
    screen->StartCoroutine(TutorialController().TutorialDialogShow(key, [this] { ++followUps; }));
  }
  // Eighteen frames, longer than the dialog takes to show or hide.
  void Settle() { app.RunFor(0.3f, kFrame); }
  // Gives an empty string when no page is up.
  std::string Page() const {
    auto* t = dialog->poolObject() ? dialog->poolObject()->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "";
  }
  // Returns the bare pointer, so tests compare which picture it is and not what it looks like.
  const engine::Sprite* Forward() const { return dialog->nextButton->gameObject()->GetComponent<engine::Image>()->sprite().get(); }
  bool BackShown() const { return dialog->prevButton->gameObject()->activeSelf(); }

  TutorialDialog* dialog = nullptr;
  engine::Behaviour* screen = nullptr;
  int followUps = 0;
};

TEST_F(TutorialTest, ThreePagesForwardAndBackThenTheFlagIsStored) {
  Load({"ページ1", "ページ2", "ページ3"});
  ASSERT_FALSE(TutorialController::IsDone(TutorialDefine::ISHOME));
  Start(TutorialDefine::ISHOME);
  EXPECT_FALSE(dialog->IsShow());  // waits for the creation hide
  Settle();
  ASSERT_TRUE(dialog->IsShow());
  EXPECT_EQ(Page(), "ページ1");
  EXPECT_FALSE(BackShown());
  EXPECT_EQ(Forward(), dialog->nextButtonImage.get());

  dialog->nextButton->Press();
  // Two taps without a frame between them: each turns the page at once, from 1 to 3.
  dialog->nextButton->Press();
  EXPECT_EQ(Page(), "ページ3");
  EXPECT_TRUE(BackShown());
  EXPECT_EQ(Forward(), dialog->lastButtonImage.get());
  dialog->prevButton->Press();
  EXPECT_EQ(Page(), "ページ2");
  // Going back from the last page has to restore the ordinary picture.
  EXPECT_EQ(Forward(), dialog->nextButtonImage.get());
  dialog->nextButton->Press();
  EXPECT_EQ(followUps, 0);
  dialog->nextButton->Press();  // past the last page
  EXPECT_EQ(followUps, 1);
  // Two taps forward, one back, one forward and the ending one. The count works because the test
  // cues last 20 seconds and are all still listed as playing.
  EXPECT_EQ(Played(SoundData::SE_BUTTON), 5);  // every tap, the ending one too
  Settle();
  EXPECT_FALSE(dialog->IsShow());
  EXPECT_TRUE(TutorialController::IsDone(TutorialDefine::ISHOME));
  EXPECT_EQ(PrefsData::LoadIntData(TutorialDefine::ISHOME), 1);
  EXPECT_EQ(dialog->parentContent->childCount(), 0);
}

TEST_F(TutorialTest, OnePageKeepsTheOrdinaryPictureAndOneTapEndsIt) {
  Load({"ひとつだけ"});
  Start(TutorialDefine::ISSEARCH);
  Settle();
  ASSERT_TRUE(dialog->IsShow());
  // A single page is both first and last, and here the ordinary picture wins over the last-page
  // one.
  EXPECT_EQ(Forward(), dialog->nextButtonImage.get());
  dialog->nextButton->Press();
  EXPECT_EQ(followUps, 1);
  Settle();
  EXPECT_FALSE(dialog->IsShow());
  EXPECT_TRUE(TutorialController::IsDone(TutorialDefine::ISSEARCH));
}

TEST_F(TutorialTest, LeavingBeforeTheEndStoresNothingAndRepeatedStartsNeverDoubleTheButtons) {
  Load({"ページ1", "ページ2"});
  Start(TutorialDefine::ISLIBRARY);
  Settle();
  dialog->Hide();  // e.g. the scene is left
  Settle();
  Start(TutorialDefine::ISLIBRARY);
  Settle();
  ASSERT_TRUE(dialog->IsShow());
  // If the first start's listeners were still attached, this tap would go from page 1 past page 2,
  // end the tutorial and store the flag.
  dialog->nextButton->Press();  // one step, not two
  EXPECT_EQ(Page(), "ページ2");
  EXPECT_FALSE(TutorialController::IsDone(TutorialDefine::ISLIBRARY));
  app.Step(kFrame);  // pages go at the end of the frame
  EXPECT_EQ(dialog->parentContent->childCount(), 1);
}

TEST_F(TutorialTest, TapsWhileTheEndedTutorialShrinksDoNothingUntilItIsShownAgain) {
  Load({"ページ1", "ページ2"});
  Start(TutorialDefine::ISINGAME);
  Settle();
  ASSERT_TRUE(dialog->IsShow());
  dialog->nextButton->Press();
  dialog->nextButton->Press();  // ends
  ASSERT_EQ(followUps, 1);
  app.RunFor(0.05f, kFrame);
  dialog->nextButton->Press();  // a second tap while the dialog shrinks
  dialog->prevButton->Press();  // and a back tap
  EXPECT_EQ(followUps, 1);
  EXPECT_EQ(dialog->poolObject(), nullptr);
  // Now 0.22 s after the ending tap but only 0.17 s after the late ones, so a hide begun anew by
  // those would still be running.
  app.RunFor(0.17f, kFrame);  // the first hide was not restarted
  EXPECT_TRUE(dialog->IsHide());
  EXPECT_EQ(dialog->parentContent->childCount(), 0);
  // The two late taps made no sound either.
  EXPECT_EQ(Played(SoundData::SE_BUTTON), 2);

  // This tutorial has already been played to its end, yet it shows again: TutorialDialogShow
  // doesn't skip a finished one, so that check is up to its caller.
  Start(TutorialDefine::ISINGAME);  // shown again: the buttons work again
  Settle();
  ASSERT_TRUE(dialog->IsShow());
  dialog->nextButton->Press();
  EXPECT_EQ(Page(), "ページ2");
  dialog->nextButton->Press();
  EXPECT_EQ(followUps, 2);
}

TEST_F(TutorialTest, AControllerThatShowedNothingOnlyHidesTheDialog) {
  Load({"ページ1", "ページ2"});
  Start(TutorialDefine::ISINGAME);
  Settle();
  ASSERT_TRUE(dialog->IsShow());
  // A different controller from the one in Start, so it knows neither the key nor the follow-up.
  // Hiding through it must not count as finishing the tutorial.
  TutorialController().TutorialDialogHide();  // as the end of a round does
  Settle();
  EXPECT_FALSE(dialog->IsShow());
  EXPECT_FALSE(PrefsData::IsKey(""));
  EXPECT_FALSE(TutorialController::IsDone(TutorialDefine::ISINGAME));
  EXPECT_EQ(followUps, 0);
}

TEST_F(TutorialTest, StartedDuringAFadeItShowsOnlyAfterTheFade) {
  Load({"ページ1"});
  auto* fadeObject = engine::GameObject::Create("Fade");
  auto* fade = fadeObject->AddComponent<Fade::FadeManager>();
  auto* image = engine::GameObject::Create("FadeImage", fadeObject->transform())->AddComponent<engine::Image>();
  image->SetMaterial(Fade::FadeIris::CreateMaterial());
  fade->fadeImg = image;
  // Waited out beforehand, so that only the fade can hold the dialog back below.
  app.RunFor(0.3f, kFrame);  // the dialog's creation hide is over
  fade->OnStart(std::make_shared<Fade::FadeIn>());
  Start(TutorialDefine::ISINGAME);
  // Long enough for the dialog to appear if nothing held it, but shorter than the fade of about
  // half a second.
  app.RunFor(0.3f, kFrame);
  EXPECT_TRUE(fade->IsActive());
  EXPECT_FALSE(dialog->IsShow());
  app.RunUntil([fade] { return !fade->IsActive(); }, 1.0f, kFrame);
  // One more frame lets the waiting coroutine notice that the fade has ended.
  app.Step(kFrame);
  EXPECT_TRUE(dialog->IsShow());
}

TEST_F(TutorialTest, WithoutADialogTheFollowUpRunsAtOnce) {
  StartSound();
  auto* go = engine::GameObject::Create("Screen");
  auto* b = go->AddComponent<engine::Behaviour>();
  // Created before the start, or the warning would be missed.
  engine::LogCapture log;
  b->StartCoroutine(TutorialController().TutorialDialogShow(TutorialDefine::ISHOME, [this] { ++followUps; }));
  // No frame has run, so the follow-up must be called within StartCoroutine itself.
  EXPECT_EQ(followUps, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "isHome"), 1);
  // Running the follow-up alone doesn't mark the tutorial as done, so it can still appear on a
  // later visit.
  EXPECT_FALSE(TutorialController::IsDone(TutorialDefine::ISHOME));
}

}  // namespace
}  // namespace game_test
