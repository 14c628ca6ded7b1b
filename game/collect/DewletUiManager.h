#pragma once
// The three slots of the round's Dewlets (the first three ids of the round; slots without a
// Dewlet are hidden), framed by rarity, and the reactions the field calls when a Dewlet of a
// slot is found or lost.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class CollectDewletUi;

class DewletUiManager : public engine::Behaviour {
 public:
  static constexpr int DewletUiNumber = 3;
  enum class FrameReality { NOMAL = 0, BLOND = 1, GOLD = 2, RAINBOW = 3 };

  /// The frame of a rarity: 2 blond, 3 gold, 4 and 5 rainbow, anything else plain.
  static FrameReality FrameFor(int rarity);

  /// Sets the slots up for the round's ids and fills foundDewlets and dropDewlets (one entry
  /// per id; entries past the third slot stay empty).
  void Initialize(const std::vector<int>& dewletIds);

  const std::vector<std::function<void()>>& foundDewlets() const { return foundDewlets_; }
  const std::vector<std::function<void()>>& dropDewlets() const { return dropDewlets_; }

  // Scene data.
  std::array<engine::Ref<CollectDewletUi>, DewletUiNumber> dewletUis;
  std::array<engine::SpritePtr, 4> frameTemp;  // indexed by FrameReality

 private:
  std::vector<std::function<void()>> foundDewlets_;
  std::vector<std::function<void()>> dropDewlets_;
};
