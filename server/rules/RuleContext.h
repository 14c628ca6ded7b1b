#pragma once
// What an endpoint's rule sees and tells back inside the write transaction: the settings, the
// master content, the request's moment, who is calling, and the records and round it produced.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/MasterContent.h"
#include "server/ServerConfig.h"
#include "server/Storage.h"
#include "server/rules/RoundDrawer.h"

namespace server {

struct RuleContext {
  const ServerConfig& config;
  const MasterContent& master;
  RoundDrawer& drawer;
  int64_t now = 0;      // unix seconds
  std::string today;    // local date of `now` ("YYYY-MM-DD"), the day the advert count belongs to
  std::string scope;    // digest of the caller's device identifier
  // The player: known before the rule for Caller::LoggedIn; a Caller::Identifier rule sets it.
  int64_t player = 0;
  // Set by the rule when it has the player's records after its change, so they are not read
  // again; left empty, they are loaded once the rule succeeds.
  std::optional<PlayerRecords> records;
  std::vector<int> drawn;  // the Dewlets of a round the rule opened ("chara_ids" of the answer)
};

}  // namespace server
