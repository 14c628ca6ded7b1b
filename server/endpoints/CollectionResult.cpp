// collection/result: the advert recovery of a reported round. It brings back Dewlets the round
// held and the report did not claim, once per round and a few times a day.
#include "server/rules/EndpointHandler.h"
#include "server/rules/FormFields.h"
#include "server/rules/Progress.h"

namespace server {
namespace {

class CollectionResult final : public EndpointHandler {
 public:
  std::string_view path() const override { return "collection/result"; }
  Caller caller() const override { return Caller::LoggedIn; }
  ReadResult Read(const FormData& form) const override {
    auto spot_id = ParseId(form.Find("spot_id"));
    auto ids = ParseIdList(form, kMaxRoundSize);
    if (!spot_id || !ids) return ReplyCode::BadRequest;
    return MakeRule([spot_id = *spot_id, ids = std::move(*ids)](RuleContext& ctx, StorageTx& tx) {
      auto round = tx.LoadRound(ctx.player);
      // Recovery needs the catch report first, since only the report fixes what was left behind.
      // The recovered flag then refuses a second recovery of the same round.
      if (!round || !round->reported || round->recovered ||
          RoundExpired(*round, ctx.now, ctx.config.round_lifetime_seconds))
        return ReplyCode::RoundNotOpen;
      // For a round that held 4, 4, 7 with 4 caught, 4 and 7 remain: claiming 4, 7 passes and
      // claiming 4, 4 is refused. An empty claim is refused before it can use up the round's
      // recovery.
      if (spot_id != round->spot_id || ids.empty() || !IsSubMultiset(ids, Remaining(round->chara_ids, round->caught)))
        return ReplyCode::BadRequest;
      PlayerRecords rec = tx.LoadRecords(ctx.player);
      // The stored count belongs to ad_day, so on any other day it reads as zero and no daily
      // reset is needed.
      int used = rec.ad_day == ctx.today ? rec.ad_count : 0;
      if (used >= ctx.config.advert_daily_limit) return ReplyCode::AdvertLimit;
      tx.AddCounts(ctx.player, ids);
      round->recovered = true;
      tx.SaveRound(ctx.player, *round);
      // The advert period's end is passed back unchanged, so a recovery neither starts nor cuts
      // short a period.
      tx.SaveAd(ctx.player, rec.ad_until, ctx.today, used + 1);
      // The records loaded above predate AddCounts, so they are read again before the unlocks are
      // worked out.
      rec = tx.LoadRecords(ctx.player);
      UpdateUnlocks(ctx.master, tx, ctx.player, rec);
      ctx.records = std::move(rec);
      return ReplyCode::Success;
    });
  }
};

}  // namespace

const EndpointHandler& CollectionResultEndpoint() {
  static const CollectionResult handler;
  return handler;
}

}  // namespace server
