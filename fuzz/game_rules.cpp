// The server's rules end to end, through GameRules::Handle as the HTTP layer calls it. Each input
// plays one fresh player: it registers, opens a round at the first spot, and then runs the calls
// the input describes (any endpoint, with the real login token, the round's own Dewlets or other
// ids, repeated or fresh request keys, the clock moved on), so catches, unlocks, advert periods
// and recoveries are all reached. Every answer must be a reply the game accepts in the shape its
// endpoint promises, and Handle never throws.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzFiles.h"
#include "FuzzSupport.h"
#include "game/api/AccessUrl.h"
#include "game/data/Cache.h"
#include "server/FormData.h"
#include "server/GameRules.h"
#include "server/MasterContent.h"
#include "server/ServerConfig.h"
#include "server/Storage.h"
#include "server/TimeZone.h"
#include "server/rules/Endpoints.h"

namespace {

// The endpoints, by the paths the game calls.
enum class Endpoint { Create, Login, AdTime, Start, GetChara, AdResult, Favorite };
constexpr Endpoint kAllEndpoints[] = {Endpoint::Create,   Endpoint::Login,    Endpoint::AdTime,  Endpoint::Start,
                                      Endpoint::GetChara, Endpoint::AdResult, Endpoint::Favorite};
constexpr const char* kPaths[] = {AccessUrl::createUrl,     AccessUrl::loginUrl,    AccessUrl::adTimeUrl,
                                  AccessUrl::collectionUrl, AccessUrl::getCharaUrl, AccessUrl::adResultUrl,
                                  AccessUrl::favoriteUrl};
bool NeedsLogin(Endpoint e) { return e != Endpoint::Create && e != Endpoint::Login; }

struct World {
  int64_t now = 1780315200;  // 2026-06-01 12:00:00 UTC
  uint64_t players = 0;
  uint64_t keys = 0;
  server::ServerConfig config;
  server::MasterContent master;
  std::unique_ptr<server::Storage> storage;
  std::unique_ptr<server::GameRules> rules;

  World() : master(server::MasterContent::Load(DEWLETS_SERVER_DATA)) {
    config.log_requests = false;
    config.player_requests_per_second = 0;  // no rate limit: the input decides the pace
    config.address_requests_per_second = 0;
    config.random_seed = 1;
    config.clock = [this] { return now; };
    auto db = fuzzsupport::ScratchDir() / "rules.db";
    std::filesystem::remove(db);
    storage = server::OpenStorage("sqlite:" + db.string());
    auto zone = server::TimeZone::Load("UTC");
    rules = std::make_unique<server::GameRules>(config, master, *storage, *zone);
  }
};

std::unique_ptr<World>& WorldSlot() {
  static std::unique_ptr<World> world;
  return world;
}

World& TheWorld() {
  auto& w = WorldSlot();
  if (!w) w = std::make_unique<World>();
  return *w;
}

// A fresh database every few thousand players, so the storage does not slow the run down as it
// fills (each input plays its own new player, so nothing depends on what came before).
void RenewWorldNow() {
  WorldSlot().reset();
  (void)TheWorld();
}

std::string Hex(uint64_t a, uint64_t b, size_t digits) {
  static const char* kDigits = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < digits; ++i) {
    uint64_t& w = i < 16 ? a : b;
    s += kDigits[w & 15];
    w >>= 4;
  }
  return s;
}

struct Player {
  std::string uuid, token;
  std::vector<int> round;  // the Dewlets of the round last opened
  int stage = 1, spot = 1;
};

// One call; returns the parsed reply (checked against what the game accepts).
nlohmann::json Call(Endpoint e, const std::string& form_text) {
  World& w = TheWorld();
  auto form = server::FormData::Parse(form_text);
  FUZZ_CHECK(form.has_value());
  const server::EndpointHandler* handler = server::FindEndpoint(kPaths[static_cast<int>(e)]);
  FUZZ_CHECK(handler != nullptr);
  server::Reply reply = w.rules->Handle(*handler, *form);
  auto parsed = Cache::ParseReply(reply.body, AccessUrl::PromisedTables(kPaths[static_cast<int>(e)]));
  FUZZ_CHECK(parsed.has_value());
  FUZZ_CHECK(parsed->common.code == static_cast<int>(reply.code));
  return nlohmann::json::parse(reply.body);
}

void Learn(Player& p, Endpoint e, const nlohmann::json& body) {
  if (body["common"]["code"] != 200) return;
  const auto& action = body["action"];
  if ((e == Endpoint::Create || e == Endpoint::Login) && action.contains("auth_token"))
    p.token = action["auth_token"].get<std::string>();
  if (e == Endpoint::Start) p.round = action["chara_ids"].get<std::vector<int>>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (TheWorld().players >= 5000) RenewWorldNow();
  World& w = TheWorld();
  FuzzedDataProvider in(data, size);
  Player p;
  ++w.players;
  p.uuid = Hex(w.players * 0x9E3779B97F4A7C15ULL, w.players, 32);
  auto key = [&] { return "k" + std::to_string(++w.keys); };

  // Register and open a round, so what follows can report real catches.
  auto created = Call(Endpoint::Create, "api_token=" + key() + "&uuid=" + p.uuid);
  Learn(p, Endpoint::Create, created);
  FUZZ_CHECK(!p.token.empty());
  auto opened = Call(Endpoint::Start, "api_token=" + key() + "&auth_token=" + p.token + "&stage_id=1&spot_id=1");
  Learn(p, Endpoint::Start, opened);
  FUZZ_CHECK(!p.round.empty());

  std::string last_key = key(), last_form;
  Endpoint last_endpoint = Endpoint::Login;
  for (int step = 0; step < 24 && in.remaining_bytes() > 0; ++step) {
    const uint8_t op = in.ConsumeIntegral<uint8_t>();
    w.now += in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange<int64_t>(0, 2 * 86400);
    if (op >= 0xF0 && !last_form.empty()) {  // the same call again: a retry or a replay
      Call(last_endpoint, last_form);
      continue;
    }
    const Endpoint e = kAllEndpoints[op % std::size(kAllEndpoints)];
    std::string form = "api_token=" + ((op & 0x80) ? last_key : (last_key = key()));
    if (NeedsLogin(e)) {
      form += "&auth_token=" + ((op & 0x40) ? Hex(in.ConsumeIntegral<uint64_t>(), 0, 64) : p.token);
    } else {
      form += "&uuid=" + ((op & 0x40) ? Hex(in.ConsumeIntegral<uint64_t>(), 1, 32) : p.uuid);
    }
    auto small = [&] { return std::to_string(in.ConsumeIntegralInRange<int>(0, 8)); };
    switch (e) {
      case Endpoint::Start:
        form += "&stage_id=" + small() + "&spot_id=" + small();
        break;
      case Endpoint::GetChara:
      case Endpoint::AdResult:
      case Endpoint::Favorite: {
        if (e != Endpoint::Favorite) form += "&spot_id=" + (in.ConsumeBool() ? std::string("1") : small());
        const int count = in.ConsumeIntegralInRange<int>(0, e == Endpoint::Favorite ? 6 : 4);
        for (int i = 1; i <= count; ++i) {
          // Mostly the round's own Dewlets, sometimes any species id.
          int id = !p.round.empty() && in.ConsumeBool()
                       ? p.round[in.ConsumeIntegralInRange<size_t>(0, p.round.size() - 1)]
                       : in.ConsumeIntegralInRange<int>(0, 60);
          form += "&chara_id" + std::to_string(i) + "=" + std::to_string(id);
        }
        break;
      }
      default: break;
    }
    last_endpoint = e;
    last_form = form;
    Learn(p, e, Call(e, form));
  }
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  (void)TheWorld();
  return 0;
}
