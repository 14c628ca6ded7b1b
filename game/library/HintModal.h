#pragma once
// The hint card of a species not owned. A common species (rarity below RARE_FROM) shows its
// hint at once; a rare one first offers a rewarded advert (through the game's Advertiser), and the
// hint shows after the advert was watched to its end. A skipped advert shows nothing; a failed
// one shows AdvertiseErrorModal and the music comes back.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/menus/MulchButtonDialog.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class HintModal final : public MulchButtonDialog {
 public:
  /// Rarity from which the hint sits behind an advert.
  static constexpr int RARE_FROM = 3;
  /// The advert placement the hint plays.
  static constexpr const char* PLACEMENT = "rewardedVideo";

  /// Wires cancel (hide), decide (watch the advert) and the hint view's close button.
  void Initialize();
  /// Puts the species' hint text on the card.
  void HintUpdate(int dewletId);
  /// Chooses the view by rarity, back to the first page, then shows.
  bool Show() override;
  /// The advert was watched: music back, and the card returns with the hint.
  void AdsSuccess();
  /// Waits until the card has finished hiding, shows it again and switches to the hint view.
  engine::Routine HintShow();
  /// The decide button: stops the music, asks for the advert, hides the card at once.
  void WatchAdvert();

  /// The species' rarity (0 when unknown).
  int Rare() const;

  // Scene data.
  engine::Ref<engine::GameObject> confirmation;
  engine::Ref<engine::GameObject> hintDetails;
  engine::Ref<engine::GameObject> rareWarning;
  engine::Ref<engine::Text> rareWarningText;
  engine::Ref<engine::Text> hintDetailsText;
  engine::Ref<engine::Button> closeButton;
  int dewletId = 0;

 private:
  static engine::Routine ShowWithHint(engine::Ref<HintModal> card);
};
