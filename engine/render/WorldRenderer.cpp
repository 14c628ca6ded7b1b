/*
 * Gathers the sprite renderers of all scenes into one sorted list and draws them in that order.
 * Draw collects afresh on each call, so changes to layers, order or depth show in the next one.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

std::vector<SpriteRenderer*> WorldRenderer::CollectInDrawOrder() {
  struct Keyed {
    SpriteRenderer* r;
    int layer, order;
    float z;
  };
  // Static so its capacity is reused between calls; calls must therefore not overlap across
  // threads.
  static std::vector<Keyed> keyed;
  static std::vector<SpriteRenderer*> found;
  keyed.clear();
  App* app = App::Current();
  if (!app) return {};
  // Depth-first collection yields hierarchy order; the stable sort keeps it among equals.
  for (SceneData* sd : app->scenes().AllScenes())
    for (auto& root : sd->roots) {
      found.clear();
      found = root->GetComponentsInChildren<SpriteRenderer>();
      for (SpriteRenderer* r : found)
        if (r->enabled() && r->sprite())
          keyed.push_back({r, r->sortingLayerValue(), r->sortingOrder(), r->transform()->position().z});
    }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // Larger z sorts first: z 5 is drawn before z 1, which then paints over it.
    return a.z > b.z;
  });
  std::vector<SpriteRenderer*> out;
  out.reserve(keyed.size());
  for (auto& k : keyed) out.push_back(k.r);
  return out;
}

int WorldRenderer::Draw(Renderer& renderer, const Camera& camera) {
  auto list = CollectInDrawOrder();
  // The list holds plain pointers, so these renderers must stay alive until the loop ends.
  for (SpriteRenderer* r : list) r->Draw(renderer, camera);
  return static_cast<int>(list.size());
}

}  // namespace engine
