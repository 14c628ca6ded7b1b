// user/favorite: sets the favourite slots to owned Dewlets, each at most once.
#include <algorithm>

#include "server/rules/EndpointHandler.h"
#include "server/rules/FormFields.h"

namespace server {
namespace {

// Matches the five slots of FavoriteSlots; the padding and indexing in the rule rely on it.
constexpr size_t kMaxFavorites = 5;

class UserFavorite final : public EndpointHandler {
 public:
  std::string_view path() const override { return "user/favorite"; }
  Caller caller() const override { return Caller::LoggedIn; }
  ReadResult Read(const FormData& form) const override {
    auto ids = ParseIdList(form, kMaxFavorites);
    if (!ids) return ReplyCode::BadRequest;
    // The whole list is checked before anything is saved, so one bad id leaves the old favourites
    // as they were.
    return MakeRule([ids = std::move(*ids)](RuleContext& ctx, StorageTx& tx) {
      PlayerRecords rec = tx.LoadRecords(ctx.player);
      std::vector<int> seen;
      for (int id : ids) {
        bool owned = std::any_of(rec.charas.begin(), rec.charas.end(), [&](const auto& c) { return c.chara_id == id; });
        // Refuses a species the player has no record of, and one already named earlier in the
        // list.
        if (!owned || std::find(seen.begin(), seen.end(), id) != seen.end()) return ReplyCode::BadRequest;
        seen.push_back(id);
      }
      // Unused slots become 0, so 7, 3 is stored as 7, 3, 0, 0, 0. An empty list clears every
      // slot. ParseIdList has capped the length, so nothing is cut off here.
      seen.resize(kMaxFavorites, 0);
      rec.favorite = FavoriteSlots{seen[0], seen[1], seen[2], seen[3], seen[4]};
      tx.SaveFavorite(ctx.player, rec.favorite);
      ctx.records = std::move(rec);
      return ReplyCode::Success;
    });
  }
};

}  // namespace

const EndpointHandler& UserFavoriteEndpoint() {
  static const UserFavorite handler;
  return handler;
}

}  // namespace server
