// Rounds: opening, the catch report and the advert recovery, and how spots open as the
// collection grows. The server accepts only what the round it opened really held, once.
#include "ServerFixture.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "server/ReplyCode.h"

namespace servertest {
namespace {

constexpr int kBadRequest = static_cast<int>(server::ReplyCode::BadRequest);
constexpr int kRoundNotOpen = static_cast<int>(server::ReplyCode::RoundNotOpen);
constexpr int kSpotClosed = static_cast<int>(server::ReplyCode::SpotClosed);
constexpr int kAdvertLimit = static_cast<int>(server::ReplyCode::AdvertLimit);

class RoundTest : public ServerFixture {
 protected:
  // Species that may hide at a spot, from the shipped content.
  std::set<int> SpawnOf(int stage, int spot) {
    static const std::map<std::pair<int, int>, std::set<int>> spawn = [] {
      std::map<std::pair<int, int>, std::set<int>> m;
      auto doc = nlohmann::json::parse(std::ifstream(std::string(DEWLETS_SERVER_DATA_DIR) + "/stages.json"));
      for (const auto& s : doc["stages"])
        for (const auto& sp : s["spots"])
          for (int id : sp["spawn"]) m[{s["stage_id"].get<int>(), sp["spot_id"].get<int>()}].insert(id);
      return m;
    }();
    return spawn.at({stage, spot});
  }

  // A round with at least `n` Dewlets (rounds hide one to three).
  std::vector<int> RoundOfAtLeast(const Player& p, size_t n, int stage = 1, int spot = 1) {
    for (int i = 0; i < 200; ++i) {
      auto ids = StartRound(p, stage, spot);
      if (ids.size() >= n) return ids;
    }
    ADD_FAILURE() << "no round of " << n;
    return {};
  }
};

TEST_F(RoundTest, StartDrawsOneToThreeFromTheSpotsSpawnTable) {
  Player p = Register();
  std::set<size_t> sizes;
  for (int i = 0; i < 60; ++i) {
    auto ids = StartRound(p, 2, 3);
    ASSERT_GE(ids.size(), 1u);
    ASSERT_LE(ids.size(), 3u);
    sizes.insert(ids.size());
    for (int id : ids) EXPECT_TRUE(SpawnOf(2, 3).count(id)) << id;
  }
  EXPECT_EQ(sizes.size(), 3u);
}

TEST_F(RoundTest, StartRefusesUnknownAndClosedSpots) {
  Player p = Register();
  struct Case {
    std::string stage, spot;
    int code;
  };
  const Case cases[] = {{"9", "1", kBadRequest},  {"1", "9", kBadRequest},  {"0", "1", kBadRequest},
                        {"-1", "1", kBadRequest}, {"1", "", kBadRequest},   {"x", "1", kBadRequest},
                        {"3", "1", kSpotClosed},  {"3", "4", kSpotClosed},  {"3", "5", kSpotClosed}};
  for (const auto& c : cases) {
    auto reply = Call("collection/start", Authed(p, {{"stage_id", c.stage}, {"spot_id", c.spot}}));
    EXPECT_EQ(Code(reply), c.code) << c.stage << "/" << c.spot;
    EXPECT_TRUE(reply["action"]["chara_ids"].empty());
  }
}

TEST_F(RoundTest, ReportAddsOnePerIdIncludingRepeats) {
  Player p = Register();
  std::vector<int> ids;
  // Find a round with a repeated species, to prove repeats count twice.
  for (int i = 0; i < 400 && ids.empty(); ++i) {
    auto round = StartRound(p, 1, 4);
    std::multiset<int> m(round.begin(), round.end());
    for (int id : round)
      if (m.count(id) > 1) ids = round;
  }
  ASSERT_FALSE(ids.empty());
  auto reply = Report(p, 4, ids);
  ASSERT_EQ(Code(reply), 200);
  auto counts = CountsOf(reply);
  std::map<int, int> expected;
  for (int id : ids) ++expected[id];
  EXPECT_EQ(counts, expected);
  EXPECT_EQ(Counts(p), expected);
}

TEST_F(RoundTest, ForgedNeverIssuedAndRepeatedReportsAreRefused) {
  Player p = Register();
  // Never issued: no round yet.
  EXPECT_EQ(Code(Report(p, 1, {1})), kRoundNotOpen);
  auto ids = RoundOfAtLeast(p, 2);
  int absent = 0;
  for (int id : {1, 2, 3, 4, 5})
    if (std::count(ids.begin(), ids.end(), id) == 0) absent = id;
  std::vector<int> too_many = ids;
  too_many.push_back(ids[0]);
  std::vector<int> forged = {ids[0], absent};
  std::vector<int> out_of_table = {ids[0], 53};
  for (const auto& claim : {forged, out_of_table, too_many})
    EXPECT_EQ(Code(Report(p, 1, claim)), kBadRequest);
  // The wrong spot, even with the right ids.
  EXPECT_EQ(Code(Report(p, 2, ids)), kBadRequest);
  EXPECT_TRUE(Counts(p).empty());
  // The honest report works once.
  ASSERT_EQ(Code(Report(p, 1, {ids[0]})), 200);
  EXPECT_EQ(Code(Report(p, 1, {ids[0]})), kRoundNotOpen);
  EXPECT_EQ(Code(Report(p, 1, {})), kRoundNotOpen);
  auto counts = Counts(p);
  EXPECT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[ids[0]], 1);
}

TEST_F(RoundTest, ReportWithGapsOrJunkInTheIdListIsRefused) {
  Player p = Register();
  auto ids = RoundOfAtLeast(p, 2);
  const Form bad_lists[] = {
      {{"chara_id1", std::to_string(ids[0])}, {"chara_id3", std::to_string(ids[1])}},  // gap
      {{"chara_id2", std::to_string(ids[0])}},                                         // no first
      {{"chara_id0", std::to_string(ids[0])}},
      {{"chara_id1", "0" + std::to_string(ids[0])}},
      {{"chara_id1", std::to_string(ids[0]) + " "}},
      {{"chara_id1", "+" + std::to_string(ids[0])}},
      {{"chara_id1", "99999999999"}},
  };
  for (const auto& list : bad_lists) {
    Form f{{"spot_id", "1"}};
    f.insert(f.end(), list.begin(), list.end());
    EXPECT_EQ(Code(Call("collection/getchara", Authed(p, f))), kBadRequest);
  }
  EXPECT_TRUE(Counts(p).empty());
}

TEST_F(RoundTest, AnEmptyCatchIsAReportAndClosesTheRound) {
  Player p = Register();
  StartRound(p, 1, 1);
  ASSERT_EQ(Code(Report(p, 1, {})), 200);
  EXPECT_EQ(Code(Report(p, 1, {})), kRoundNotOpen);
}

TEST_F(RoundTest, ANewRoundReplacesAnUnreportedOne) {
  Player p = Register();
  auto first = StartRound(p, 1, 1);
  std::vector<int> second;
  // A second round at another spot whose species cannot match the first.
  second = StartRound(p, 1, 2);
  EXPECT_EQ(Code(Report(p, 1, first)), kBadRequest);  // spot of the old round
  ASSERT_EQ(Code(Report(p, 2, second)), 200);
  auto counts = Counts(p);
  for (int id : first) EXPECT_EQ(counts.count(id), 0u);
}

TEST_F(RoundTest, RoundsTimeOut) {
  Player p = Register();
  auto ids = StartRound(p, 1, 1);
  // Half-way, a call keeps the login alive; the round still ends on time.
  const int64_t lifetime = MakeConfig().round_lifetime_seconds;
  now_ += lifetime / 2;
  ASSERT_EQ(Code(Call("user/adtime", Authed(p, {}))), 200);
  now_ += lifetime - lifetime / 2 + 1;
  EXPECT_EQ(Code(Report(p, 1, ids)), kRoundNotOpen);
}

TEST_F(RoundTest, AdvertRecoveryTakesOnlyTheUncaughtDewletsOnce) {
  Player p = Register();
  auto ids = RoundOfAtLeast(p, 2);
  // Before the report there is nothing to recover.
  EXPECT_EQ(Code(Report(p, 1, {ids[1]}, "collection/result")), kRoundNotOpen);
  ASSERT_EQ(Code(Report(p, 1, {ids[0]})), 200);
  std::vector<int> rest(ids.begin() + 1, ids.end());
  // The caught Dewlet cannot be recovered again (unless it hid twice).
  if (std::count(ids.begin(), ids.end(), ids[0]) == 1) {
    EXPECT_EQ(Code(Report(p, 1, {ids[0]}, "collection/result")), kBadRequest);
  }
  EXPECT_EQ(Code(Report(p, 1, ids, "collection/result")), kBadRequest);  // more than is left
  EXPECT_EQ(Code(Report(p, 1, {}, "collection/result")), kBadRequest);
  EXPECT_EQ(Code(Report(p, 2, rest, "collection/result")), kBadRequest);
  auto reply = Report(p, 1, rest, "collection/result");
  ASSERT_EQ(Code(reply), 200);
  EXPECT_EQ(reply["common"]["user_data"]["u_ad"][0]["ad_count"], 1);
  std::map<int, int> expected;
  for (int id : ids) ++expected[id];
  EXPECT_EQ(CountsOf(reply), expected);
  EXPECT_EQ(Code(Report(p, 1, rest, "collection/result")), kRoundNotOpen);
  EXPECT_EQ(Counts(p), expected);
}

TEST_F(RoundTest, ThreeRecoveriesADayThenTheLimitUntilTheNextDay) {
  Player p = Register();
  auto recover_one = [&] {
    auto ids = RoundOfAtLeast(p, 2);
    EXPECT_EQ(Code(Report(p, 1, {ids[0]})), 200);
    return Report(p, 1, {ids[1]}, "collection/result");
  };
  for (int i = 1; i <= 3; ++i) {
    auto reply = recover_one();
    ASSERT_EQ(Code(reply), 200);
    EXPECT_EQ(reply["common"]["user_data"]["u_ad"][0]["ad_count"], i);
  }
  auto before = Counts(p);
  auto fourth = recover_one();
  EXPECT_EQ(Code(fourth), kAdvertLimit);
  auto after = Counts(p);
  // Only the fourth round's report landed, not its recovery.
  int added = 0;
  for (auto& [id, n] : after) added += n - before[id];
  EXPECT_EQ(added, 1);
  // The count belongs to the server's day: the next day starts again at 0.
  now_ += 86400;
  auto login = Login(p);
  EXPECT_EQ(login["common"]["user_data"]["u_ad"][0]["ad_count"], 0);
  auto next = recover_one();
  EXPECT_EQ(Code(next), 200);
  EXPECT_EQ(next["common"]["user_data"]["u_ad"][0]["ad_count"], 1);
}

TEST_F(RoundTest, TheCollectionOpensTheSpecialStageSpotByCount) {
  // Play the ordinary stages until the special spots open, as a player would. Spots 1 to 4 open
  // at 5, 15, 25 and 35 owned species; the king's spot when every species but one is owned.
  Player p = Register();
  const int thresholds[] = {5, 15, 25, 35};
  std::set<int> owned;
  nlohmann::json last;
  auto spot_flag = [&](int i) { return last["common"]["user_data"]["u_spot"][0]["spot" + std::to_string(i)].get<bool>(); };
  auto play = [&](int stage, int spot) {
    auto ids = StartRound(p, stage, spot);
    last = Report(p, spot, ids);
    ASSERT_EQ(Code(last), 200);
    owned.clear();
    for (auto& [id, n] : CountsOf(last)) owned.insert(id);
    for (int i = 1; i <= 4; ++i)
      ASSERT_EQ(spot_flag(i), static_cast<int>(owned.size()) >= thresholds[i - 1]) << "spot" << i << " at " << owned.size();
  };
  auto spot_open = [&](int spot) {
    auto reply = Call("collection/start", Authed(p, {{"stage_id", "3"}, {"spot_id", std::to_string(spot)}}));
    return Code(reply) == 200;
  };
  int rounds = 0;
  // Every species but the king, spot by spot; rare ones take a few hundred rounds at most.
  std::vector<std::pair<int, int>> spots;
  for (int st = 1; st <= 2; ++st)
    for (int sp = 1; sp <= 4; ++sp) spots.push_back({st, sp});
  for (int sp = 1; sp <= 4; ++sp) spots.push_back({3, sp});
  for (auto [stage, spot] : spots) {
    if (stage == 3) {
      ASSERT_TRUE(spot_open(spot)) << "spot " << spot << " with " << owned.size();
    }
    auto want = SpawnOf(stage, spot);
    while (!std::includes(owned.begin(), owned.end(), want.begin(), want.end()) && rounds < 20000) {
      play(stage, spot);
      ++rounds;
    }
  }
  ASSERT_EQ(owned.size(), 52u) << rounds << " rounds";
  EXPECT_TRUE(last["common"]["user_data"]["u_spot"][0]["stage_flag"].get<bool>());
  ASSERT_TRUE(spot_open(5));
  bool king = false;
  for (int i = 0; i < 5000 && !king; ++i) {
    auto ids = StartRound(p, 3, 5);
    king = std::count(ids.begin(), ids.end(), 53) > 0;
    ASSERT_EQ(Code(Report(p, 5, ids)), 200);
  }
  EXPECT_TRUE(king);
  EXPECT_EQ(Counts(p).size(), 53u);
  EXPECT_TRUE(spot_open(5));  // stays open once everything is owned
}

}  // namespace
}  // namespace servertest
