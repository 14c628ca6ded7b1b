#pragma once
// The player's records after the last successful reply. Replaced wholesale by every reply, so
// screens read Cache::UserData() again instead of keeping an old one.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/SaverData.h"

class UserData {
 public:
  UserData() = default;
  /// The records of `reply`. The login token is the reply's "auth_token" when it has one, else
  /// `previousToken` (the token of the records it replaces); when both are empty the error
  /// "ログインしてください" is logged and the token stays empty.
  UserData(const SaverData& reply, const std::string& previousToken);

  /// Owned species by chara_id.
  const std::map<int, u_chara>& userCharas() const { return userCharas_; }
  /// First element of "u_spot"; absent when the array was empty.
  const std::optional<u_spot>& userSpot() const { return userSpot_; }
  /// First element of "u_favorite"; absent when the array was empty.
  const std::optional<u_favorite>& userFavorite() const { return userFavorite_; }
  /// First element of "u_ad"; absent when the array was empty.
  const std::optional<u_ad>& userAd() const { return userAd_; }
  /// The login token (never logged).
  const std::string& authToken() const { return authToken_; }
  /// The Dewlets hidden in the round the reply opened, in reply order (repeats kept).
  const std::vector<int>& chara_ids() const { return chara_ids_; }
  /// The server's clock when it wrote the reply ("server_time", in the server's own zone, like
  /// u_ad.ad_time), and the engine's real time when these records were built from it. Together
  /// they give the server's "now" on this device without trusting the device's time zone.
  const std::string& serverTime() const { return serverTime_; }
  double receivedAt() const { return receivedAt_; }

  /// Working list of favourite species that the Library edits and sends; starts empty.
  std::vector<int> favoriteDewlet;

 private:
  std::map<int, u_chara> userCharas_;
  std::optional<u_spot> userSpot_;
  std::optional<u_favorite> userFavorite_;
  std::optional<u_ad> userAd_;
  std::string authToken_;
  std::vector<int> chara_ids_;
  std::string serverTime_;
  double receivedAt_ = 0;
};
