// The Result screen on its own (in a scene of its own, beside the system scene of the whole
// game, server on loopback): figures, badges, the advert button and count, the completion and
// feature dialogs. The player's counts are set as the server's reply would hold them after the
// round; the advert recovery talks to the real server.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/AdvertService.h"
#include "engine/ads/ScriptedAdvertService.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Image.h"
#include "game/ads/AdvertiseErrorModal.h"
#include "engine/ui/Text.h"
#include "game/api/ApiAccess.h"
#include "game/collect/ResultData.h"
#include "game/data/SearchDeffine.h"
#include "game/result/ResultAdvertiseDialog.h"
#include "game/result/ResultAdvertiseDialogDewlet.h"
#include "game/result/ResultCompleteDialog.h"
#include "game/result/ResultDetailDialog.h"
#include "game/result/ResultDewlet.h"
#include "game/result/ResultFeatureDewlet.h"
#include "game/result/ResultFeatureDialog.h"
#include "game/result/ResultManager.h"
#include "game/result/ResultScene.h"
#include "tests/support/GameFixture.h"
#include "vantic/dialog/DialogManager.h"

namespace {

// Builds the Result screen alone in a small scene and feeds it chosen rounds. Counts fills the
// cached player records, then Show loads the scene, hands the caught, lost and opened species to
// the manager and returns it for the checks. Counts has to run before Show and must already
// include the round's catches, because the screen tells a new species from an owned one by
// comparing the two. Dialogs are reached through the dialog manager, and the master data they need
// comes from the title call in SetUp.
constexpr const char* kScene = "ResultTest";

class ResultTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    StartGame("Title");
    engine::SceneManager::Register(kScene, [](engine::Scene) {
      engine::GameObject* root = engine::GameObject::Create("ResultView");
      ResultScene::Build(*root);
    });
    bool done = false;
    ApiAccess::Title([&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }, 20));
    // Stage and spot are statics that outlive a test. Setting them here keeps the final spot
    // chosen by one test from changing the buttons and dialogs in the next.
    SearchDeffine::StageId = 1;
    SearchDeffine::SpotId = 1;
  }
  void TearDown() override {
    engine::AdvertService::SetCurrent(nullptr);
    GameFixture::TearDown();
  }

  /// The records after the round: species id → count, and the advert recoveries used today.
  void Counts(const std::map<int, int>& counts, int adCount = 0) {
    // Starts as an explicit array so that an empty map still yields an empty list; a default json
    // value would stay null.
    nlohmann::json charas = nlohmann::json::array();
    for (auto [id, n] : counts) charas.push_back({{"chara_id", id}, {"chara_count", n}, {"hint_flag", false}});
    // Follows the nesting of a server reply. The extra braces at u_ad make it a list holding one
    // row, and the lists these tests do not fill are sent empty.
    nlohmann::json reply = {
        {"action", nlohmann::json::object()},
        {"common",
         {{"code", 200},
          {"user_data",
           {{"u_chara", charas},
            {"u_spot", nlohmann::json::array()},
            {"u_favorite", nlohmann::json::array()},
            {"u_ad", {{{"ad_time", ""}, {"ad_count", adCount}}}}}}}}};
    ASSERT_TRUE(Cache::SetUserData(reply.dump()));
  }
  /// Opens the Result screen for a round that caught `caught`, lost `lost` and opened `opened`.
  ResultManager* Show(std::vector<int> caught, std::vector<int> lost, std::vector<int> opened = {}) {
    engine::SceneManager::LoadScene(kScene);
    // Lets the load take effect before the manager is looked up. Since the scene is loaded again
    // on each call, callers must use the returned pointer and drop the one from an earlier Show.
    Step();
    auto* manager = engine::SceneManager::FindObjectOfType<ResultManager>(true);
    auto data = std::make_shared<ResultData>(std::make_shared<std::vector<int>>(std::move(caught)),
                                             std::make_shared<std::vector<int>>(std::move(lost)));
    // Ids are passed on one by one, repeats included, so a species opened by two figures is
    // reported twice.
    for (int id : opened) data->AddOpenFeatureDewlet(id);
    manager->Initialize([this] { ++again; }, data);
    Step();
    return manager;
  }
  template <class D>
  static D* Dialog() {
    return Vantic::Dialog::DialogManager::GetInstance().GetDialog<D>();
  }
  /// A species of rarity `rare` and that rarity's first threshold.
  std::pair<int, int> SpeciesOfRarity(int rare) const {
    auto master = Cache::MasterData();
    // Species 53 is passed over because the screen treats it apart: it never gets a feature badge,
    // which would break the threshold test.
    for (auto& [id, m] : master->masterCharas())
      if (m.rare == rare && id != 53) return {id, master->masterTargetValues().at(rare).target_value1};
    // No species of that rarity; callers check for an id above 0 before using the pair.
    return {0, 0};
  }
  static int Badged(ResultManager* m, bool feature) {
    int n = 0;
    // Counts figures, not species: two badged figures of one species add 2.
    for (auto& d : m->resultDewlets) n += (feature ? d->featureSprite : d->newSprite)->activeSelf() ? 1 : 0;
    return n;
  }

  int again = 0;
};

TEST_F(ResultTest, AdvertButtonFollowsWhatEscapedAndTheServersCount) {
  Counts({{1, 2}});
  ResultManager* m = Show({1}, {});
  // With nothing lost the button is hidden. In the cases below something escaped, so it stays
  // visible and is merely disabled once no recovery is left.
  EXPECT_FALSE(m->advertiseButton->gameObject()->activeSelf()) << "nothing escaped";

  // What is left is 3 minus the used ones, held at 0: 2 used leaves 1, and 5 used gives 0 rather
  // than -2.
  struct Case {
    int used;
    bool interactable;
    int left;
  } cases[] = {{0, true, 3}, {2, true, 1}, {3, false, 0}, {5, false, 0}};
  for (const Case& c : cases) {
    Counts({{1, 2}}, c.used);
    m = Show({1}, {2});
    EXPECT_TRUE(m->advertiseButton->gameObject()->activeSelf()) << c.used;
    EXPECT_EQ(m->advertiseButton->interactable(), c.interactable) << c.used;
    EXPECT_EQ(m->advertiseCount, c.left) << c.used;
    EXPECT_EQ(m->advertiseCountSprite->sprite(), ResultManager::GetAdvertiseCountSprites(c.left)) << c.used;
    // Without this, the comparison above would also pass if both sprites were null.
    ASSERT_NE(m->advertiseCountSprite->sprite(), nullptr);
  }
}

TEST_F(ResultTest, NewSpeciesCaughtTwiceIsBadgedOnBothFigures) {
  // Counts after the round. Species 7 has 2 with 2 caught, so it had 0 before and is new; species
  // 8 has 5 with 1 caught, so it had 4.
  Counts({{7, 2}, {8, 5}});
  ResultManager* m = Show({7, 7, 8}, {});
  ASSERT_EQ(m->resultDewlets.size(), 3u);
  EXPECT_TRUE(m->resultDewlets[0]->newSprite->activeSelf());
  EXPECT_TRUE(m->resultDewlets[1]->newSprite->activeSelf());
  EXPECT_FALSE(m->resultDewlets[2]->newSprite->activeSelf()) << "owned before";
  EXPECT_TRUE(m->confetti->activeSelf());
}

TEST_F(ResultTest, CrossingTheFirstThresholdBadgesBothAndListsOnce) {
  auto [id, t1] = SpeciesOfRarity(1);
  ASSERT_GT(id, 0);
  // The threshold is crossed inside the round: two catches lead from t1 - 1 to t1 + 1, so the
  // final count is not the threshold itself.
  Counts({{id, t1 + 1}});
  // The species is passed as opened twice, which must give two badged figures but a single entry
  // in the dialog.
  ResultManager* m = Show({id, id}, {}, {id, id});
  EXPECT_EQ(Badged(m, true), 2);
  EXPECT_TRUE(m->blar->raycastTarget()) << "the screen waits for the feature dialog";
  ASSERT_TRUE(StepUntil([] { return Dialog<ResultFeatureDialog>()->IsShow(); }, 3));
  EXPECT_EQ(Dialog<ResultFeatureDialog>()->featureDewlets.size(), 1u);
  EXPECT_EQ(Dialog<ResultFeatureDialog>()->featureDewlets[0]->DewletId(), id);
  Dialog<ResultFeatureDialog>()->closeButton->Press();
  Step();
  EXPECT_FALSE(m->blar->raycastTarget());
}

TEST_F(ResultTest, FinalSpotWithACatchEndsInTheCompletionDialog) {
  // Stage 3, spot 5 is the final spot, where a catch replaces the usual ending with the completion
  // dialog.
  SearchDeffine::StageId = 3;
  SearchDeffine::SpotId = 5;
  Counts({{53, 1}, {52, 4}});
  // Species 51 escaped, yet the advert button must stay hidden at this spot.
  ResultManager* m = Show({53, 52}, {51}, {53, 52});
  EXPECT_FALSE(m->advertiseButton->gameObject()->activeSelf());
  EXPECT_FALSE(m->againButton->gameObject()->activeSelf());
  EXPECT_TRUE(m->returnButton->gameObject()->activeSelf());
  ASSERT_TRUE(StepUntil([] { return Dialog<ResultCompleteDialog>()->IsShow(); }, 3));
  // Gives a feature dialog time to open, so that finding it closed means something.
  Run(1);
  EXPECT_FALSE(Dialog<ResultFeatureDialog>()->IsShow()) << "the king among the revealed: no feature dialog";
  EXPECT_FALSE(m->resultDewlets[0]->featureSprite->activeSelf()) << "never a feature badge on the king";

  // Nothing caught there: the round ends as anywhere else.
  Counts({{52, 4}});
  // Same spot without a catch: the again button returns and no completion dialog opens, while the
  // advert button stays hidden although 51 escaped.
  m = Show({}, {51});
  EXPECT_TRUE(m->againButton->gameObject()->activeSelf());
  EXPECT_FALSE(m->advertiseButton->gameObject()->activeSelf());
  Run(1);
  EXPECT_FALSE(Dialog<ResultCompleteDialog>()->IsShow());
  EXPECT_FALSE(m->confetti->activeSelf());
}

TEST_F(ResultTest, FiguresNeverShareAPlaceAndExtraCatchesAreCut) {
  std::vector<int> caught;
  std::map<int, int> counts;
  for (int i = 0; i < 20; ++i) {
    // Gives species 1 to 10 twice each, which is why each count is set to 2.
    caught.push_back(i % 10 + 1);
    counts[i % 10 + 1] = 2;
  }
  Counts(counts);
  ResultManager* m = Show(caught, {});
  ASSERT_GE(m->createPositions.size(), 12u);
  // With 20 catches, equality holds only if the places number at most 20 and are all filled;
  // catches beyond them get no figure.
  EXPECT_EQ(m->resultDewlets.size(), m->createPositions.size());
  std::set<std::pair<int, int>> places;
  for (auto& d : m->resultDewlets) {
    engine::Vector3 p = d->transform()->localPosition();
    // Reduces a position to a cell of 60 units, so x = 130 falls in cell 2. Figures sharing a cell
    // collapse into one entry, and the size check below then fails. The cast cuts toward zero, so
    // -59 and 59 both land in cell 0.
    places.insert({static_cast<int>(p.x / 60), static_cast<int>(p.y / 60)});
  }
  EXPECT_EQ(places.size(), m->resultDewlets.size());
  for (auto& s : m->createPositions) EXPECT_TRUE(s.isUse);
}

TEST_F(ResultTest, TappingAFigureFillsTheDetailCard) {
  auto [id, t1] = SpeciesOfRarity(3);
  ASSERT_GT(id, 0);
  // Exactly the first threshold: reaching it is enough to open description 2, while description 3
  // stays blank.
  Counts({{id, t1}});
  ResultManager* m = Show({id}, {});
  engine::PointerEventData e;
  // Calls the handler directly, so the check does not depend on where the figure was placed.
  m->resultDewlets[0]->OnPointerClick(e);
  Run(0.3f);
  auto* card = Dialog<ResultDetailDialog>();
  ASSERT_TRUE(card->IsShow());
  EXPECT_EQ(card->rare->text(), "★★★☆☆");
  EXPECT_EQ(card->openStatement1->text(), "0");
  EXPECT_FALSE(card->labelStatement1->activeSelf()) << "description 2 is open at T1";
  EXPECT_TRUE(card->labelStatement2->activeSelf());
  EXPECT_EQ(card->statement2->text(), Cache::MasterData()->masterCharas().at(id).statement2);
  EXPECT_EQ(card->statement3->text(), "");
  EXPECT_EQ(ResultDetailDialog::Stars(5), "★★★★★");
  EXPECT_EQ(ResultDetailDialog::Stars(1), "★☆☆☆☆");
}

TEST_F(ResultTest, AdvertNotReadyShowsTheErrorAndSkippedChangesNothing) {
  auto& ads = engine::AdvertService::Use<engine::ScriptedAdvertService>();
  ads.SetInitialized(true);
  Counts({{1, 1}});
  // Three escaped give three tiles, one per Dewlet rather than per species. Species 2 and 3 are
  // absent from the counts, so their tiles show 0 owned and the new mark.
  ResultManager* m = Show({1}, {2, 2, 3});
  auto* offer = Dialog<ResultAdvertiseDialog>();
  ASSERT_EQ(offer->tiles().size(), 3u);
  for (auto& tile : offer->tiles()) {
    EXPECT_TRUE(tile->maskImage->activeSelf());
    EXPECT_TRUE(tile->newImage->activeSelf());
    EXPECT_EQ(tile->possessionText->text(), "所持数: 0");
  }
  // An advert that is not ready must lead to the error modal without being shown, so shownCount
  // stays 0.
  ads.SetReady(false);
  offer->Show();
  Run(0.3f);
  offer->decideButton->Press();
  Run(0.5f);
  EXPECT_TRUE(Dialog<AdvertiseErrorModal>()->IsShow());
  EXPECT_EQ(ads.shownCount(), 0);
  Dialog<AdvertiseErrorModal>()->closeButton->Press();

  ads.SetReady(true);
  ads.SetResult(engine::AdvertResult::Skipped);
  // Waits out a press lock of about a second, as the footer buttons have, before the decide button
  // is pressed again.
  Run(1.2f);
  offer->Show();
  Run(0.3f);
  offer->decideButton->Press();
  Run(1);
  // The skipped advert does count as shown, but it earns nothing: three recoveries remain, the
  // single caught figure stays alone and the tile keeps its mask.
  EXPECT_EQ(ads.shownCount(), 1);
  EXPECT_EQ(m->advertiseCount, 3);
  EXPECT_EQ(m->resultDewlets.size(), 1u);
  EXPECT_TRUE(offer->tiles()[0]->maskImage->activeSelf());
}

}  // namespace
