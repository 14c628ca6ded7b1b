// collection/start: opens a round at an open spot and draws the Dewlets hiding there. The server
// remembers the round, so a report can claim only what it held.
#include "server/rules/EndpointHandler.h"
#include "server/rules/FormFields.h"
#include "server/rules/Progress.h"

namespace server {
namespace {

class CollectionStart final : public EndpointHandler {
 public:
  std::string_view path() const override { return "collection/start"; }
  Caller caller() const override { return Caller::LoggedIn; }
  ReadResult Read(const FormData& form) const override {
    auto stage_id = ParseId(form.Find("stage_id"));
    auto spot_id = ParseId(form.Find("spot_id"));
    if (!stage_id || !spot_id) return ReplyCode::BadRequest;
    return MakeRule([stage = *stage_id, spot_id = *spot_id](RuleContext& ctx, StorageTx& tx) {
      const SpotInfo* spot = ctx.master.FindSpot(stage, spot_id);
      if (!spot) return ReplyCode::BadRequest;
      PlayerRecords rec = tx.LoadRecords(ctx.player);
      if (!SpotOpen(ctx.master, *spot, rec)) return ReplyCode::SpotClosed;
      ctx.drawn = ctx.drawer.Draw(ctx.master, *spot, rec.ad_until > ctx.now);
      // A new round replaces the last one, reported or not.
      tx.SaveRound(ctx.player, RoundRow{stage, spot_id, ctx.drawn, false, {}, false, ctx.now});
      ctx.records = std::move(rec);
      return ReplyCode::Success;
    });
  }
};

}  // namespace

const EndpointHandler& CollectionStartEndpoint() {
  static const CollectionStart handler;
  return handler;
}

}  // namespace server
