// user/adtime: starts an advert period, in which rounds draw rarer Dewlets.
#include "server/rules/EndpointHandler.h"

namespace server {
namespace {

class UserAdTime final : public EndpointHandler {
 public:
  std::string_view path() const override { return "user/adtime"; }
  Caller caller() const override { return Caller::LoggedIn; }
  ReadResult Read(const FormData&) const override {
    return MakeRule([](RuleContext& ctx, StorageTx& tx) {
      PlayerRecords rec = tx.LoadRecords(ctx.player);
      // A running period is not extended: calling again and again must not keep the rarer
      // draws on for ever (the game's button is locked while a period runs anyway).
      if (rec.ad_until <= ctx.now) {
        rec.ad_until = ctx.now + ctx.config.advert_seconds;
        tx.SaveAd(ctx.player, rec.ad_until, rec.ad_day, rec.ad_count);
      }
      ctx.records = std::move(rec);
      return ReplyCode::Success;
    });
  }
};

}  // namespace

const EndpointHandler& UserAdTimeEndpoint() {
  static const UserAdTime handler;
  return handler;
}

}  // namespace server
