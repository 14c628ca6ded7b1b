// The game's dialogs in the shared look: the close button, the two-button dialog as a single
// page and paged, the dialog with a second animated panel, and the protected game buttons.
#include "GameTestSupport.h"

#include <functional>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/AnimationDialog.h"
#include "game/menus/BaseButtonDown.h"
#include "game/menus/DialogLook.h"
#include "game/menus/MulchButtonDialog.h"
#include "game/menus/SingleButtonDialog.h"
#include "vantic/dialog/DialogContainer.h"
#include "vantic/dialog/DialogManager.h"

namespace game_test {
namespace {

// A type of its own, because GetDialog looks dialogs up by type and "Confirm" is already a
// MulchButtonDialog.
struct PagedDialog : MulchButtonDialog {};

// Builds one scene with four dialogs and keeps plain pointers to them, which stay valid as long as
// that scene is loaded.
class GameDialogsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartSound();
    // The lambda captures nothing: `notice`, `confirm`, `paged` and `anim` inside it are locals,
    // not the fixture's members. The members are filled from the DialogManager after the scene has
    // loaded.
    engine::SceneManager::Register("Menus", [](engine::Scene) {
      auto* canvas = DialogLook::CreateCanvas("DialogCanvas", DialogLook::DIALOG_SORTING);
      auto* container = canvas->gameObject()->AddComponent<Vantic::Dialog::DialogContainer>();
      container->background = DialogLook::CreateBackground(canvas->transform());
      auto* notice = DialogLook::CreateSingleButtonDialog(canvas->transform(), "Notice", "おしらせ", "本文");
      auto* confirm = DialogLook::CreateMulchButtonDialog(canvas->transform(), "Confirm", "かくにん", "よろしいですか？");
      auto* paged = DialogLook::CreateMulchButtonDialog<PagedDialog>(canvas->transform(), "Paged", "あそびかた", "",
                                                                     {"一ページ目", "二ページ目", "三ページ目"});
      auto* anim = DialogLook::CreateSingleButtonDialog<AnimationDialog>(canvas->transform(), "Anim", "ごほうび", "");
      auto* second = DialogLook::CreateRect("Second", anim->transform(), {0, 0}, {300, 300});
      // The second panel and its CanvasGroup are wired by hand, and before the first frame runs,
      // since the creation hide already scales this panel down.
      anim->animationDialogBackGround = second;
      anim->animationCanvasGroup = second->gameObject()->AddComponent<engine::CanvasGroup>();
      container->dialogList = {notice, confirm, paged, anim};
      container->OnValidate();
    });
    engine::SceneManager::LoadScene("Menus");
    app.RunFor(0.5f, kFrame);  // the creation hides finish
    auto& m = Vantic::Dialog::DialogManager::GetInstance();
    notice = m.GetDialog<SingleButtonDialog>();
    confirm = m.GetDialog<MulchButtonDialog>();
    paged = m.GetDialog<PagedDialog>();
    anim = m.GetDialog<AnimationDialog>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the four
    // pointers unchecked.
    ASSERT_TRUE(notice && confirm && paged && anim);
  }
  // Long enough for one show or hide animation but not for two in a row;
  // AnimationDialogHidesItsSecondPanelFirst depends on both.
  void Settle() { app.RunFor(0.3f, kFrame); }
  // Gives an empty text when there is no current page or the page has no Text component.
  static std::string PageText(MulchButtonDialog* d) {
    auto* t = d->contents() ? d->contents()->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "";
  }

  SingleButtonDialog* notice = nullptr;
  MulchButtonDialog* confirm = nullptr;
  PagedDialog* paged = nullptr;
  AnimationDialog* anim = nullptr;
};

TEST_F(GameDialogsTest, CloseButtonHidesWithTheCancelCueAndCanBeRebound) {
  EXPECT_TRUE(notice->Show());
  Settle();
  notice->closeButton->Press();
  EXPECT_EQ(Played(SoundData::SE_CANCEL), 1);
  Settle();
  EXPECT_FALSE(notice->IsShow());

  int closed = 0;
  notice->Show();
  notice->SetClose([&] { ++closed; });  // set after Show: replaces the built-in close
  notice->closeButton->Press();
  EXPECT_EQ(closed, 1);
  // The replacement action does not call Hide, so the dialog stays open: whoever rebinds the close
  // button takes over closing as well.
  Settle();
  EXPECT_TRUE(notice->IsShow());
}

TEST_F(GameDialogsTest, SinglePageRunsTheCallbackThenHides) {
  int decided = 0, cancelled = 0;
  confirm->Show();
  confirm->ButtonMethodSet([&] { ++decided; }, [&] { ++cancelled; });
  confirm->ButtonTextSet();
  EXPECT_EQ(confirm->decideText->text(), "OK");
  EXPECT_EQ(confirm->cancelText->text(), "cancel");
  Settle();
  confirm->decideButton->Press();
  EXPECT_EQ(decided, 1);
  EXPECT_EQ(Played(SoundData::SE_BUTTON), 1);
  Settle();
  EXPECT_FALSE(confirm->IsShow());
  // Shown again without a new ButtonMethodSet: the actions bound earlier survive a hide. The press
  // also comes without a Settle, so the buttons take clicks from the moment Show returns.
  confirm->Show();
  confirm->cancelButton->Press();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(Played(SoundData::SE_CANCEL), 1);
}

// A double tap: the second click lands while the dialog shrinks and must not run the action
// again; once shown again, the button works.
TEST_F(GameDialogsTest, ASecondTapWhileTheDialogHidesRunsNothing) {
  int runs = 0;
  struct Case {
    const char* name;
    std::function<engine::Button*()> open;  // shows the dialog and binds an action counting `runs`
  };
  const Case cases[] = {
      {"decide", [&] {
         confirm->Show();
         confirm->ButtonMethodSet([&] { ++runs; }, {});
         return confirm->decideButton.Get();
       }},
      {"cancel", [&] {
         confirm->Show();
         confirm->ButtonMethodSet({}, [&] { ++runs; });
         return confirm->cancelButton.Get();
       }},
      {"close", [&] {
         notice->Show();
         // SetClose replaces the built-in close, so this action has to hide the dialog itself. The
         // decide and cancel cases leave that to the dialog, which hides after running its
         // callback.
         notice->SetClose([&] {
           ++runs;
           notice->Hide();
         });
         return notice->closeButton.Get();
       }},
      {"close with a second panel", [&] {
         anim->Show();
         anim->SetClose([&] {
           ++runs;
           anim->Hide();
         });
         return anim->closeButton.Get();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second round shows that the block on clicks ends once the dialog is shown again.
    for (int round = 1; round <= 2; ++round) {
      runs = 0;
      engine::Button* button = c.open();
      Settle();
      button->Press();
      // Well inside the hide animation, so the next press hits a dialog that is still shrinking.
      app.RunFor(0.05f, kFrame);
      button->Press();
      EXPECT_EQ(runs, 1);
      // Twice the Settle time, because the dialog with a second panel runs its two hides one after
      // the other.
      app.RunFor(0.6f, kFrame);
    }
  }
}

TEST_F(GameDialogsTest, ActionsOfAMissingButtonAreNotStored) {
  // Clears the reference, so SetDecide finds no button and drops the action. The cancel button is
  // still there and serves as the counter-check.
  confirm->decideButton.Reset();
  confirm->SetDecide([] {});
  EXPECT_FALSE(confirm->Decide());
  confirm->SetCancel([] {});
  EXPECT_TRUE(confirm->Cancel());
}

TEST_F(GameDialogsTest, PagedDialogCaptionsFollowThePageAndTheLastDecideHides) {
  paged->Show();
  paged->ButtonMethodSet();
  paged->ButtonTextSet();
  Settle();
  EXPECT_EQ(paged->contentsNum(), 0);
  EXPECT_EQ(PageText(paged), "一ページ目");
  EXPECT_EQ(paged->decideText->text(), "次へ");
  EXPECT_FALSE(paged->cancelButton->gameObject()->activeSelf());

  // Pages count from 0, so two presses lead from page 0 to page 2, the last of three. They need no
  // pause between them: a page turn happens at once and does not block the next click as hiding
  // does.
  paged->decideButton->Press();
  paged->decideButton->Press();
  EXPECT_EQ(paged->contentsNum(), 2);
  EXPECT_EQ(PageText(paged), "三ページ目");
  EXPECT_EQ(paged->decideText->text(), "終わり");
  EXPECT_TRUE(paged->cancelButton->gameObject()->activeSelf());
  EXPECT_EQ(paged->cancelText->text(), "前へ");

  paged->cancelButton->Press();
  EXPECT_EQ(PageText(paged), "二ページ目");
  EXPECT_EQ(paged->decideText->text(), "次へ");
  paged->decideButton->Press();
  // Taken before the press, while contents() still names the last page. The reference turns false
  // when the object is destroyed, which the single frame below allows for.
  engine::Ref<engine::GameObject> last(paged->contents());
  paged->decideButton->Press();  // decide on the last page
  app.Step(kFrame);
  EXPECT_FALSE(last);  // the page is gone
  Settle();
  EXPECT_FALSE(paged->IsShow());
  // Two presses to reach the last page, one to return to it after going back and one to finish
  // make four; the single step back plays the cancel cue.
  EXPECT_EQ(Played(SoundData::SE_BUTTON), 4);
  EXPECT_EQ(Played(SoundData::SE_CANCEL), 1);
}

TEST_F(GameDialogsTest, ReshowingAPagedDialogStartsAgainWithOnePage) {
  paged->Show();
  paged->ButtonMethodSet();
  paged->decideButton->Press();
  Vantic::Dialog::DialogManager::GetInstance().OnAndroidBackKey();  // closed in the middle
  Settle();
  paged->Show();
  paged->ButtonMethodSet();
  // Lets pages that were replaced go before the children are counted; a page left over from the
  // first showing would make the count 2.
  app.Step(kFrame);
  EXPECT_EQ(paged->contentsNum(), 0);
  EXPECT_EQ(paged->parentContents->childCount(), 1);
}

TEST_F(GameDialogsTest, AnimationDialogHidesItsSecondPanelFirst) {
  // Hidden panels rest at a scale of 0.01, not 0.
  EXPECT_FLOAT_EQ(anim->animationDialogBackGround->localScale().x, 0.01f);
  EXPECT_TRUE(anim->Show());
  Settle();
  EXPECT_FLOAT_EQ(anim->animationDialogBackGround->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(anim->animationCanvasGroup->alpha(), 1.0f);
  // The hides run in sequence: the first Settle finishes the second panel while the base panel is
  // still above 0.01, and the next one finishes the base panel. IsHide turns true at the end of
  // the whole sequence.
  anim->Hide();
  Settle();
  EXPECT_NEAR(anim->animationDialogBackGround->localScale().x, 0.01f, 1e-5f);
  EXPECT_FLOAT_EQ(anim->animationCanvasGroup->alpha(), 0.0f);
  EXPECT_FALSE(anim->IsHide());  // the base panel only starts now
  EXPECT_GT(anim->dialogBackGround->localScale().x, 0.01f);
  Settle();
  EXPECT_TRUE(anim->IsHide());
  EXPECT_FALSE(anim->IsShow());
}

TEST_F(GameDialogsTest, BaseButtonDownKeepsOnlyTheLastActionAndLocksForASecond) {
  notice->Show();  // a hidden dialog's controls take no clicks
  engine::Button* button = notice->closeButton.Get();
  int first = 0, second = 0;
  BaseButtonDown::OnClick(button, [&] { ++first; }, SoundData::SE_BUTTON);
  BaseButtonDown::OnClick(button, [&] { ++second; }, SoundData::SE_BUTTON);
  BaseButtonDown::OnClick(button, nullptr, SoundData::SE_BUTTON);  // ignored: the binding stays
  button->Press();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Played(SoundData::SE_BUTTON), 1);
  // The first press counts as time 0. At 0.9 s the lock still holds and the click is swallowed
  // without a cue; at 1.1 s it is over and the action runs again.
  app.RunFor(0.9f, kFrame);
  button->Press();
  EXPECT_EQ(second, 1);
  app.RunFor(0.2f, kFrame);
  button->Press();
  EXPECT_EQ(second, 2);

  BaseButtonDown::OnClick(button, [&] { ++first; });  // no cue
  // Outlasts the lock started by the last press, so the new binding is what gets tested. The cue
  // count stays at 2, as this binding was given no sound.
  app.RunFor(1.1f, kFrame);
  button->Press();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(Played(SoundData::SE_BUTTON), 2);
}

}  // namespace
}  // namespace game_test
