// The Search screen driven by its buttons on the whole game (server on loopback, virtual clock):
// the cloud at four and five species, the special stage's locks and one-time announcements, the
// final spot, and the way back from a round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/api/ApiAccess.h"
#include "game/data/PrefsDeffine.h"
#include "game/data/SearchDeffine.h"
#include "game/menus/TutorialDefine.h"
#include "game/nav/SceneController.h"
#include "game/search/SearchController.h"
#include "game/search/SpotButtonController.h"
#include "game/search/SpotDialog.h"
#include "game/search/StageDialog.h"
#include "tests/support/GameFixture.h"
#include "vantic/dialog/DialogManager.h"

namespace {

// Drives the Search screen through its buttons on a stepped clock, then reads which objects are
// active, which dialogs show and which flags are stored. A test first gives the player species and
// spots with Own, then enters through OpenSearch or EnterStage3, because the screen decides what
// to show from those records. Stored flags, SearchDeffine::StageId and the previous scene's name
// outlive a scene load, so several tests open the scene again to check what a later visit makes of
// them.
class SearchTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    StartGame("Title");
    PrefsData::SaveIntData(TutorialDefine::ISSEARCH, 1);
    bool done = false;
    ApiAccess::Title([&] { done = true; });
    // The answer arrives through the callback while frames are stepped, so the wait has to keep
    // the game running. The master table is read only after it.
    ASSERT_TRUE(StepUntil([&] { return done; }, 20));
    // The table size is taken from the data, so the final spot's threshold can be written as
    // master - 1 whatever the table holds.
    master = static_cast<int>(Cache::MasterData()->masterCharas().size());
  }
  /// The player's records as the server would send them: `owned` species (ids 1..owned) and the
  /// special stage's spot flags.
  void Own(int owned, std::vector<bool> spots = {false, false, false, false}) {
    // Made an array explicitly: with no species owned a default json value would be sent as null,
    // not as an empty list.
    nlohmann::json charas = nlohmann::json::array();
    for (int id = 1; id <= owned; ++id) charas.push_back({{"chara_id", id}, {"chara_count", 1}, {"hint_flag", false}});
    // The extra pair of braces around the spot flags makes u_spot a list holding one record.
    // `spots` is read by index and needs at least four entries.
    nlohmann::json reply = {
        {"action", nlohmann::json::object()},
        {"common",
         {{"code", 200},
          {"user_data",
           {{"u_chara", charas},
            {"u_spot", {{{"spot1", spots[0]}, {"spot2", spots[1]}, {"spot3", spots[2]}, {"spot4", spots[3]}}}},
            {"u_favorite", nlohmann::json::array()},
            {"u_ad", nlohmann::json::array()}}}}}};
    ASSERT_TRUE(Cache::SetUserData(reply.dump()));
  }
  void OpenSearch() {
    SceneController::Instance()->NextScene(SceneController::SEARCH_SCENE);
    ASSERT_TRUE(StepUntil([] { return SettledOn(SceneController::SEARCH_SCENE); }, 5));
  }
  static engine::GameObject* Object(const std::string& name) {
    // Only the active scene counts, so an object of the same name in another loaded scene is
    // passed over. The first match wins.
    for (auto* t : engine::SceneManager::FindObjectsOfType<engine::Transform>(true))
      if (t->gameObject()->name() == name && t->gameObject()->scene() == engine::SceneManager::GetActiveScene())
        return t->gameObject();
    return nullptr;
  }
  static bool Active(const std::string& name) {
    // A missing object and a switched-off one both give false, so EXPECT_FALSE(Active(...)) holds
    // in either case.
    engine::GameObject* go = Object(name);
    return go && go->activeInHierarchy();
  }
  static engine::GameObject* Under(const std::string& parent, const std::string& child) {
    engine::GameObject* p = Object(parent);
    // The search starts at a named parent because every spot button has its own child called Lock,
    // and the name alone would not tell them apart.
    engine::Transform* t = p ? p->transform()->Find(child) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  template <class D>
  static D* Dialog() {
    return Vantic::Dialog::DialogManager::GetInstance().GetDialog<D>();
  }
  static bool Flag(const std::string& key) { return PrefsData::LoadBoolUserData(key); }
  // The index counts from 0 while the buttons count from 1: SpotOpen(2) is the key for
  // SpotButton3.
  static std::string SpotOpen(int i) { return std::string(PrefsDeffine::SPOT_OPEN) + std::to_string(i); }
  void EnterStage3() {
    // With this flag stored the screen starts without the cloud. It has to be in place before the
    // scene opens.
    PrefsData::SaveIntData(PrefsDeffine::CLOUD, 1);
    OpenSearch();
    ASSERT_TRUE(PressWhenShown("StageButton3"));
    // An active view is not enough: the screen change must also have settled before the locks and
    // dialogs are read.
    ASSERT_TRUE(StepUntil([] { return Active("SpotView3") && Dewlets::ScreensSettled(); }, 5));
    Step();
  }
  /// The announcement pages on, by index.
  static std::vector<int> OpenPages() {
    std::vector<int> on;
    // Indices are collected in rising order, so a result can be compared with a literal list.
    for (int i = 0; i < 5; ++i)
      if (Dialog<SpotDialog>()->spotOpneDialogs[static_cast<size_t>(i)].content->activeSelf()) on.push_back(i);
    return on;
  }
  void CloseSpotDialog() {
    ASSERT_TRUE(StepUntil([] { return Dialog<SpotDialog>()->IsShow(); }, 3));
    Run(0.3f);
    Dialog<SpotDialog>()->closeButton->Press();
    // The closing gets time to finish, so that a caller waiting for IsShow again sees the next
    // announcement and not this one still on its way out.
    Run(0.5f);
  }

  int master = 0;
};

TEST_F(SearchTest, CloudPulsesBelowFiveSpeciesAndIsBlownAwayOnceAtFive) {
  Own(4);
  OpenSearch();
  // Longer than the 5.5 s (1 + 4.5) within which the five-species visit below loses its cloud, so
  // a cloud still here means it is staying.
  Run(6);
  EXPECT_TRUE(Active("Cloud"));
  EXPECT_FALSE(Active("CloudBackGround"));
  EXPECT_FALSE(Flag(PrefsDeffine::CLOUD));
  const float pulse = Object("Cloud")->transform()->localScale().x;
  EXPECT_GT(pulse, 1.0f) << "the cloud breathes between 1 and 1.2";

  Own(5);
  OpenSearch();
  Run(1);
  EXPECT_TRUE(Active("CloudBackGround"));
  // The backdrop is already up while the flag is not yet stored: the flag is written later in the
  // sequence, not on entry.
  EXPECT_FALSE(Flag(PrefsDeffine::CLOUD));
  Run(4.5f);
  EXPECT_TRUE(Flag(PrefsDeffine::CLOUD));
  EXPECT_FALSE(Active("CloudBackGround"));
  EXPECT_TRUE(Dialog<StageDialog>()->IsShow());
  // Page 1 announces the opened stage; page 0 is the explanation shown when the cloud is tapped.
  EXPECT_TRUE(Dialog<StageDialog>()->stageDialog[1]->activeSelf());
  EXPECT_FALSE(Dialog<StageDialog>()->stageDialog[0]->activeSelf());
  Run(11);
  EXPECT_FALSE(Active("Cloud")) << "slid away and switched off";

  OpenSearch();
  Step();
  EXPECT_FALSE(Active("Cloud")) << "the next visit starts without the cloud";
  EXPECT_FALSE(Active("CloudBackGround"));
}

TEST_F(SearchTest, TappingTheCloudExplainsIt) {
  Own(2);
  OpenSearch();
  ASSERT_TRUE(PressWhenShown("Cloud"));
  Run(0.3f);
  EXPECT_TRUE(Dialog<StageDialog>()->IsShow());
  EXPECT_TRUE(Dialog<StageDialog>()->stageDialog[0]->activeSelf());
}

TEST_F(SearchTest, SpecialStageLocksAndAnnouncesEachOpenedSpotOnceInOrder) {
  // Spots 1 and 3 are open, so pages 0 and 2 are due. Ten species are far too few for the fifth
  // spot, which depends on the species count.
  Own(10, {true, false, true, false});
  EnterStage3();
  EXPECT_FALSE(Under("SpotView3", "SpotButton1/Lock")->activeSelf());
  EXPECT_TRUE(Under("SpotView3", "SpotButton2/Lock")->activeSelf());
  EXPECT_FALSE(Under("SpotView3", "SpotButton3/Lock")->activeSelf());
  EXPECT_TRUE(Under("SpotView3", "SpotButton4/Lock")->activeSelf());
  EXPECT_TRUE(Under("SpotView3", "SpotButton5/Lock")->activeSelf());
  // Both flags are stored on entering the view, before either announcement has been closed.
  EXPECT_TRUE(Flag(SpotOpen(0)));
  EXPECT_TRUE(Flag(SpotOpen(2)));
  EXPECT_FALSE(Flag(SpotOpen(1)));

  ASSERT_TRUE(StepUntil([] { return Dialog<SpotDialog>()->IsShow(); }, 3));
  EXPECT_EQ(OpenPages(), std::vector<int>{0});
  CloseSpotDialog();
  ASSERT_TRUE(StepUntil([] { return Dialog<SpotDialog>()->IsShow(); }, 3)) << "the next one follows";
  EXPECT_EQ(OpenPages(), std::vector<int>{2});
  CloseSpotDialog();
  Run(1);
  EXPECT_FALSE(Dialog<SpotDialog>()->IsShow());
  EXPECT_TRUE(OpenPages().empty());

  // A locked spot explains itself instead of opening a round.
  const std::string before = Cache::UserData()->authToken();
  ASSERT_TRUE(PressWhenShown("SpotButton2"));
  Run(0.5f);
  EXPECT_TRUE(Dialog<SpotDialog>()->IsShow());
  EXPECT_TRUE(Dialog<SpotDialog>()->spotDialogs[1].content->activeSelf());
  EXPECT_FALSE(Dialog<SpotDialog>()->spotDialogs[0].content->activeSelf());
  // The tap is answered on the spot: no request goes out and the scene does not change.
  EXPECT_FALSE(Vantic::AccessManager::IsRequesting());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), SceneController::SEARCH_SCENE);

  // Never again.
  OpenSearch();
  ASSERT_TRUE(PressWhenShown("StageButton3"));
  // The records still hold spots 1 and 3 as open; the flags stored on the first visit are what
  // keep the dialog closed.
  Run(2);
  EXPECT_FALSE(Dialog<SpotDialog>()->IsShow());
}

TEST_F(SearchTest, FinalSpotOpensWithAllSpeciesButOneAndItsAnnouncementStays) {
  Own(master - 1, {true, true, true, true});
  // The four ordinary spots count as announced already, which leaves only the final spot's page,
  // index 4.
  for (int i = 0; i < 4; ++i) PrefsData::SaveIntData(SpotOpen(i), 1);
  EnterStage3();
  EXPECT_FALSE(Under("SpotView3", "SpotButton5/Lock")->activeSelf());
  ASSERT_TRUE(StepUntil([] { return Dialog<SpotDialog>()->IsShow(); }, 3));
  EXPECT_EQ(OpenPages(), std::vector<int>{4});
  CloseSpotDialog();
  Run(1);
  EXPECT_FALSE(Dialog<SpotDialog>()->IsShow()) << "nothing follows the final spot's announcement";
  EXPECT_EQ(OpenPages(), std::vector<int>{4}) << "its page stays on";
  EXPECT_EQ(Dialog<SpotDialog>()->cacheIndexs.size(), 1u);

  // One species short of the whole table: the final spot is still shut.
  Own(master - 2, {true, true, true, true});
  // The cloud flag stored by EnterStage3 still holds, so the stage button can be pressed straight
  // away.
  OpenSearch();
  ASSERT_TRUE(PressWhenShown("StageButton3"));
  Run(1);
  EXPECT_TRUE(Under("SpotView3", "SpotButton5/Lock")->activeSelf());
}

TEST_F(SearchTest, StageButtonSetsTheStageAtOnceAndBackFromARoundLandsOnItsSpots) {
  Own(1);
  OpenSearch();
  ASSERT_TRUE(PressWhenShown("StageButton2"));
  // The press itself sets the stage, while the view changes later, under the fade. Both are
  // checked before another frame runs.
  EXPECT_EQ(SearchDeffine::StageId, 2) << "before the fade has covered the screen";
  EXPECT_FALSE(Active("SpotView2"));
  ASSERT_TRUE(StepUntil([] { return Active("SpotView2") && Dewlets::ScreensSettled(); }, 5));
  EXPECT_FALSE(Active("StageView"));

  // Back from a round at stage 2: the spot view of stage 2 at once; back to the stages stays.
  SceneController::SetPrevSceneName(SceneController::CORRECT_SCENE);
  // StageId is still 2 from the press above and picks the view; the previous scene's name has to
  // be set before the load.
  engine::SceneManager::LoadScene(SceneController::SEARCH_SCENE);
  // Two frames are all the screen gets here, against up to 5 s on the button's path: a return has
  // no fade to wait out.
  Step();
  Step();
  EXPECT_TRUE(Active("SpotView2"));
  EXPECT_FALSE(Active("StageView"));
  ASSERT_TRUE(PressWhenShown("BackButton"));
  ASSERT_TRUE(StepUntil([] { return Active("StageView") && Dewlets::ScreensSettled(); }, 5));
  // Going back also replaces the remembered round, so the screen no longer counts as entered from
  // one.
  EXPECT_EQ(SceneController::PrevSceneName(), SceneController::SEARCH_SCENE);
  EXPECT_FALSE(Active("SpotView2"));
  EXPECT_FALSE(Active("BackButton"));
  Run(2);
  EXPECT_TRUE(Active("StageView")) << "the stage view stays";
}

TEST_F(SearchTest, DriftingIconsComeFromThePoolOnceTheyHaveRisen) {
  Own(1);
  OpenSearch();
  auto* controller = engine::SceneManager::FindObjectOfType<SearchController>();
  ASSERT_NE(controller, nullptr);
  // Sixty icons have started by now (30 / 0.5), so a count near forty shows that risen ones are
  // reused. The limit of 42 leaves a margin of two.
  Run(30);
  // An icon rises for 20 s and one starts every 0.5 s: about forty are ever made, then reused.
  EXPECT_LE(controller->createdCount(), 42);
  // After a minute about 120 icons have started, yet the count must not have grown past the same
  // limit.
  Run(30);
  EXPECT_LE(controller->createdCount(), 42);
}

}  // namespace
