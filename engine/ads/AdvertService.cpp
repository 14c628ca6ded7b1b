/*
 * Keeps the one current provider in a function-local static, built on first use, and passes
 * results on to the dispatcher.
 */
#include "engine/ads/AdvertService.h"

#include "engine/ads/AdvertDispatcher.h"
#include "engine/ads/DesktopAdvertService.h"

namespace engine {

namespace {
std::unique_ptr<AdvertService>& CurrentSlot() {
  static std::unique_ptr<AdvertService> current;
  return current;
}
}  // namespace

AdvertService& AdvertService::Current() {
  auto& slot = CurrentSlot();
  if (!slot) slot = std::make_unique<DesktopAdvertService>();
  return *slot;
}

// Destroys the previous provider, so a reference from Current must not be kept across this call.
void AdvertService::SetCurrent(std::unique_ptr<AdvertService> service) { CurrentSlot() = std::move(service); }

void AdvertService::Answer(ResultCallback callback, AdvertResult result, int frames) {
  AdvertDispatcher::Post(std::move(callback), result, frames);
}

}  // namespace engine
