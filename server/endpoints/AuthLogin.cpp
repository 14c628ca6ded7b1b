// auth/login: finds the player of a registered device identifier. The shared steps then replace
// its login token and send the master tables; an unknown identifier tells the client to start
// afresh.
#include "server/rules/EndpointHandler.h"

namespace server {
namespace {

class AuthLogin final : public EndpointHandler {
 public:
  std::string_view path() const override { return "auth/login"; }
  Caller caller() const override { return Caller::Identifier; }
  ReadResult Read(const FormData&) const override {
    return MakeRule([](RuleContext& ctx, StorageTx& tx) {
      auto player = tx.FindPlayer(ctx.scope);
      if (!player) return ReplyCode::IdentityVoid;
      ctx.player = *player;
      return ReplyCode::Success;
    });
  }
};

}  // namespace

const EndpointHandler& AuthLoginEndpoint() {
  static const AuthLogin handler;
  return handler;
}

}  // namespace server
