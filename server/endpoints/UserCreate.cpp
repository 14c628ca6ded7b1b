// user/create: registers a new device identifier as a player. The shared steps then issue its
// first login token and send the master tables.
#include "server/rules/EndpointHandler.h"

namespace server {
namespace {

class UserCreate final : public EndpointHandler {
 public:
  std::string_view path() const override { return "user/create"; }
  Caller caller() const override { return Caller::Identifier; }
  ReadResult Read(const FormData&) const override {
    return MakeRule([](RuleContext& ctx, StorageTx& tx) {
      auto player = tx.CreatePlayer(ctx.scope, ctx.now);
      if (!player) return ReplyCode::AlreadyRegistered;
      ctx.player = *player;
      return ReplyCode::Success;
    });
  }
};

}  // namespace

const EndpointHandler& UserCreateEndpoint() {
  static const UserCreate handler;
  return handler;
}

}  // namespace server
