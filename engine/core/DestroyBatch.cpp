#include "engine/core/DestroyBatch.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
int g_depth = 0;
std::vector<GameObject*> g_pending;
}  // namespace

DestroyBatch::DestroyBatch() { ++g_depth; }

DestroyBatch::~DestroyBatch() {
  if (--g_depth > 0) return;
  while (!g_pending.empty()) {
    std::vector<GameObject*> pending;
    pending.swap(g_pending);
    // Find every owning list while all objects still exist, then take the objects out of each
    // list in one pass, and only then delete them.
    std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
    for (GameObject* g : pending)
      if (auto* l = g->Container(); l && std::find(lists.begin(), lists.end(), l) == lists.end()) lists.push_back(l);
    std::vector<std::unique_ptr<GameObject>> graveyard;
    for (auto* l : lists) {
      auto mid = std::stable_partition(l->begin(), l->end(), [](const auto& p) { return !p->detachPending_; });
      for (auto it = mid; it != l->end(); ++it) graveyard.push_back(std::move(*it));
      l->erase(mid, l->end());
    }
    // Children of deleted parents were taken out of their lists first, so nothing is deleted twice.
    ++g_depth;  // destructors must not start a nested batch pass
    graveyard.clear();
    --g_depth;
  }
}

bool DestroyBatch::Add(GameObject* g) {
  if (g_depth == 0) return false;
  if (!g->detachPending_) {
    g->detachPending_ = true;
    g_pending.push_back(g);
  }
  return true;
}

}  // namespace engine
