#pragma once
// The rewarded-advert service as the game sees it: initialise it once with the game's identifier,
// ask whether a placement is ready, show it and hear how it ended. One provider is current for
// the whole process (the desktop stand-in unless something else is installed); tests install the
// scripted one.
//
// The promise every provider keeps: each Show hands its callback exactly one result, on the main
// thread, from the frame loop on a later frame (never from inside Show), so the caller's
// bookkeeping after Show has always run when the result arrives.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ads/AdvertResult.h"

namespace engine {

class AdvertService {
 public:
  using ResultCallback = std::function<void(AdvertResult)>;

  virtual ~AdvertService() = default;

  /// Starts the service for the game registered as `gameId`; `testMode` asks for test adverts.
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  /// True once Initialize succeeded.
  virtual bool isInitialized() const = 0;
  /// True when `placementId` can be shown now.
  virtual bool IsReady(std::string_view placementId) const = 0;
  /// Shows `placementId`; `callback` receives the result exactly once, on a later frame. A
  /// placement that is not ready answers Failed without showing anything. An empty callback
  /// shows nothing (logged).
  virtual void Show(std::string_view placementId, ResultCallback callback) = 0;
  /// True while an advert is on screen.
  virtual bool isShowing() const = 0;

  /// The process-wide provider (the desktop one, created on first use, unless replaced).
  static AdvertService& Current();
  /// Replaces the process-wide provider (nullptr: back to the desktop one on next use).
  /// Results of adverts already shown still reach their callbacks.
  static void SetCurrent(std::unique_ptr<AdvertService> service);
  /// Installs a new provider of type T as the current one and returns it.
  template <class T, class... A>
  static T& Use(A&&... args) {
    auto service = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *service;
    SetCurrent(std::move(service));
    return ref;
  }

 protected:
  /// Hands `result` to `callback` `frames` frames from now (at least one) through the frame loop.
  static void Answer(ResultCallback callback, AdvertResult result, int frames = 1);
};

}  // namespace engine
