// The marks a reported catch leaves: new species and newly opened descriptions.
#include <vector>

#include "CollectFixture.h"
#include "engine/core/Debug.h"
#include "game/collect/CatchMarks.h"
#include "game/collect/ResultData.h"

using namespace collecttest;

namespace {

// Adds one helper to the round fixture. The cached counts are those after the round, so the count
// before it has to be worked back from the catch list.
class CatchMarksTest : public CollectTest {
 protected:
  // Caches the player's counts after the round (thresholds 3 and 10 for every rarity) and applies
  // the marks to a catch of `caught`.
  ResultData Mark(const std::vector<int>& caught, const std::vector<Owned>& countsAfter) {
    // The cache must be filled first, because UserData and MasterData are dereferenced two lines
    // below.
    EXPECT_TRUE(Cache::SetSaverData(Reply(DefaultSpecies(), {}, countsAfter)));
    ResultData data(std::make_shared<std::vector<int>>(caught), std::make_shared<std::vector<int>>());
    CatchMarks::Apply(data, *Cache::UserData(), *Cache::MasterData());
    return data;
  }
};

// A description opens when the catch carries the count from below a threshold to it or past it: 2
// + 1 = 3 reaches 3, and 9 + 2 = 11 passes 10. With 12 + 3 = 15 both thresholds were already
// behind, so nothing opens.
TEST_F(CatchMarksTest, DescriptionOpensWhenTheCountReachesTheNextThreshold) {
  struct Case {
    int before, caught;
    bool opens;
  };
  // Thresholds 3 and 10.
  const Case cases[] = {{2, 1, true},  {3, 1, false}, {9, 2, true},  {10, 1, false}, {12, 3, false},
                        {1, 1, false}, {0, 1, false}, {8, 1, false}, {9, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "had " << c.before << ", caught " << c.caught);
    // Marks are stored in the preferences, so without this wipe those of one case would show up in
    // the next.
    PrefsData::DeleteAllUserData();
    PrefsData::ForgetLoadedState();
    Cache::Clear();
    std::vector<int> caught(static_cast<size_t>(c.caught), 1);
    ResultData data = Mark(caught, {{1, c.before + c.caught}});
    // The result lists the species once per caught copy, while the stored mark below holds it
    // once.
    const std::vector<int> expect = c.opens ? std::vector<int>(static_cast<size_t>(c.caught), 1) : std::vector<int>{};
    EXPECT_EQ(data.OpenFeatureDewlets(), expect);
    EXPECT_EQ(PrefsData::FeatureDewletUserData(), c.opens ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_EQ(PrefsData::NewDewletUserData(), c.before == 0 ? std::vector<int>{1} : std::vector<int>{});
  }
}

// The count after the round is 2 and both were caught in it, so the count before was 0: the
// species is new, but 2 is still short of 3.
TEST_F(CatchMarksTest, FirstCatchOfASpeciesTwiceIsNewOnceAndOpensNothing) {
  ResultData data = Mark({4, 4}, {{4, 2}});
  EXPECT_TRUE(data.OpenFeatureDewlets().empty());
  EXPECT_EQ(PrefsData::NewDewletUserData(), std::vector<int>{4});
  EXPECT_TRUE(PrefsData::FeatureDewletUserData().empty());
}

TEST_F(CatchMarksTest, RepeatsAreHandledPerEntryInCatchOrder) {
  // Species 2 had 2 (caught 2: 2 → 4 crosses 3, listed twice); 5 is new; 3 had 9 (9 → 10).
  ResultData data = Mark({2, 5, 3, 2}, {{2, 4}, {5, 1}, {3, 10}});
  // The result keeps catch order and repeats; the stored marks below drop the second 2.
  EXPECT_EQ(data.OpenFeatureDewlets(), (std::vector<int>{2, 3, 2}));
  EXPECT_EQ(PrefsData::FeatureDewletUserData(), (std::vector<int>{2, 3}));
  EXPECT_EQ(PrefsData::NewDewletUserData(), std::vector<int>{5});
  EXPECT_EQ(data.ObtainDewlets(), (std::vector<int>{2, 5, 3, 2})) << "the catch list itself is untouched";
}

TEST_F(CatchMarksTest, NothingCaughtMarksNothing) {
  // Species 1 has a count of 5, past the first threshold, but it is not in the catch, so the count
  // alone marks nothing.
  ResultData data = Mark({}, {{1, 5}});
  EXPECT_TRUE(data.OpenFeatureDewlets().empty());
  EXPECT_TRUE(PrefsData::NewDewletUserData().empty());
}

TEST_F(CatchMarksTest, GapsInTheTablesAreLoggedAndSkipped) {
  engine::LogCapture log;
  // 99 has no count at all; 42 has a count but is no species of the master data.
  ResultData data = Mark({99, 42, 1}, {{42, 5}, {1, 3}});
  // One error for each bad entry. Species 1 comes last and goes from 2 to 3, which shows that the
  // loop carries on after both gaps.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "配列外参照です"), 2);
  EXPECT_EQ(data.OpenFeatureDewlets(), std::vector<int>{1});
}

TEST(ResultDataTest, SharesTheManagersListsAndStartsWithNoOpenedDescriptions) {
  auto obtain = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  auto missed = std::make_shared<std::vector<int>>();
  ResultData data(obtain, missed);
  // Pushed after the construction and still seen below, so the result holds the list itself and
  // not a copy.
  obtain->push_back(3);
  EXPECT_EQ(data.ObtainDewlets(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(data.OpenFeatureDewlets().empty());
  // Null lists read as empty ones.
  ResultData empty(nullptr, nullptr);
  EXPECT_TRUE(empty.ObtainDewlets().empty());
  EXPECT_TRUE(empty.IsFoundDropDewlets().empty());
}

}  // namespace
