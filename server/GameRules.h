#pragma once
// The game's rules, independent of HTTP: one call per request turns a posted form into the reply
// body. The server is authoritative: every round it opens is remembered, and a catch report or an
// advert recovery is accepted only for what that round really held, once.
//
// A request does as much as it can on its own thread: it checks the form, hashes its secrets,
// issues and seals a new login token, and finds the session and any earlier answer to its key on
// a read snapshot. Only what must see and change the current records runs in the storage's write
// transaction, and the reply text is built on the request's thread again once that is on disk.
//
// What differs between endpoints (their fields and their change to the records) lives in one
// handler per endpoint (server/endpoints/, listed in server/rules/Endpoints.cpp); this class runs
// the steps they share, once: the request key, the login token or device identifier, the
// per-player rate limit, the replay of an answered key, a new token for the endpoints that issue
// one, and storing the answer.
#include <cstdint>
#include <string>

#include "server/FormData.h"
#include "server/MasterContent.h"
#include "server/RateLimiter.h"
#include "server/ReplyCode.h"
#include "server/ReplyRecord.h"
#include "server/ServerConfig.h"
#include "server/Storage.h"
#include "server/TimeZone.h"
#include "server/rules/EndpointHandler.h"
#include "server/rules/RoundDrawer.h"

namespace server {

/// What a request produced: the application code and the body to send.
struct Reply {
  ReplyCode code = ReplyCode::ServerError;
  std::string body;
};

class GameRules {
 public:
  /// Rules over `master` and `storage` (both must outlive this object).
  GameRules(const ServerConfig& config, const MasterContent& master, Storage& storage, TimeZone zone);

  /// Answers one request to `endpoint`. Never throws: failures become error replies.
  Reply Handle(const EndpointHandler& endpoint, const FormData& form);

  /// The reply body for an error `code` (the body every failure sends).
  std::string ErrorBody(ReplyCode code) const;

  /// Forgets stored replies older than the replay period, a slice per transaction so requests
  /// are not held up behind one long delete.
  void PruneReplies();

  /// The reply text of a success record; `token` is the login token it carries (or empty).
  std::string SuccessBody(const ReplyRecord& record, const std::string& token) const;

  /// Unix seconds now, from the configured clock.
  int64_t Now() const;

 private:
  struct Request;
  bool Apply(Request& r, StorageTx& tx);
  bool Fresh(const StoredReply& stored, int64_t now) const;
  Reply Replay(const Request& r, const StoredReply& stored) const;
  std::string Expand(std::string_view stored) const;

  const ServerConfig& config_;
  const MasterContent& master_;
  Storage& storage_;
  TimeZone zone_;
  RateLimiter player_limit_;
  RoundDrawer drawer_;
};

}  // namespace server
