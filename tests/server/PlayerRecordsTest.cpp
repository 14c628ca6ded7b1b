// The advert period and the favourites.
#include "ServerFixture.h"

#include <map>
#include <set>

#include "server/ReplyCode.h"

namespace servertest {
namespace {

constexpr int kBadRequest = static_cast<int>(server::ReplyCode::BadRequest);

class PlayerRecordsTest : public ServerFixture {
 protected:
  server::ServerConfig MakeConfig() override {
    auto c = ServerFixture::MakeConfig();
    c.time_zone = "Asia/Tokyo";
    return c;
  }
};

TEST_F(PlayerRecordsTest, AdTimeEndsTenMinutesFromNowInTheServersZone) {
  Player p = Register();
  auto reply = Call("user/adtime", Authed(p, {}));
  ASSERT_EQ(Code(reply), 200);
  // 12:00 UTC is 21:00 in Tokyo.
  EXPECT_EQ(reply["common"]["user_data"]["u_ad"][0]["ad_time"], "2026-06-01 21:10:00");
  EXPECT_EQ(reply["common"]["server_time"], "2026-06-01 21:00:00");
  now_ += 5 * 60;  // asking again while the period runs does not extend it
  EXPECT_EQ(Call("user/adtime", Authed(p, {}))["common"]["user_data"]["u_ad"][0]["ad_time"], "2026-06-01 21:10:00");
  now_ += 4 * 60;
  EXPECT_EQ(Login(p)["common"]["user_data"]["u_ad"][0]["ad_time"], "2026-06-01 21:10:00");
  now_ += 60;
  EXPECT_EQ(Login(p)["common"]["user_data"]["u_ad"][0]["ad_time"], "");  // over
}

TEST_F(PlayerRecordsTest, TheAdvertDayFollowsTheServersZone) {
  // 14:59 UTC is 23:59 in Tokyo; a minute later the Tokyo day, and the advert count, turn over.
  now_ = kStart + 3 * 3600 - 60;
  Player p = Register();
  std::vector<int> ids;
  for (int i = 0; i < 100 && ids.size() < 2; ++i) ids = StartRound(p, 1, 1);
  ASSERT_GE(ids.size(), 2u);
  ASSERT_EQ(Code(Report(p, 1, {ids[0]})), 200);
  ASSERT_EQ(Code(Report(p, 1, {ids[1]}, "collection/result")), 200);
  EXPECT_EQ(Login(p)["common"]["user_data"]["u_ad"][0]["ad_count"], 1);
  now_ += 60;
  EXPECT_EQ(Login(p)["common"]["user_data"]["u_ad"][0]["ad_count"], 0);
}

TEST_F(PlayerRecordsTest, AdvertPeriodDrawsRarerDewlets) {
  Player p = Register();
  auto mean_rarity = [&](int rounds) {
    static const std::map<int, int> rare = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}};
    double sum = 0;
    int n = 0;
    for (int i = 0; i < rounds; ++i)
      for (int id : StartRound(p, 1, 1)) sum += rare.at(id), ++n;
    return sum / n;
  };
  double plain = mean_rarity(300);
  ASSERT_EQ(Code(Call("user/adtime", Authed(p, {}))), 200);
  double boosted = mean_rarity(300);
  EXPECT_GT(boosted, plain + 0.1) << plain << " vs " << boosted;
}

TEST_F(PlayerRecordsTest, FavoritesTakeUpToFiveOwnedSpecies) {
  Player p = Register();
  std::set<int> owned;
  for (int i = 0; i < 300 && owned.size() < 6; ++i) {
    auto ids = StartRound(p, 1, 1 + i % 4);
    auto reply = Report(p, 1 + i % 4, ids);
    for (auto& [id, n] : CountsOf(reply)) owned.insert(id);
  }
  ASSERT_GE(owned.size(), 6u);
  std::vector<int> o(owned.begin(), owned.end());
  auto favorite = [&](const std::vector<int>& ids) { return Call("user/favorite", Authed(p, IdFields(ids))); };

  auto reply = favorite({o[0], o[1], o[2]});
  ASSERT_EQ(Code(reply), 200);
  const auto& fav = reply["common"]["user_data"]["u_favorite"][0];
  EXPECT_EQ(fav["chara_id1"], o[0]);
  EXPECT_EQ(fav["chara_id3"], o[2]);
  EXPECT_EQ(fav["chara_id4"], 0);
  EXPECT_EQ(fav["chara_id5"], 0);

  ASSERT_EQ(Code(favorite({o[0], o[1], o[2], o[3], o[4]})), 200);
  int not_owned = 1;
  while (owned.count(not_owned)) ++not_owned;
  const std::vector<int> refused[] = {{o[0], o[1], o[2], o[3], o[4], o[5]},  // six
                                      {not_owned},
                                      {o[0], o[0]},
                                      {0}};
  for (const auto& ids : refused) EXPECT_EQ(Code(favorite(ids)), kBadRequest);
  auto kept = Login(p)["common"]["user_data"]["u_favorite"][0];
  EXPECT_EQ(kept["chara_id5"], o[4]);

  auto cleared = favorite({});
  ASSERT_EQ(Code(cleared), 200);
  EXPECT_EQ(cleared["common"]["user_data"]["u_favorite"][0]["chara_id1"], 0);
}

}  // namespace
}  // namespace servertest
