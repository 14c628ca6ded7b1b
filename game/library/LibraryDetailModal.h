#pragma once
// The detail card of an owned species: picture, type icon, name, rarity stars, habitat, the
// number caught and up to three descriptions — the second and third stay under a lock plate
// that counts down the catches still needed.
#include <string>

#include "engine/core/Ref.h"
#include "game/menus/SingleButtonDialog.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class LibraryDetailModal final : public SingleButtonDialog {
 public:
  static constexpr int MaxRare = 5;

  /// "☆☆☆☆☆" with its first `rare` stars filled ("★"), at most MaxRare; none below 1.
  static std::string RareText(int rare);

  /// The close button hides the card.
  void Initialize();
  /// Fills the card for `dewletId` (owned count, thresholds of its rarity, badges).
  void DetailsUpdate(int dewletId);
  /// Keeps the close action (Show would rebind it to Hide, which is the same here).
  bool Show() override;

  // Scene data.
  engine::Ref<engine::Image> dewletImage;
  engine::Ref<engine::Image> CharaType;
  engine::Ref<engine::Text> dewletName, rare, stage, spot, statement1, statement2, statement3, possession,
      openStatement1, openStatement2;
  engine::Ref<engine::RectTransform> statementContents;
  engine::Ref<engine::GameObject> labelStatement1, labelStatement2;
  engine::Ref<engine::GameObject> newStatement;
  int dewletId = 0;
};
