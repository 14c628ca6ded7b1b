#pragma once
// What the picture book's tiles do: an owned tile opens its detail card (and clears its badges),
// a tile not owned opens its hint card, and the heart marks or unmarks a favourite — at most
// MAX_FAVORITES; one more shows the over-limit notice. The dialogs are looked up in the dialog
// registry on first use.
#include "engine/core/Ref.h"
#include "game/menus/BaseButtonDown.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace Vantic::Dialog {
class DialogManager;
}
class LibraryDetailModal;
class HintModal;
class FavoriteOverModal;

class LibraryDewletButtonManager final : public BaseButtonDown {
 public:
  /// Favourites the Home aquarium shows (the server record has five slots).
  static constexpr int MAX_FAVORITES = 3;

  /// Tile of an owned species: plays "se_button", fills and shows the detail card, then runs
  /// `callback` (the tile's IconReset).
  void OnLibraryDewlet(engine::Button* button, int dewletId, std::function<void()> callback);
  /// Tile of a species not owned: plays "se_button", fills and shows the hint card.
  void SetHintModal(engine::Button* button, int dewletId);
  /// The heart: toggles the species in the working favourites list ("se_button" on, "se_cancel"
  /// off); with MAX_FAVORITES already chosen, "se_cancel" and the over-limit notice.
  void SetFavorite(engine::Button* button, int dewletId, engine::GameObject* favoriteIcon);
  /// The rule behind the heart, on the cached working list: true when `dewletId` is a
  /// favourite afterwards; `overLimit` tells that it was refused.
  static bool ToggleFavorite(int dewletId, bool* overLimit);

  Vantic::Dialog::DialogManager* GetDialogManager();
  LibraryDetailModal* GetLibraryDetailModal();
  HintModal* GetHintModal();
  FavoriteOverModal* GetFavoriteOverModal();

 private:
  engine::Ref<LibraryDetailModal> detail_;
  engine::Ref<HintModal> hint_;
  engine::Ref<FavoriteOverModal> over_;
};
