/*
 * Turns a list of species ids into tiles, dropping those of the previous fill.
 */
#include "game/result/ResultFeatureDialog.h"

#include "engine/core/GameObject.h"
#include "game/result/ResultFeatureDewlet.h"

void ResultFeatureDialog::Initialized(const std::vector<int>& dewletIds) {
  // Old tiles are destroyed at once, before new ones join the same parent; an empty list just
  // clears them.
  for (auto& tile : featureDewlets)
    if (tile) engine::Object::DestroyImmediate(tile->gameObject());
  featureDewlets.clear();
  if (dewletIds.empty() || !dewletTemplate) return;
  for (int id : dewletIds) {
    engine::GameObject* tile = dewletTemplate->Instantiate(parentObject ? parentObject->transform() : transform());
    if (auto* d = tile->GetComponent<ResultFeatureDewlet>()) {
      d->Initialize(id);
      featureDewlets.emplace_back(d);
    }
  }
}

void ResultFeatureDialog::Hide() {
  if (hideAction) hideAction();
  SingleButtonDialog::Hide();
}
