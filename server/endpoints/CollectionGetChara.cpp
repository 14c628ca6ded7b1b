// collection/getchara: the catch report of the open round. Only Dewlets the round held count,
// once.
#include "server/rules/EndpointHandler.h"
#include "server/rules/FormFields.h"
#include "server/rules/Progress.h"

namespace server {
namespace {

class CollectionGetChara final : public EndpointHandler {
 public:
  // The path is relative to the base URL, and FindEndpoint compares it exactly.
  std::string_view path() const override { return "collection/getchara"; }
  Caller caller() const override { return Caller::LoggedIn; }
  ReadResult Read(const FormData& form) const override {
    auto spot_id = ParseId(form.Find("spot_id"));
    auto ids = ParseIdList(form, kMaxRoundSize);
    if (!spot_id || !ids) return ReplyCode::BadRequest;
    // The form is read before the transaction and the parsed ids move into the rule. The rule may
    // run again after a storage conflict, so it only copies from them.
    return MakeRule([spot_id = *spot_id, ids = std::move(*ids)](RuleContext& ctx, StorageTx& tx) {
      auto round = tx.LoadRound(ctx.player);
      if (!round || round->reported || RoundExpired(*round, ctx.now, ctx.config.round_lifetime_seconds))
        return ReplyCode::RoundNotOpen;
      // An empty list passes this test, so a player who caught nothing can still report and close
      // the round.
      if (spot_id != round->spot_id || !IsSubMultiset(ids, round->chara_ids)) return ReplyCode::BadRequest;
      tx.AddCounts(ctx.player, ids);
      round->reported = true;
      // What was claimed is stored with the round because collection/result subtracts it from what
      // the round held.
      round->caught = ids;
      tx.SaveRound(ctx.player, *round);
      // Read after AddCounts, so a species caught for the first time counts towards the unlocks.
      PlayerRecords rec = tx.LoadRecords(ctx.player);
      UpdateUnlocks(ctx.master, tx, ctx.player, rec);
      ctx.records = std::move(rec);
      return ReplyCode::Success;
    });
  }
};

}  // namespace

const EndpointHandler& CollectionGetCharaEndpoint() {
  static const CollectionGetChara handler;
  return handler;
}

}  // namespace server
