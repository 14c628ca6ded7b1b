/*
 * Covers the game with a dark image while a rewarded advert plays, then turns the service's result
 * into one of three stored callbacks. Build wires the backdrop and Start prepares the service. A
 * show request stores its callbacks before it calls the service, and the answer comes back through
 * HandleShowResult, which reads those members.
 */
#include "game/ads/Advertiser.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdvertisementUtility.h"

void Advertiser::Build(engine::GameObject& root) {
  auto* advertiser = root.AddComponent<Advertiser>();
  // The backdrop: a canvas of its own over the game, dark, taking every touch while it shows.
  engine::GameObject* canvasObject = engine::GameObject::Create("AdvertiseCanvas", root.transform());
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::CanvasScaler>();
  canvasObject->AddComponent<engine::Canvas>()->SetSortingOrder(BACKDROP_SORTING);
  engine::GameObject* backdrop = engine::GameObject::Create("AdvertiseBackGround", canvasObject->transform());
  auto* rt = backdrop->AddComponent<engine::RectTransform>();
  // Corner-to-corner anchors with a zero size delta stretch the image to its parent's size,
  // whatever the resolution.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  backdrop->AddComponent<engine::Image>()->SetColor({0.02f, 0.02f, 0.05f, 0.85f});
  backdrop->SetActive(false);
  advertiser->advertiseBackGround = backdrop;
}

void Advertiser::Start() { AdvertisementUtility::Initialize(); }

void Advertiser::ShowRewardedAdvertisement(Action onSuccess, Action onSkip, Action onFailed) {
  onSuccessCallBack = std::move(onSuccess);
  onSkipCallBack = std::move(onSkip);
  onFailedCallBack = std::move(onFailed);
  if (advertiseBackGround) advertiseBackGround->SetActive(true);
  showing_ = true;
  // The result may arrive after this component is destroyed; the Ref then tests false and the
  // result is dropped.
  engine::Ref<Advertiser> self(this);
  AdvertisementUtility::ShowRewardedVideo([self](engine::AdvertResult result) {
    if (self) self->HandleShowResult(result);
  });
}

void Advertiser::HandleShowResult(engine::AdvertResult result) {
  engine::Debug::LogFormat("advert: {}", engine::AdvertResultName(result));
  // A local copy, so a callback that stores new actions in the members does not destroy the
  // function being run.
  Action chosen;
  switch (result) {
    case engine::AdvertResult::Failed: chosen = onFailedCallBack; break;
    case engine::AdvertResult::Skipped: chosen = onSkipCallBack; break;
    case engine::AdvertResult::Finished: chosen = onSuccessCallBack; break;
  }
  // Cleared before the callback, so isShowing() is already false inside it.
  showing_ = false;
  if (chosen) chosen();
  if (advertiseBackGround) advertiseBackGround->SetActive(false);
}
