#include "server/GameRules.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "engine/core/Debug.h"
#include "engine/json/JsonUtility.h"
#include "protocol/SaverData.h"
#include "server/Crypto.h"

namespace server {

namespace {

constexpr size_t kTokenBytes = 32;       // 256-bit login tokens
constexpr size_t kMaxFavorites = 5;
constexpr size_t kMaxRoundSize = 3;
constexpr int64_t kTouchEverySeconds = 60;  // session activity is written at most once a minute
// Replies stored in the sealed-body format start with one byte: whether the master tables go
// back in when replayed.
constexpr char kWithMaster = 'M';

bool IsLowerHex(std::string_view s, size_t length) {
  if (s.size() != length) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The client sends a GUID in hex; other clients may send any short opaque key.
bool IsRequestKey(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  });
}

// A decimal id: digits only, no sign, no leading zeros, at most 9 digits, so it fits an int.
std::optional<int> ParseId(const std::string* text) {
  if (!text || text->empty() || text->size() > 9) return std::nullopt;
  if ((*text)[0] == '0' && text->size() > 1) return std::nullopt;
  int v = 0;
  for (char c : *text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// "chara_id1", "chara_id2", ... in order, with no gaps and no stray "chara_id" fields.
std::optional<std::vector<int>> ParseIdList(const FormData& form, size_t max_count) {
  std::vector<int> ids;
  for (size_t n = 1;; ++n) {
    const std::string* v = form.Find("chara_id" + std::to_string(n));
    if (!v) break;
    auto id = ParseId(v);
    if (!id || ids.size() >= max_count) return std::nullopt;
    ids.push_back(*id);
  }
  size_t listed = 0;
  for (const auto& [key, value] : form.fields())
    if (key.rfind("chara_id", 0) == 0) ++listed;
  if (listed != ids.size()) return std::nullopt;
  return ids;
}

std::vector<int> Remaining(const std::vector<int>& whole, const std::vector<int>& taken) {
  std::vector<int> rest = whole;
  for (int id : taken) {
    auto it = std::find(rest.begin(), rest.end(), id);
    if (it != rest.end()) rest.erase(it);
  }
  return rest;
}

}  // namespace

struct GameRules::Request {
  Endpoint endpoint{};
  int64_t now = 0;
  std::string server_time;  // `now` as replies show it
  std::string today;        // local date of `now`
  std::string scope;        // digest of the player's identifier: the idempotency key's owner
  std::string token_hash;   // digest of the login token (endpoints that need one)
  std::string key_hash;     // digest of "api_token"
  std::string reply_key;    // where its reply is kept: ReplyKeyDigest(scope, key_hash)
  std::string form_hash;    // digest of the whole form
  std::string seal_key;     // key of the stored reply's secret, derived from the form (which holds one)
  int stage_id = 0;
  int spot_id = 0;
  std::vector<int> ids;
  int64_t player = 0;
  int64_t last_used = 0;        // when the session was last marked as used
  std::string new_token;        // login and registration: the token to issue,
  std::string new_token_hash;   // its digest,
  std::string sealed_token;     // and the token sealed for the stored reply
  std::vector<int> drawn;
  std::optional<PlayerRecords> records;  // the records after the change, when the rules have them
  // What the write transaction found: an earlier answer to the key, or the outcome.
  std::optional<StoredReply> stored;
  ReplyCode code = ReplyCode::ServerError;
  ReplyRecord record;
};

GameRules::GameRules(const ServerConfig& config, const MasterContent& master, Storage& storage, TimeZone zone)
    : config_(config),
      master_(master),
      storage_(storage),
      zone_(std::move(zone)),
      player_limit_(config.player_requests_per_second, config.player_burst) {
  uint64_t seed = config.random_seed;
  if (seed == 0) {
    std::string bytes = RandomBytes(sizeof seed);
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(&seed));
  }
  rng_.seed(seed);
}

int64_t GameRules::Now() const {
  if (config_.clock) return config_.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string GameRules::ErrorBody(ReplyCode code) const {
  SaverData d;
  d.common.code = static_cast<int>(code);
  d.common.message = std::string(ReplyMessage(code));
  d.common.server_time = zone_.FormatDateTime(Now());
  return engine::JsonUtility::ToJson(d);
}

Reply GameRules::Handle(Endpoint endpoint, const FormData& form) {
  auto refuse = [&](ReplyCode code) { return Reply{code, ErrorBody(code)}; };
  try {
    Request r;
    r.endpoint = endpoint;
    r.now = Now();
    const std::string* api_token = form.Find("api_token");
    if (!api_token || !IsRequestKey(*api_token)) return refuse(ReplyCode::BadRequest);

    std::string rate_key;
    if (NeedsLogin(endpoint)) {
      const std::string* token = form.Find("auth_token");
      if (!token || !IsLowerHex(*token, kTokenBytes * 2)) return refuse(ReplyCode::TokenExpired);
      r.token_hash = Sha256("token:" + *token);
      rate_key = "t" + r.token_hash;
    } else {
      const std::string* uuid = form.Find("uuid");
      // A malformed identifier was never registered: at login it is unknown, which tells the
      // client to start afresh instead of failing the same way on every start.
      if (!uuid || !IsLowerHex(*uuid, 32))
        return refuse(endpoint == Endpoint::Login && uuid ? ReplyCode::IdentityVoid : ReplyCode::BadRequest);
      r.scope = Sha256("id:" + *uuid);
      rate_key = "i" + r.scope;
    }
    if (!player_limit_.Allow(rate_key)) return refuse(ReplyCode::TooManyRequests);

    switch (endpoint) {
      case Endpoint::Start: {
        auto stage = ParseId(form.Find("stage_id"));
        auto spot = ParseId(form.Find("spot_id"));
        if (!stage || !spot) return refuse(ReplyCode::BadRequest);
        r.stage_id = *stage, r.spot_id = *spot;
        break;
      }
      case Endpoint::GetChara:
      case Endpoint::AdResult: {
        auto spot = ParseId(form.Find("spot_id"));
        auto ids = ParseIdList(form, kMaxRoundSize);
        if (!spot || !ids) return refuse(ReplyCode::BadRequest);
        r.spot_id = *spot, r.ids = std::move(*ids);
        break;
      }
      case Endpoint::Favorite: {
        auto ids = ParseIdList(form, kMaxFavorites);
        if (!ids) return refuse(ReplyCode::BadRequest);
        r.ids = std::move(*ids);
        break;
      }
      default: break;
    }

    // The form names the endpoint too, so one key reused on another endpoint is a conflict.
    std::string canonical = std::string(EndpointPath(endpoint)) + '\n' + form.Canonical();
    r.form_hash = Sha256("form:" + canonical);
    r.seal_key = Sha256("seal:" + canonical);
    r.key_hash = Sha256("api:" + *api_token);
    r.server_time = zone_.FormatDateTime(r.now);
    r.today = zone_.FormatDate(r.now);
    if (endpoint == Endpoint::Create || endpoint == Endpoint::Login) {
      // Issued only if the transaction keeps it; drawing it here keeps the writer to its SQL.
      r.new_token = ToHex(RandomBytes(kTokenBytes));
      r.new_token_hash = Sha256("token:" + r.new_token);
      r.sealed_token = Seal(r.seal_key, r.new_token);
    }

    // Who is asking, and whether the key was answered before, from a snapshot: a retry or a
    // request with a dead token never waits for the writer. A session replaced or expiring
    // after the snapshot was taken is a race the request would have won a moment earlier.
    bool signed_in = !NeedsLogin(endpoint);
    std::optional<StoredReply> stored;
    storage_.Read([&](StorageReader& reader) {
      if (!signed_in) {
        auto session = reader.FindSession(r.token_hash);
        if (!session || !ConstantTimeEquals(session->token_hash, r.token_hash) ||
            r.now - session->last_used > config_.token_idle_seconds)
          return;
        signed_in = true;
        r.scope = session->id_hash;
        r.player = session->player_id;
        r.last_used = session->last_used;
      }
      r.reply_key = ReplyKeyDigest(r.scope, r.key_hash);
      stored = reader.FindReply(r.reply_key);
    });
    if (!signed_in) return refuse(ReplyCode::TokenExpired);
    if (stored && Fresh(*stored, r.now)) return Replay(r, *stored);

    storage_.Run([&](StorageTx& tx) { return Apply(r, tx); });
    if (r.stored) return Replay(r, *r.stored);
    if (r.code != ReplyCode::Success) return refuse(r.code);
    return {ReplyCode::Success, SuccessBody(r.record, r.new_token)};
  } catch (const StorageError& e) {
    engine::Debug::LogErrorFormat("server: storage failed: {}", e.what());
  } catch (const std::exception& e) {
    engine::Debug::LogErrorFormat("server: request failed: {}", e.what());
  }
  return refuse(ReplyCode::ServerError);
}

bool GameRules::Fresh(const StoredReply& stored, int64_t now) const {
  return stored.created_at > now - config_.replay_seconds;
}

Reply GameRules::Replay(const Request& r, const StoredReply& stored) const {
  // A key seen before answers with what it answered then, and changes nothing.
  if (!ConstantTimeEquals(stored.form_hash, r.form_hash)) return {ReplyCode::RequestConflict, ErrorBody(ReplyCode::RequestConflict)};
  if (stored.format == ReplyFormat::SealedBody) {
    auto plain = Open(r.seal_key, stored.body);
    if (!plain) throw StorageError("a stored reply could not be opened");
    return {ReplyCode::Success, Expand(*plain)};
  }
  auto record = ReplyRecord::Decode(stored.body);
  if (!record) throw StorageError("a stored reply is damaged");
  std::string token;
  if (!record->sealed_token.empty()) {
    auto opened = Open(r.seal_key, record->sealed_token);
    if (!opened) throw StorageError("a stored reply could not be opened");
    token = std::move(*opened);
  }
  return {ReplyCode::Success, SuccessBody(*record, token)};
}

// Runs on the writer thread, inside the write transaction: statements and plain copies only.
bool GameRules::Apply(Request& r, StorageTx& tx) {
  // The storage may run this again after a conflict: nothing of an unfinished attempt stays.
  r.stored.reset();
  r.records.reset();
  r.drawn.clear();
  r.record = ReplyRecord{};
  r.code = ReplyCode::ServerError;
  // A copy of this request may have been answered since the snapshot.
  if (auto stored = tx.FindReply(r.reply_key); stored && Fresh(*stored, r.now)) {
    r.stored = std::move(stored);
    return false;
  }
  r.code = ApplyRules(r, tx);
  if (r.code != ReplyCode::Success) return false;
  if (NeedsLogin(r.endpoint) && r.now - r.last_used >= kTouchEverySeconds) tx.TouchSession(r.player, r.now);
  PlayerRecords rec = r.records ? std::move(*r.records) : tx.LoadRecords(r.player);
  ReplyRecord& out = r.record;
  out.with_master = r.endpoint == Endpoint::Create || r.endpoint == Endpoint::Login;
  out.sealed_token = r.sealed_token;
  out.chara_ids = r.drawn;
  out.server_time = r.server_time;
  out.charas = std::move(rec.charas);
  out.spot = rec.spot;
  out.favorite = rec.favorite;
  out.ad_time = rec.ad_until > r.now ? zone_.FormatDateTime(rec.ad_until) : "";
  out.ad_count = rec.ad_day == r.today ? rec.ad_count : 0;
  tx.StoreReply(r.reply_key, {r.form_hash, out.Encode(), r.now, ReplyFormat::Record});
  return true;
}

ReplyCode GameRules::ApplyRules(Request& r, StorageTx& tx) {
  switch (r.endpoint) {
    case Endpoint::Create:
    case Endpoint::Login: {
      std::optional<int64_t> player =
          r.endpoint == Endpoint::Create ? tx.CreatePlayer(r.scope, r.now) : tx.FindPlayer(r.scope);
      if (!player) return r.endpoint == Endpoint::Create ? ReplyCode::AlreadyRegistered : ReplyCode::IdentityVoid;
      r.player = *player;
      tx.SetToken(r.player, r.new_token_hash, r.now);
      return ReplyCode::Success;
    }
    case Endpoint::AdTime: {
      PlayerRecords rec = tx.LoadRecords(r.player);
      // A running period is not extended: calling again and again must not keep the rarer
      // draws on for ever (the game's button is locked while a period runs anyway).
      if (rec.ad_until <= r.now) {
        rec.ad_until = r.now + config_.advert_seconds;
        tx.SaveAd(r.player, rec.ad_until, rec.ad_day, rec.ad_count);
      }
      r.records = std::move(rec);
      return ReplyCode::Success;
    }
    case Endpoint::Start: {
      const SpotInfo* spot = master_.FindSpot(r.stage_id, r.spot_id);
      if (!spot) return ReplyCode::BadRequest;
      PlayerRecords rec = tx.LoadRecords(r.player);
      if (!SpotOpen(*spot, rec)) return ReplyCode::SpotClosed;
      {
        std::lock_guard lock(rng_mutex_);
        r.drawn = DrawRound(master_, *spot, rec.ad_until > r.now, rng_);
      }
      // A new round replaces the last one, reported or not.
      tx.SaveRound(r.player, RoundRow{r.stage_id, r.spot_id, r.drawn, false, {}, false, r.now});
      r.records = std::move(rec);
      return ReplyCode::Success;
    }
    case Endpoint::GetChara: {
      auto round = tx.LoadRound(r.player);
      if (!round || round->reported || r.now - round->opened_at > config_.round_lifetime_seconds)
        return ReplyCode::RoundNotOpen;
      if (r.spot_id != round->spot_id || !IsSubMultiset(r.ids, round->chara_ids)) return ReplyCode::BadRequest;
      tx.AddCounts(r.player, r.ids);
      round->reported = true;
      round->caught = r.ids;
      tx.SaveRound(r.player, *round);
      PlayerRecords rec = tx.LoadRecords(r.player);
      UpdateUnlocks(tx, r.player, rec);
      r.records = std::move(rec);
      return ReplyCode::Success;
    }
    case Endpoint::AdResult: {
      auto round = tx.LoadRound(r.player);
      if (!round || !round->reported || round->recovered ||
          r.now - round->opened_at > config_.round_lifetime_seconds)
        return ReplyCode::RoundNotOpen;
      if (r.spot_id != round->spot_id || r.ids.empty() ||
          !IsSubMultiset(r.ids, Remaining(round->chara_ids, round->caught)))
        return ReplyCode::BadRequest;
      PlayerRecords rec = tx.LoadRecords(r.player);
      const std::string& today = r.today;
      int used = rec.ad_day == today ? rec.ad_count : 0;
      if (used >= config_.advert_daily_limit) return ReplyCode::AdvertLimit;
      tx.AddCounts(r.player, r.ids);
      round->recovered = true;
      tx.SaveRound(r.player, *round);
      tx.SaveAd(r.player, rec.ad_until, today, used + 1);
      rec = tx.LoadRecords(r.player);
      UpdateUnlocks(tx, r.player, rec);
      r.records = std::move(rec);
      return ReplyCode::Success;
    }
    case Endpoint::Favorite: {
      PlayerRecords rec = tx.LoadRecords(r.player);
      std::vector<int> seen;
      for (int id : r.ids) {
        bool owned = std::any_of(rec.charas.begin(), rec.charas.end(), [&](const u_chara& c) { return c.chara_id == id; });
        if (!owned || std::find(seen.begin(), seen.end(), id) != seen.end()) return ReplyCode::BadRequest;
        seen.push_back(id);
      }
      seen.resize(kMaxFavorites, 0);
      rec.favorite = u_favorite{seen[0], seen[1], seen[2], seen[3], seen[4]};
      tx.SaveFavorite(r.player, rec.favorite);
      r.records = std::move(rec);
      return ReplyCode::Success;
    }
  }
  return ReplyCode::BadRequest;
}

bool GameRules::SpotOpen(const SpotInfo& spot, const PlayerRecords& rec) const {
  if (spot.unlock == kUnlockOwned) {
    const bool flags[] = {rec.spot.spot1, rec.spot.spot2, rec.spot.spot3, rec.spot.spot4};
    return spot.spot_id >= 1 && spot.spot_id <= 4 && flags[spot.spot_id - 1];
  }
  if (spot.unlock == kUnlockAllButOne)
    return static_cast<int>(rec.charas.size()) >= master_.species_count() - 1;
  return true;
}

void GameRules::UpdateUnlocks(StorageTx& tx, int64_t player, PlayerRecords& rec) const {
  // Flags only ever open: a spot once reached stays open even if the content's thresholds move.
  int owned = static_cast<int>(rec.charas.size());
  u_spot s = rec.spot;
  bool* flags[] = {&s.spot1, &s.spot2, &s.spot3, &s.spot4};
  for (const auto& stage : master_.stage_table().stages)
    for (const auto& spot : stage.spots) {
      if (spot.unlock == kUnlockOwned && spot.spot_id >= 1 && spot.spot_id <= 4 && owned >= spot.unlock_owned)
        *flags[spot.spot_id - 1] = true;
      if (spot.unlock == kUnlockAllButOne && owned >= master_.species_count() - 1) s.stage_flag = true;
    }
  if (s.spot1 != rec.spot.spot1 || s.spot2 != rec.spot.spot2 || s.spot3 != rec.spot.spot3 ||
      s.spot4 != rec.spot.spot4 || s.stage_flag != rec.spot.stage_flag) {
    tx.SaveSpot(player, s);
    rec.spot = s;
  }
}

std::string GameRules::SuccessBody(const ReplyRecord& record, const std::string& token) const {
  SaverData d;
  d.action.auth_token = token;
  d.action.chara_ids = record.chara_ids;
  d.common.code = static_cast<int>(ReplyCode::Success);
  d.common.server_time = record.server_time;
  auto& u = d.common.user_data;
  u.u_chara = record.charas;
  u.u_spot = {record.spot};
  u.u_favorite = {record.favorite};
  u_ad ad;
  ad.ad_time = record.ad_time;
  ad.ad_count = record.ad_count;
  u.u_ad = {ad};
  nlohmann::json doc = engine::JsonUtility::ToJsonValue(d);
  // The tables are the same for every login, so they are not kept per key.
  if (record.with_master)
    for (const auto& [name, table] : master_.tables_json().items()) doc["action"][name] = table;
  return engine::JsonUtility::Dump(doc);
}

// A reply stored in the sealed-body format, which databases of earlier servers hold.
std::string GameRules::Expand(std::string_view stored) const {
  if (stored.empty()) throw StorageError("a stored reply is empty");
  std::string_view body = stored.substr(1);
  if (stored[0] != kWithMaster) return std::string(body);
  auto doc = engine::JsonUtility::Parse(body);
  if (!doc || !doc->is_object()) throw StorageError("a stored reply is damaged");
  for (const auto& [name, table] : master_.tables_json().items()) (*doc)["action"][name] = table;
  return engine::JsonUtility::Dump(*doc);
}

void GameRules::PruneReplies() {
  constexpr int64_t kSlice = 500;
  int64_t cutoff = Now() - config_.replay_seconds;
  int64_t removed = 0, total = 0;
  do {
    storage_.Run([&](StorageTx& tx) {
      removed = tx.PruneReplies(cutoff, kSlice);
      return true;
    });
    total += removed;
  } while (removed == kSlice);
  if (total > 0) engine::Debug::LogFormat("server: forgot {} replies past the replay period", total);
}

std::vector<int> GameRules::DrawRound(const MasterContent& master, const SpotInfo& spot, bool advert,
                                      std::mt19937_64& rng) {
  const auto& table = master.stage_table();
  const auto& rarity = advert ? table.rarity_weights.advert : table.rarity_weights.normal;
  std::vector<double> weights;
  for (int id : spot.spawn) {
    const m_chara* c = master.FindChara(id);
    weights.push_back(c && c->rare >= 1 && c->rare <= static_cast<int>(rarity.size())
                          ? rarity[static_cast<size_t>(c->rare - 1)]
                          : 0.0);
  }
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  std::discrete_distribution<size_t> count(table.count_weights.begin(), table.count_weights.end());
  size_t n = count(rng) + 1;
  std::vector<int> ids;
  for (size_t i = 0; i < n; ++i) ids.push_back(spot.spawn[pick(rng)]);
  return ids;
}

bool GameRules::IsSubMultiset(const std::vector<int>& part, const std::vector<int>& whole) {
  std::map<int, int> left;
  for (int id : whole) ++left[id];
  for (int id : part)
    if (--left[id] < 0) return false;
  return true;
}

}  // namespace server
