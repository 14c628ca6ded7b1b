// The game's reply parser and the tables built from a reply: any body is refused or read, under
// every shape an endpoint promises, and what reads builds the master tables and the player's
// records without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "game/data/Cache.h"
#include "game/data/MasterData.h"
#include "game/data/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  using T = Cache::ReplyTables;
  bool any = false;
  for (T shape : {T::Login, T::Round, T::Records, T::Status}) {
    auto reply = Cache::ParseReply(body, shape);
    // A shape that asks for more never accepts what a looser one refuses.
    FUZZ_CHECK(!any || reply);
    if (!reply) continue;
    any = true;
    MasterData master(*reply);
    UserData user(*reply, "previous-token");
    (void)master.masterCharas().size();
    (void)user.userCharas().size();
    FUZZ_CHECK(!user.authToken().empty());  // a reply never empties a token the player holds
  }
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
