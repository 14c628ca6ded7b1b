#include "server/GameRules.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Debug.h"
#include "engine/json/JsonUtility.h"
#include "protocol/SaverData.h"
#include "server/Crypto.h"
#include "server/WireRecords.h"
#include "server/rules/FormFields.h"

namespace server {

namespace {

constexpr size_t kTokenBytes = 32;          // 256-bit login tokens
constexpr int64_t kTouchEverySeconds = 60;  // session activity is written at most once a minute
// Replies stored in the sealed-body format start with one byte: whether the master tables go
// back in when replayed.
constexpr char kWithMaster = 'M';

}  // namespace

struct GameRules::Request {
  const EndpointHandler* endpoint = nullptr;
  std::unique_ptr<EndpointRule> rule;
  int64_t now = 0;
  std::string server_time;  // `now` as replies show it
  std::string today;        // local date of `now`
  std::string scope;        // digest of the player's identifier: the idempotency key's owner
  std::string token_hash;   // digest of the login token (endpoints that need one)
  std::string key_hash;     // digest of "api_token"
  std::string reply_key;    // where its reply is kept: ReplyKeyDigest(scope, key_hash)
  std::string form_hash;    // digest of the whole form
  std::string seal_key;     // key of the stored reply's secret, derived from the form (which holds one)
  int64_t player = 0;
  int64_t last_used = 0;        // when the session was last marked as used
  std::string new_token;        // endpoints called with the identifier: the token to issue,
  std::string new_token_hash;   // its digest,
  std::string sealed_token;     // and the token sealed for the stored reply
  // What the write transaction found: an earlier answer to the key, or the outcome.
  std::optional<StoredReply> stored;
  ReplyCode code = ReplyCode::ServerError;
  ReplyRecord record;

  bool issues_token() const { return endpoint->caller() == Caller::Identifier; }
};

GameRules::GameRules(const ServerConfig& config, const MasterContent& master, Storage& storage, TimeZone zone)
    : config_(config),
      master_(master),
      storage_(storage),
      zone_(std::move(zone)),
      player_limit_(config.player_requests_per_second, config.player_burst),
      drawer_(config.random_seed) {}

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

Reply GameRules::Handle(const EndpointHandler& endpoint, const FormData& form) {
  auto refuse = [&](ReplyCode code) { return Reply{code, ErrorBody(code)}; };
  try {
    Request r;
    r.endpoint = &endpoint;
    r.now = Now();
    const std::string* api_token = form.Find("api_token");
    if (!api_token || !IsRequestKey(*api_token)) return refuse(ReplyCode::BadRequest);

    const bool logged_in = endpoint.caller() == Caller::LoggedIn;
    if (logged_in) {
      const std::string* token = form.Find("auth_token");
      if (!token || !IsLowerHex(*token, kTokenBytes * 2)) return refuse(ReplyCode::TokenExpired);
      r.token_hash = Sha256("token:" + *token);
    } else {
      const std::string* uuid = form.Find("uuid");
      // A malformed identifier was never registered: at login it is unknown, which tells the
      // client to start afresh instead of failing the same way on every start.
      if (!uuid || !IsLowerHex(*uuid, 32))
        return refuse(endpoint.path() == "auth/login" && uuid ? ReplyCode::IdentityVoid : ReplyCode::BadRequest);
      r.scope = Sha256("id:" + *uuid);
      // The allowance belongs to the player, so logging in again does not refill it.
      if (!player_limit_.Allow(r.scope)) return refuse(ReplyCode::TooManyRequests);
    }

    // Who is asking, and whether the key was answered before, from a snapshot: a retry or a
    // request with a dead token never waits for the writer. A session replaced or expiring
    // after the snapshot was taken is a race the request would have won a moment earlier.
    r.key_hash = Sha256("api:" + *api_token);
    bool signed_in = !logged_in;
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
    // Keyed by the player's identifier digest, not the token: a fresh login keeps the allowance.
    if (logged_in && !player_limit_.Allow(r.scope)) return refuse(ReplyCode::TooManyRequests);

    ReadResult read = endpoint.Read(form);
    if (auto* code = std::get_if<ReplyCode>(&read)) return refuse(*code);
    r.rule = std::move(std::get<std::unique_ptr<EndpointRule>>(read));

    // The form names the endpoint too, so one key reused on another endpoint is a conflict.
    std::string canonical = std::string(endpoint.path()) + '\n' + form.Canonical();
    r.form_hash = Sha256("form:" + canonical);
    r.seal_key = Sha256("seal:" + canonical);
    if (stored && Fresh(*stored, r.now)) return Replay(r, *stored);

    r.server_time = zone_.FormatDateTime(r.now);
    r.today = zone_.FormatDate(r.now);
    if (r.issues_token()) {
      // Issued only if the transaction keeps it; drawing it here keeps the writer to its SQL.
      r.new_token = ToHex(RandomBytes(kTokenBytes));
      r.new_token_hash = Sha256("token:" + r.new_token);
      r.sealed_token = Seal(r.seal_key, r.new_token);
    }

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
  r.record = ReplyRecord{};
  r.code = ReplyCode::ServerError;
  // A copy of this request may have been answered since the snapshot.
  if (auto stored = tx.FindReply(r.reply_key); stored && Fresh(*stored, r.now)) {
    r.stored = std::move(stored);
    return false;
  }
  RuleContext ctx{config_, master_, drawer_, r.now, r.today, r.scope, r.player, std::nullopt, {}};
  r.code = r.rule->Apply(ctx, tx);
  if (r.code != ReplyCode::Success) return false;
  if (r.issues_token()) {
    tx.SetToken(ctx.player, r.new_token_hash, r.now);
  } else if (r.now - r.last_used >= kTouchEverySeconds) {
    tx.TouchSession(ctx.player, r.now);
  }
  PlayerRecords rec = ctx.records ? std::move(*ctx.records) : tx.LoadRecords(ctx.player);
  ReplyRecord& out = r.record;
  out.with_master = r.issues_token();
  out.sealed_token = r.sealed_token;
  out.chara_ids = std::move(ctx.drawn);
  out.server_time = r.server_time;
  out.charas = std::move(rec.charas);
  out.spot = rec.spot;
  out.favorite = rec.favorite;
  out.ad_time = rec.ad_until > r.now ? zone_.FormatDateTime(rec.ad_until) : "";
  out.ad_count = rec.ad_day == r.today ? rec.ad_count : 0;
  tx.StoreReply(r.reply_key, {r.form_hash, out.Encode(), r.now, ReplyFormat::Record});
  return true;
}

std::string GameRules::SuccessBody(const ReplyRecord& record, const std::string& token) const {
  SaverData d;
  d.action.auth_token = token;
  d.action.chara_ids = record.chara_ids;
  d.common.code = static_cast<int>(ReplyCode::Success);
  d.common.server_time = record.server_time;
  auto& u = d.common.user_data;
  for (const CharaCount& c : record.charas) u.u_chara.push_back(ToWire(c));
  u.u_spot = {ToWire(record.spot)};
  u.u_favorite = {ToWire(record.favorite)};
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

}  // namespace server
