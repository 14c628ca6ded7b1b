/*
 * Steps queued jobs from the frame loop until they report that they are finished. While
 * OnBeginFrame walks jobs_, Queue adds to queued_ instead, since growing jobs_ could move the
 * entry being run. Jobs still waiting at destruction get abandon, so their requests end.
 */
#include "engine/resources/AssetLoadSystem.h"

#include "engine/core/App.h"
#include "engine/core/Time.h"

namespace engine {

void AssetLoadSystem::Queue(Job job) {
  App* app = App::Current();
  if (!app) {
    while (!job.step()) {
    }
    return;
  }
  AssetLoadSystem& sys = app->GetOrAddSystem<AssetLoadSystem>();
  Entry e{std::move(job), Time::frameCount()};
  (sys.running_ ? sys.queued_ : sys.jobs_).push_back(std::move(e));
}

AssetLoadSystem::~AssetLoadSystem() {
  auto jobs = std::move(jobs_);
  jobs.insert(jobs.end(), std::make_move_iterator(queued_.begin()), std::make_move_iterator(queued_.end()));
  queued_.clear();
  for (auto& e : jobs)
    if (e.job.abandon) e.job.abandon();
}

void AssetLoadSystem::OnBeginFrame() {
  const unsigned long long now = Time::frameCount();
  running_ = true;
  // Index loop: a job's completion callback may queue further jobs (they go to queued_).
  std::vector<Entry> keep;
  for (size_t i = 0; i < jobs_.size(); ++i) {
    Entry& e = jobs_[i];
    // The || skips step() for a job queued in this frame; it is kept for the next one.
    if (e.queuedFrame >= now || !e.job.step()) keep.push_back(std::move(e));
  }
  running_ = false;
  jobs_ = std::move(keep);
  for (auto& e : queued_) jobs_.push_back(std::move(e));
  queued_.clear();
}

}  // namespace engine
