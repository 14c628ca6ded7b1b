#pragma once
// The detail card of one caught species: picture, type icon, name, rarity stars, where it
// lives, how many the player owns, and the descriptions opened so far with the catches still
// needed for the others.
#include <string>

#include "engine/core/Ref.h"
#include "game/menus/SingleButtonDialog.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class ResultDetailDialog : public SingleButtonDialog {
 public:
  /// "☆☆☆☆☆" with its first `rare` stars filled ("★"); a rarity outside 0 to 5 is clamped.
  static std::string Stars(int rare);
  /// Fills the card for species `dewletId`.
  void DetailsUpdate(int dewletId);

  int shownDewletId() const { return dewletId; }

  // Scene data.
  engine::Ref<engine::Image> dewletImage;
  engine::Ref<engine::Image> CharaType;
  engine::Ref<engine::Text> dewletName;
  engine::Ref<engine::Text> rare;
  engine::Ref<engine::Text> stage;
  engine::Ref<engine::Text> spot;
  engine::Ref<engine::Text> statement1;
  engine::Ref<engine::Text> statement2;
  engine::Ref<engine::Text> statement3;
  engine::Ref<engine::Text> possession;
  engine::Ref<engine::RectTransform> statementContents;
  engine::Ref<engine::GameObject> labelStatement1;
  engine::Ref<engine::GameObject> labelStatement2;
  engine::Ref<engine::Text> openStatement1;
  engine::Ref<engine::Text> openStatement2;
  int dewletId = 0;
};
