#pragma once
// One application endpoint of the game server: its path, how its caller proves who it is, how it
// reads its own form fields and the rule it applies. GameRules runs the steps every endpoint
// shares (request key, login token, rate limit, replay of an answered key, storing the answer)
// and hands the rest to the endpoint's handler, so an endpoint lives in one file under
// server/endpoints/ plus one line in server/rules/Endpoints.cpp.
#include <memory>
#include <string_view>
#include <variant>

#include "server/FormData.h"
#include "server/ReplyCode.h"
#include "server/Storage.h"
#include "server/rules/RuleContext.h"

namespace server {

/// How a request says who is calling.
enum class Caller {
  Identifier,  // the device identifier ("uuid"): the player is found or made by the rule, and a
               // new login token and the master tables go out with the answer
  LoggedIn,    // a login token ("auth_token") of a live session: the player is known before the rule
};

/// What one request asks for, read from its form on the request's thread and applied inside the
/// write transaction.
class EndpointRule {
 public:
  virtual ~EndpointRule() = default;
  /// The endpoint's change to the player's records. Success keeps it and answers with the
  /// player's records; any other code drops it and answers with that error. Runs again from
  /// the start when the storage retries after a conflict, so it keeps nothing between runs.
  virtual ReplyCode Apply(RuleContext& ctx, StorageTx& tx) = 0;
};

/// Either the rule for a request, or the code its malformed form is refused with.
using ReadResult = std::variant<std::unique_ptr<EndpointRule>, ReplyCode>;

class EndpointHandler {
 public:
  virtual ~EndpointHandler() = default;
  /// The path under the base URL ("user/create").
  virtual std::string_view path() const = 0;
  /// How its caller proves who it is.
  virtual Caller caller() const = 0;
  /// The rule for one form (the shared fields are checked already); a refusal code, usually
  /// ReplyCode::BadRequest, when the endpoint's own fields are missing or malformed.
  virtual ReadResult Read(const FormData& form) const = 0;
};

/// A rule made of one function, for endpoints whose form holds nothing they need to keep.
template <class F>
class FunctionRule final : public EndpointRule {
 public:
  explicit FunctionRule(F f) : f_(std::move(f)) {}
  ReplyCode Apply(RuleContext& ctx, StorageTx& tx) override { return f_(ctx, tx); }

 private:
  F f_;
};

/// Wraps `f` (ReplyCode(RuleContext&, StorageTx&)) as the rule of one request.
template <class F>
ReadResult MakeRule(F f) {
  return std::unique_ptr<EndpointRule>(std::make_unique<FunctionRule<F>>(std::move(f)));
}

}  // namespace server
