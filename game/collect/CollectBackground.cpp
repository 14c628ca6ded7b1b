/*
 * Puts the picture of the current search stage on the background renderer.
 */
#include "game/collect/CollectBackground.h"

#include "engine/core/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/SearchDeffine.h"

void CollectBackground::Initialize() {
  const int stage = SearchDeffine::StageId;
  // Stage 1 uses entry 0, so the range is checked before subtracting; an empty entry is treated
  // like a missing one.
  if (stage < 1 || stage > static_cast<int>(backgroundImages.size()) ||
      !backgroundImages[static_cast<size_t>(stage - 1)]) {
    engine::Debug::LogWarningFormat("配列外参照です (no background for stage {})", stage);
    return;
  }
  if (background) background->SetSprite(backgroundImages[static_cast<size_t>(stage - 1)]);
}
