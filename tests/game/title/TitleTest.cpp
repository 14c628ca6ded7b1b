// The way into the game, by pressing buttons against the embedded server: the splash's timing
// and skip, the first-start notice (declined, then accepted) and a second start that logs in
// without it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/DisplayPreferences.h"
#include "engine/ui/Text.h"
#include "game/data/PrefsDeffine.h"
#include "game/title/HeadsUp.h"
#include "tests/support/GameFixture.h"
#include "vantic/dialog/DialogManager.h"

namespace {

class TitleTest : public testsupport::GameFixture {
 protected:
  // Starts the game on `scene` and counts the scene loads from then on (the app owns the event).
  void Begin(const std::string& scene) {
    StartGame(scene);
    engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene s, engine::LoadSceneMode) { loads.push_back(s.name()); });
  }
  int Loads(const std::string& scene) const {
    int n = 0;
    for (const auto& s : loads) n += s == scene;
    return n;
  }
  static bool Registered() {
    return PrefsData::IsKey(PrefsDeffine::UUID) || PrefsData::LoadBoolUserData(PrefsDeffine::IS_HEADSUP);
  }
  static HeadsUp* Notice() { return Vantic::Dialog::DialogManager::GetInstance().GetDialog<HeadsUp>(); }

  std::vector<std::string> loads;
};

TEST_F(TitleTest, TheSplashLastsThreeAndAHalfSecondsUnlessSkipped) {
  Begin("Splash");
  Run(3.3f);
  EXPECT_EQ(Loads("Title"), 0);
  EXPECT_TRUE(StepUntil([] { return SettledOn("Title"); }, 2));
  EXPECT_GE(engine::Time::time(), 3.5f);
  Run(2);
  EXPECT_EQ(Loads("Title"), 1);
}

TEST_F(TitleTest, TheSkipWorksFromHalfASecondAndMovesOnce) {
  Begin("Splash");
  Run(0.3f);
  Dewlets::PressButton("SkipButton");  // too early: not bound yet
  Run(0.1f);
  EXPECT_EQ(Loads("Title"), 0);
  Run(0.2f);  // past 0.5 s
  ASSERT_TRUE(Dewlets::PressButton("SkipButton"));
  EXPECT_TRUE(StepUntil([] { return SettledOn("Title"); }, 2));
  EXPECT_LT(engine::Time::time(), 1.8f);
  EXPECT_EQ(Loads("Title"), 1);
}

TEST_F(TitleTest, ASkipJustBeforeTheEndMovesOnlyOnce) {
  Begin("Splash");
  Run(3.4f - engine::Time::time());
  ASSERT_TRUE(Dewlets::PressButton("SkipButton"));
  Run(3);
  EXPECT_TRUE(SettledOn("Title"));
  EXPECT_EQ(Loads("Title"), 1);
}

TEST_F(TitleTest, DecliningTheNoticeStoresNothingAndTheNextTapShowsItAgain) {
  Begin("Title");
  ASSERT_TRUE(PressWhenShown("TapArea"));
  ASSERT_TRUE(StepUntil([] { return Notice() && Notice()->IsShow(); }, 2));
  ASSERT_TRUE(PressWhenShown("HeadsUpCancelButton"));
  ASSERT_TRUE(StepUntil([this] { return Loads("Title") == 1 && SettledOn("Title"); }, 5));
  EXPECT_FALSE(Registered());
  // Read back from the file: no identifier and no accepted notice were stored.
  engine::Prefs::Close();
  PrefsData::ForgetLoadedState();
  EXPECT_FALSE(Registered());
  ASSERT_TRUE(PressWhenShown("TapArea"));
  EXPECT_TRUE(StepUntil([] { return Notice() && Notice()->IsShow(); }, 2));
}

TEST_F(TitleTest, AFirstStartAcceptsTheNoticeAndASecondStartLogsInWithoutIt) {
  Begin("Splash");
  ASSERT_TRUE(StepUntil([] { return SettledOn("Title"); }, 6));
  ASSERT_TRUE(PressWhenShown("TapArea"));
  ASSERT_TRUE(PressWhenShown("HeadsUpOkButton"));
  ASSERT_TRUE(StepUntil([] { return SettledOn("Home"); }, 10));
  EXPECT_TRUE(PrefsData::LoadBoolUserData(PrefsDeffine::IS_HEADSUP));
  EXPECT_TRUE(PrefsData::IsKey(PrefsDeffine::UUID));

  // The next start: a tap on the title goes straight to Home.
  app_.reset();
  game_.reset();
  SystemScene::ClearManagers();
  loads.clear();
  Begin("Title");
  ASSERT_TRUE(PressWhenShown("TapArea"));
  ASSERT_TRUE(StepUntil([] { return SettledOn("Home"); }, 10));
  EXPECT_FALSE(Notice() && Notice()->IsShow());
}

// Every label of the title and its notice fits its box with the large text size too.
TEST_F(TitleTest, LargeTextFitsEveryLabelOfTheTitleAndTheNotice) {
  Begin("Title");
  ASSERT_TRUE(PressWhenShown("TapArea"));
  ASSERT_TRUE(StepUntil([] { return Notice() && Notice()->IsShow(); }, 2));
  for (float scale : {1.0f, 1.25f}) {
    engine::DisplayPreferences::SetTextScale(scale);
    Step();
    int labels = 0;
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* g) {
      if (auto* t = g->GetComponent<engine::Text>(); t && !t->text().empty() && g->activeInHierarchy()) {
        ++labels;
        engine::Rect box = t->DrawRect();
        engine::Vector2 size = t->DrawnSize();
        EXPECT_LE(size.x, box.width + 0.5f) << g->name() << " at " << scale;
        if (g->name() != "Content") {
          EXPECT_LE(size.y, box.height + 0.5f) << g->name() << " at " << scale;
        }
      }
      for (auto& c : g->children()) walk(c.get());
    };
    for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) walk(root);
    EXPECT_GT(labels, 5);
  }
  engine::DisplayPreferences::SetTextScale(1);
}

}  // namespace
