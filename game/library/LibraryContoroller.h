#pragma once
// The Library's scene controller. Before the first frame: the footer first saves the favourites
// on the server and only then changes scene, the music starts, the cards and the grid are built,
// the collection counter shows the number of species owned, and the first visit starts the
// tutorial. The back key closes the card on top.
#include <functional>

#include "engine/core/Ref.h"
#include "vantic/core/SceneBase.h"

namespace engine {
class Text;
}
class FooterButtonManager;
class HintModal;
class LibraryDetailModal;
class LibraryDewletManager;

class LibraryContoroller final : public Vantic::SceneBase {
 public:
  void Start() override;
  void OnAndroidBackKey() override;
  /// Sends the working favourites ("user/favorite", in list order) and runs `after` once the
  /// server has answered; a failure leaves the player here, with the server's error dialogs.
  static void FavoriteAPI(std::function<void()> after);

  // Scene data.
  engine::Ref<FooterButtonManager> footerButtonManager;
  engine::Ref<HintModal> hintModal;
  engine::Ref<LibraryDetailModal> libraryDetailModal;
  engine::Ref<LibraryDewletManager> libraryDewletManager;
  engine::Ref<engine::Text> UserRate;
};
