// The picture book driven by pressing its buttons, against the embedded game server on loopback.
// The player's collection is put into the server's own database (the storage the server reads),
// then the player logs in again so the client learns it the ordinary way.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ads/AdvertService.h"
#include "engine/ads/ScriptedAdvertService.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertiseErrorModal.h"
#include "game/api/AccessRetryModal.h"
#include "game/api/ApiAccess.h"
#include "game/app/ButtonPress.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "game/library/FavoriteOverModal.h"
#include "game/library/HintModal.h"
#include "game/library/LibraryDetailModal.h"
#include "game/library/LibraryDewlet.h"
#include "game/library/LibraryDewletManager.h"
#include "game/menus/TutorialDefine.h"
#include "game/menus/TutorialDialog.h"
#include "server/GameServer.h"
#include "tests/support/GameFixture.h"
#include "vantic/dialog/DialogManager.h"

namespace {

// Owned species and how many of each were caught: 1 at rarity 1's first threshold (3), 2 at its
// second (8), the others once. 13 (rarity 3) and 15 (rarity 1) are not owned.
const std::map<int, int> kCollection = {{1, 3},  {2, 8},  {3, 1},  {4, 1},  {5, 1},  {6, 1},  {7, 1},
                                        {8, 1},  {9, 1},  {10, 1}, {11, 1}, {12, 1}, {19, 1}, {20, 1},
                                        {21, 1}, {22, 1}, {23, 1}, {24, 1}, {37, 1}, {38, 1}};

class LibraryScreenTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    StartGame("Title");
    ASSERT_TRUE(PressWhenShown("TapArea"));
    ASSERT_TRUE(PressWhenShown("HeadsUpOkButton"));  // a first start: the notice, accepted
    ASSERT_TRUE(StepUntil([] { return SettledOn("Home"); }, 10));
  }

  /// Writes rows into the embedded server's database.
  void Sql(const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / "server.db").string().c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
  /// The first favourite slots the server keeps for the player.
  std::vector<int> ServerFavorites() {
    sqlite3* db = nullptr;
    sqlite3_open((folder.path() / "server.db").string().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT fav1, fav2, fav3, fav4, fav5 FROM players", -1, &s, nullptr);
    std::vector<int> out;
    if (sqlite3_step(s) == SQLITE_ROW)
      for (int i = 0; i < 5; ++i)
        if (int v = sqlite3_column_int(s, i)) out.push_back(v);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
  }
  /// Gives the player the collection, logs in again and opens the Library (tutorial seen unless
  /// `firstVisit`).
  void OpenLibrary(bool firstVisit = false, const std::string& extraSql = {}) {
    std::string sql;
    for (auto [id, n] : kCollection)
      sql += "INSERT INTO charas(player_id, chara_id, chara_count) SELECT player_id, " + std::to_string(id) + ", " +
             std::to_string(n) + " FROM players;";
    Sql(sql + extraSql);
    bool relogged = false;
    ApiAccess::Title([&relogged] { relogged = true; });
    ASSERT_TRUE(StepUntil([&] { return relogged; }, 10));
    if (!firstVisit) PrefsData::SaveIntData(TutorialDefine::ISLIBRARY, 1);
    ASSERT_TRUE(PressWhenShown("LibraryButton"));
    ASSERT_TRUE(StepUntil([] { return SettledOn("Library"); }, 10));
  }
  static LibraryDewlet* Tile(int id) {
    auto* go = engine::GameObject::Find("Tile_" + std::to_string(id));
    return go ? go->GetComponent<LibraryDewlet>() : nullptr;
  }
  static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  template <class D>
  static D* Dialog() {
    return Vantic::Dialog::DialogManager::GetInstance().GetDialog<D>();
  }
  static std::vector<int> Working() { return Cache::UserData()->favoriteDewlet; }
  /// Presses a button and lets a few frames run (the button locks itself for a second after).
  void Press(const std::string& name) {
    ASSERT_TRUE(PressWhenShown(name)) << name;
    Run(0.3f);
  }
};

TEST_F(LibraryScreenTest, EverySpeciesIsATileInReplyOrderBySectionWithNamesOrSilhouettes) {
  OpenLibrary();
  auto master = Cache::MasterData();
  const auto sections = LibraryDewletManager::Sections();
  ASSERT_EQ(sections.size(), 3u);  // album stages 1, 2, 3 in first appearance order
  float labelY = 0, lastY = 0;
  for (const auto& section : sections) {
    auto* label = engine::GameObject::Find("Label_stage" + std::to_string(section.stageIdAlbum));
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->transform()->localPosition().y, labelY);
    for (size_t i = 0; i < section.charaIds.size(); ++i) {
      const int id = section.charaIds[i];
      if (i > 0) {
        EXPECT_LT(section.charaIds[i - 1], id);  // the reply lists species by id
      }
      LibraryDewlet* tile = Tile(id);
      ASSERT_NE(tile, nullptr) << id;
      const auto expected = LibraryDewletManager::TilePosition(labelY, static_cast<int>(i));
      EXPECT_EQ(tile->transform()->localPosition(), expected) << id;
      lastY = expected.y;
      const bool owned = kCollection.count(id) > 0;
      EXPECT_EQ(tile->name->text(), owned ? master->masterCharas().at(id).name : "") << id;
      EXPECT_EQ(Active(tile->silhouetteImage), !owned) << id;
      EXPECT_EQ(Active(tile->unacquiredBackground), !owned) << id;
    }
    labelY = lastY - LibraryDewletManager::StageMargin;
  }
  // 18 species: three rows; the second label sits 170 below the last row.
  EXPECT_FLOAT_EQ(engine::GameObject::Find("Label_stage2")->transform()->localPosition().y, -200 - 238 * 2 - 170);
  auto* content = dynamic_cast<engine::RectTransform*>(engine::GameObject::Find("Content")->transform());
  EXPECT_FLOAT_EQ(content->sizeDelta().y, LibraryDewletManager::labelSize - lastY);
  EXPECT_EQ(engine::GameObject::Find("UserRate")->GetComponent<engine::Text>()->text(), "20");
}

TEST_F(LibraryScreenTest, TheDetailCardRevealsDescriptionsByTheCountAndClearsTheBadges) {
  PrefsData::AddNewDewletUserData(1);
  PrefsData::AddFeatureDewletUserData(2);
  PrefsData::AddFeatureDewletUserData(3);
  OpenLibrary();
  EXPECT_TRUE(Active(Tile(1)->newIcon));
  EXPECT_FALSE(Active(Tile(1)->featureIcon));
  EXPECT_TRUE(Active(Tile(2)->featureIcon));
  auto* card = Dialog<LibraryDetailModal>();
  ASSERT_NE(card, nullptr);
  struct Case {
    int id;
    bool second, third;
    std::string plate1, plate2;
    bool marker;
  };
  // Rarity 1 opens its descriptions at 3 and 8 caught.
  for (const Case& c : {Case{1, true, false, "0", "5", false}, Case{2, true, true, "0", "0", true},
                        Case{4, false, false, "1", "4", false}}) {
    Press("Tile_" + std::to_string(c.id));
    ASSERT_TRUE(card->IsShow()) << c.id;
    const auto& m = Cache::MasterData()->masterCharas().at(c.id);
    EXPECT_EQ(card->dewletName->text(), m.name);
    EXPECT_EQ(card->rare->text(), LibraryDetailModal::RareText(m.rare));
    EXPECT_EQ(card->possession->text(), std::to_string(kCollection.at(c.id)));
    EXPECT_EQ(card->statement1->text(), m.statement1);
    EXPECT_EQ(card->statement2->text(), c.second ? m.statement2 : "") << c.id;
    EXPECT_EQ(card->statement3->text(), c.third ? m.statement3 : "") << c.id;
    EXPECT_EQ(Active(card->labelStatement1), !c.second);
    EXPECT_EQ(Active(card->labelStatement2), !c.third);
    EXPECT_EQ(card->openStatement1->text(), c.plate1);
    EXPECT_EQ(card->openStatement2->text(), c.plate2);
    EXPECT_EQ(Active(card->newStatement), c.marker) << c.id;
    Press("DetailCloseButton");
    ASSERT_TRUE(StepUntil([card] { return card->IsHide(); }, 2));
    Run(0.8f);  // the tile's lock
  }
  // Opening a card clears its badges for good.
  EXPECT_FALSE(Active(Tile(1)->newIcon));
  EXPECT_FALSE(Active(Tile(2)->featureIcon));
  EXPECT_TRUE(PrefsData::NewDewletUserData().empty());
  EXPECT_EQ(PrefsData::FeatureDewletUserData(), std::vector<int>{3});
}

TEST(LibraryDetailModalTest, RarityStars) {
  EXPECT_EQ(LibraryDetailModal::RareText(0), "☆☆☆☆☆");
  EXPECT_EQ(LibraryDetailModal::RareText(3), "★★★☆☆");
  EXPECT_EQ(LibraryDetailModal::RareText(5), "★★★★★");
  EXPECT_EQ(LibraryDetailModal::RareText(9), "★★★★★");
}

TEST(LibraryLayoutTest, SectionsOfSixAndOne) {
  // Row 0 of a section at -200 from its label; the seventh tile alone at the left of row 1.
  EXPECT_EQ(LibraryDewletManager::TilePosition(0, 5), (engine::Vector3{504, -200, 0}));
  EXPECT_EQ(LibraryDewletManager::TilePosition(0, 6), (engine::Vector3{-496, -438, 0}));
  // Sections of 6 and 1: label 1 at -370, its tile at -570, content 132 + 570 = 702 high.
  EXPECT_EQ(LibraryDewletManager::TilePosition(-370, 0).y, -570);
}

TEST_F(LibraryScreenTest, AtMostThreeFavouritesAndTheyAreSavedWhenLeavingThroughTheFooter) {
  OpenLibrary();
  for (int id : {1, 2, 3}) Press("Favorite_" + std::to_string(id));
  EXPECT_EQ(Working(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(Active(Tile(3)->favoriteIcon));
  Press("Favorite_4");
  auto* over = Dialog<FavoriteOverModal>();
  ASSERT_NE(over, nullptr);
  EXPECT_TRUE(over->IsShow());
  EXPECT_EQ(Working(), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(Active(Tile(4)->favoriteIcon));
  Press("OverCloseButton");
  ASSERT_TRUE(StepUntil([over] { return over->IsHide(); }, 2));
  Run(1.0f);
  Press("Favorite_2");  // off again
  Press("Favorite_4");
  EXPECT_EQ(Working(), (std::vector<int>{1, 3, 4}));
  EXPECT_TRUE(ServerFavorites().empty());  // nothing sent while the player stays
  Press("HomeButton");
  ASSERT_TRUE(StepUntil([] { return SettledOn("Home"); }, 10));
  EXPECT_EQ(ServerFavorites(), (std::vector<int>{1, 3, 4}));
  const auto& f = Cache::UserData()->userFavorite();
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(std::vector<int>({f->chara_id1, f->chara_id2, f->chara_id3}), (std::vector<int>{1, 3, 4}));
}

TEST_F(LibraryScreenTest, AFavouriteSlotNamingASpeciesNotOwnedCountsButItsHeartDoesNothing) {
  OpenLibrary(false, "UPDATE players SET fav1 = 50, fav2 = 1;");
  EXPECT_TRUE(Active(Tile(50)->favoriteIcon));
  EXPECT_EQ(Working(), (std::vector<int>{1, 50}));
  Press("Favorite_50");
  EXPECT_EQ(Working(), (std::vector<int>{1, 50}));
  Press("Favorite_2");
  Press("Favorite_3");  // the fourth with the slot of 50
  EXPECT_TRUE(Dialog<FavoriteOverModal>()->IsShow());
}

TEST_F(LibraryScreenTest, AFailedSaveKeepsThePlayerAndTheFavouritesInTheLibrary) {
  OpenLibrary();
  Press("Favorite_5");
  game_->embeddedServer()->Stop();
  Press("SearchButton");
  ASSERT_TRUE(StepUntil([] {
    auto* retry = Dialog<AccessRetryModal>();
    return retry && retry->IsShow();
  }, 60));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Library");
  EXPECT_EQ(Working(), std::vector<int>{5});
}

TEST_F(LibraryScreenTest, OnlyRareSpeciesHideTheirHintBehindAnAdvert) {
  auto& ads = engine::AdvertService::Use<engine::ScriptedAdvertService>();
  ads.SetInitialized(true);
  OpenLibrary();
  auto* hint = Dialog<HintModal>();
  ASSERT_NE(hint, nullptr);
  // Rarity 1: the hint at once.
  Press("Tile_15");
  EXPECT_TRUE(hint->IsShow());
  EXPECT_TRUE(Active(hint->hintDetails));
  EXPECT_FALSE(Active(hint->confirmation));
  EXPECT_EQ(hint->hintDetailsText->text(), Cache::MasterData()->masterCharas().at(15).hint_text);
  Press("HintCloseButton");
  ASSERT_TRUE(StepUntil([hint] { return hint->IsHide(); }, 2));
  Run(1.0f);
  // Rarity 3: an advert first; a watched advert brings the card back with the hint.
  Press("Tile_13");
  EXPECT_TRUE(Active(hint->confirmation));
  EXPECT_TRUE(Active(hint->rareWarning));
  EXPECT_FALSE(Active(hint->hintDetails));
  Press("HintDecideButton");
  ASSERT_TRUE(StepUntil([hint] { return hint->IsShow() && Active(hint->hintDetails); }, 5));
  EXPECT_FALSE(Active(hint->confirmation));
  Press("HintCloseButton");
  ASSERT_TRUE(StepUntil([hint] { return hint->IsHide(); }, 2));
  Run(1.0f);
  // A skipped advert shows nothing.
  ads.SetResult(engine::AdvertResult::Skipped);
  Press("Tile_13");
  Press("HintDecideButton");
  Run(1.5f);
  EXPECT_FALSE(hint->IsShow());
  // A failed one shows the advert error, not the hint.
  ads.SetResult(engine::AdvertResult::Failed);
  Press("Tile_13");
  Press("HintDecideButton");
  auto* error = Dialog<AdvertiseErrorModal>();
  ASSERT_NE(error, nullptr);
  ASSERT_TRUE(StepUntil([error] { return error->IsShow(); }, 5));
  EXPECT_FALSE(hint->IsShow());
  engine::AdvertService::SetCurrent(nullptr);
}

TEST_F(LibraryScreenTest, TheFirstVisitShowsTheTutorialOnce) {
  OpenLibrary(true);
  auto* tutorial = Dialog<TutorialDialog>();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(StepUntil([tutorial] { return tutorial->IsShow(); }, 5));
  for (int i = 0; i < 3; ++i) {
    Press("NextButton");
    Run(0.8f);
  }
  ASSERT_TRUE(StepUntil([tutorial] { return tutorial->IsHide(); }, 3));
  EXPECT_TRUE(PrefsData::LoadBoolUserData(TutorialDefine::ISLIBRARY));
}

}  // namespace
