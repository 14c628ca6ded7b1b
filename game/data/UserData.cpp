/*
 * Turns one server reply into the player's records: the token is settled first, then the lists,
 * the clock pair and the first rows are copied, so nothing here refers back to `reply`.
 */
#include "game/data/UserData.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

UserData::UserData(const SaverData& reply, const std::string& previousToken) {
  const action& a = reply.action;
  const user_data& u = reply.common.user_data;

  // Only login and register replies carry the token; every later reply keeps the one we have.
  if (!a.auth_token.empty()) {
    authToken_ = a.auth_token;
  } else if (!previousToken.empty()) {
    authToken_ = previousToken;
  } else {
    engine::Debug::LogError("ログインしてください");
  }

  chara_ids_ = a.chara_ids;
  serverTime_ = reply.common.server_time;
  receivedAt_ = engine::Time::realtimeAsDouble();
  for (const u_chara& c : u.u_chara) {
    if (!userCharas_.emplace(c.chara_id, c).second)
      engine::Debug::LogWarningFormat("u_chara: species {} repeats; the first row is kept", c.chara_id);
  }
  // front() on an empty vector is undefined, so each row is guarded; an empty array leaves its
  // optional without a value.
  if (!u.u_spot.empty()) userSpot_ = u.u_spot.front();
  if (!u.u_favorite.empty()) userFavorite_ = u.u_favorite.front();
  if (!u.u_ad.empty()) userAd_ = u.u_ad.front();
}
