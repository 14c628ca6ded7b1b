#pragma once
// One tile of the picture book: the species picture (from the Library atlas), its name when
// owned, a silhouette on a grey frame when not, the heart of a favourite and the badges of a
// new catch and of a newly revealed description.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Vantic::UI {
class AtlasImage;
}

class LibraryDewlet final : public engine::Behaviour {
 public:
  /// Atlas sprite name of a species picture: "Dewlet/Sprites/" + id in three digits.
  static std::string SpriteName(int dewletId);
  /// Atlas sprite name of its silhouette: "Library/Silhouettes/" + id in three digits.
  static std::string SilhouetteName(int dewletId);

  /// Shows species `dewletId`: picture, name when owned, silhouette when not, the favourite
  /// heart when a favourite slot of the player's record names it (the id then joins the working
  /// favourites list), and the badges from the stored lists.
  void Initialize(int dewletId);
  /// Hides both badges and removes the species from the stored new and new-description lists.
  void IconReset();

  engine::Button* getDewletDetailButton() const { return dewletDetailButton.Get(); }
  engine::Button* getfavoriteButton() const { return favoriteButton.Get(); }
  engine::GameObject* getFavoriteIcon() const { return favoriteIcon.Get(); }

  // Scene data.
  engine::Ref<engine::Button> dewletDetailButton;
  engine::Ref<engine::Button> favoriteButton;
  engine::Ref<engine::GameObject> favoriteIcon;
  engine::Ref<Vantic::UI::AtlasImage> dewletSprite;
  engine::Ref<engine::GameObject> unacquiredBackground;
  engine::Ref<engine::GameObject> silhouetteImage;
  engine::Ref<engine::GameObject> newIcon;
  engine::Ref<engine::GameObject> featureIcon;
  engine::Ref<engine::Text> name;
  int dewletId = 0;
};
