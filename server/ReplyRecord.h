#pragma once
// What a success reply said, kept for its idempotency key: the values the reply text is made
// from, in a compact binary form. The writer thread stores it without building any JSON or doing
// any cryptography; the request thread builds the reply text from it, the first time and on every
// replay, so both are byte for byte the same. The only secret a reply carries, a fresh login
// token, is sealed before it gets here; the rest are the player's records, which the database
// holds in the clear anyway.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/StorageRows.h"

namespace server {

struct ReplyRecord {
  bool with_master = false;     // the master tables go into the reply (login and registration)
  std::string sealed_token;     // the issued login token, sealed under the form's key; empty when none
  std::vector<int> chara_ids;   // the Dewlets of the round just opened
  std::string server_time;      // as the reply shows it
  std::vector<CharaCount> charas;  // ascending chara_id
  SpotFlags spot;
  FavoriteSlots favorite;
  std::string ad_time;  // as the reply shows it; empty when no advert period runs
  int ad_count = 0;     // advert recoveries used today

  /// The record as bytes for storage.
  std::string Encode() const;
  /// A record from Encode's bytes; nullopt when they are damaged or of an unknown layout.
  static std::optional<ReplyRecord> Decode(std::string_view bytes);

  bool operator==(const ReplyRecord&) const = default;
};

}  // namespace server
