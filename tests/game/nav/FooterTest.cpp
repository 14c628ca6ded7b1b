// The footer bar: plain moves, the screen-controlled binding, the one-second lock; and the back
// key closing the dialog that is shown.
#include "FlowFixture.h"

#include <functional>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/footer/FooterButtonManager.h"
#include "game/data/PrefsData.h"
#include "game/menus/MenuDialog.h"
#include "game/menus/TutorialDefine.h"
#include "vantic/dialog/DialogManager.h"

namespace game_test {
namespace {

class FooterTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    PrefsData::SaveIntData(TutorialDefine::ISHOME, 1);  // no first-visit tutorial over the screen
    GoTo(SceneController::HOME_SCENE);
  }
  void GoTo(const char* scene) {
    controller->NextScene(scene);
    ASSERT_TRUE(Idle());
    ASSERT_EQ(Active(), scene);
    app.RunFor(1.1f, kFrame);  // past any button lock
  }
  static engine::Button* ButtonNamed(const char* name) {
    auto* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }
  static FooterButtonManager* Footer() { return engine::SceneManager::FindObjectOfType<FooterButtonManager>(); }
};

TEST_F(FooterTest, PlainButtonsMoveAndTheCurrentScreensButtonLoadsItAgain) {
  engine::Scene before = engine::SceneManager::GetActiveScene();
  ButtonNamed("HomeButton")->Press();
  EXPECT_EQ(Played(SoundData::SE_BUTTON), 1);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Active(), SceneController::HOME_SCENE);
  EXPECT_NE(engine::SceneManager::GetActiveScene(), before);  // a fresh load
  EXPECT_EQ(SceneController::PrevSceneName(), SceneController::HOME_SCENE);

  app.RunFor(1.1f, kFrame);
  ButtonNamed("SearchButton")->Press();
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Active(), SceneController::SEARCH_SCENE);
  app.RunFor(1.1f, kFrame);
  ButtonNamed("LibraryButton")->Press();
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Active(), SceneController::LIBERARY_SCENE);
}

TEST_F(FooterTest, ASecondPressWithinASecondHasNoEffect) {
  FooterButtonManager* footer = Footer();
  int calls = 0;
  footer->UpdateButton([&](std::function<void()>) { ++calls; });
  engine::Button* library = footer->libraryButton.Get();
  library->Press();
  EXPECT_FALSE(library->interactable());
  app.RunFor(0.9f, kFrame);
  library->Press();
  EXPECT_EQ(calls, 1);
  app.RunFor(0.2f, kFrame);
  library->Press();
  EXPECT_EQ(calls, 2);
}

TEST_F(FooterTest, AScreenControlledBarLeavesTheMoveToTheScreen) {
  FooterButtonManager* footer = Footer();
  std::function<void()> pending;
  int calls = 0;
  footer->UpdateButton([&](std::function<void()> move) {
    ++calls;
    pending = std::move(move);
  });
  footer->homeButton->Press();  // the screen one is on: nothing, not even the action
  EXPECT_EQ(calls, 0);
  footer->libraryButton->Press();
  ASSERT_EQ(calls, 1);
  app.RunFor(1.0f, kFrame);
  EXPECT_EQ(Active(), SceneController::HOME_SCENE);  // the action has not moved yet
  EXPECT_EQ(Played(SoundData::SE_BUTTON), 0);
  pending();
  EXPECT_EQ(Played(SoundData::SE_BUTTON), 1);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Active(), SceneController::LIBERARY_SCENE);
}

TEST_F(FooterTest, TheBackKeyClosesTheShownDialog) {
  ButtonNamed("MenuButton")->Press();
  auto* menu = Vantic::Dialog::DialogManager::GetInstance().GetDialog<MenuDialog>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsShow());
  app.RunFor(0.3f, kFrame);
  engine::Input::Scripted().PressKey(engine::KeyCode::Escape);
  app.Step(kFrame);
  engine::Input::Scripted().ReleaseKey(engine::KeyCode::Escape);
  app.RunFor(1.0f, kFrame);  // the menu's panels leave one after the other
  EXPECT_FALSE(menu->IsShow());
  EXPECT_EQ(Active(), SceneController::HOME_SCENE);  // the back key does not leave the screen
}

}  // namespace
}  // namespace game_test
