#include "engine/ads/AdvertDispatcher.h"

#include <algorithm>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"

namespace engine {

AdvertDispatcher::~AdvertDispatcher() {
  // The app is shutting down: there is no later frame to keep the promise in.
  if (!queue_.empty()) Debug::LogWarningFormat("advert: {} result(s) dropped at shutdown", queue_.size());
}

bool AdvertDispatcher::Post(AdvertService::ResultCallback callback, AdvertResult result, int frames) {
  if (!callback) return true;
  App* app = App::Current();
  if (!app) {
    Debug::LogErrorFormat("advert: result {} has no frame loop to reach its callback (no app running)",
                          AdvertResultName(result));
    return false;
  }
  auto& self = app->GetOrAddSystem<AdvertDispatcher>();
  uint64_t due = Time::frameCount() + static_cast<uint64_t>(std::max(1, frames));
  self.queue_.push_back({std::move(callback), result, due});
  return true;
}

AdvertDispatcher* AdvertDispatcher::Current() {
  App* app = App::Current();
  return app ? app->GetSystem<AdvertDispatcher>() : nullptr;
}

void AdvertDispatcher::OnAfterUpdate() {
  if (queue_.empty()) return;
  uint64_t frame = Time::frameCount();
  // Take the due entries out first: a callback may show another advert and post again.
  std::vector<Entry> due;
  auto split = std::stable_partition(queue_.begin(), queue_.end(),
                                     [frame](const Entry& e) { return e.dueFrame > frame; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
  queue_.erase(split, queue_.end());
  for (auto& e : due) RunGuarded("advert result callback", [&] { e.callback(e.result); });
}

}  // namespace engine
