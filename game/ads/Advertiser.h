#pragma once
// The game's single entry to rewarded adverts, living in the system scene for the whole run:
// shows a full-screen backdrop, plays one advert and hands its end to exactly one of three
// actions (finished, skipped, failed), then takes the backdrop away.
//
//   Advertiser::Instance()->ShowRewardedAdvertisement([] { reward(); }, {}, [] { showError(); });
//
// In the system scene: SystemScene::AddManager("Advertiser", Advertiser::Build).
#include <functional>

#include "engine/ads/AdvertResult.h"
#include "engine/core/Ref.h"
#include "vantic/core/SingletonComponent.h"

namespace engine {
class GameObject;
}

class Advertiser final : public Vantic::SingletonComponent<Advertiser> {
 public:
  using Action = std::function<void()>;
  /// Sorting order of the backdrop: over the game's canvases and its fade, under the advert.
  static constexpr int BACKDROP_SORTING = 31000;

  /// Builds the advertiser and its backdrop on the system scene's root object `root`.
  static void Build(engine::GameObject& root);

  /// Initialises the advert service before the first frame.
  void Start() override;

  /// Stores the three actions (replacing earlier ones; each may be empty), shows the backdrop and
  /// plays one rewarded advert; exactly one action runs when it ends.
  void ShowRewardedAdvertisement(Action onSuccess, Action onSkip, Action onFailed);
  /// The service's answer: runs the matching action (none for an unknown result), then hides the
  /// backdrop.
  void HandleShowResult(engine::AdvertResult result);

  /// True while an advert of ours is on (between the show and its result).
  bool isShowing() const { return showing_; }

  // Scene data.
  engine::Ref<engine::GameObject> advertiseBackGround;

 private:
  Action onSuccessCallBack;
  Action onSkipCallBack;
  Action onFailedCallBack;
  bool showing_ = false;
};
